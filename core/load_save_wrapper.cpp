#include "core/load_save_wrapper.h"

C_load_save_wrapper g__LS;
