#include "online/story_wrapper.h"

C_story_wrapper g__SW;
