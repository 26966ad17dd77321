/*
 * The main layer is reached through a hook, which gives null while unset.
 */
#include "view/main_layer.h"

CMain_layer* (*g_p_main_layer)() = nullptr;

CMain_layer* gf_main_layer() { return g_p_main_layer ? g_p_main_layer() : nullptr; }
