#include "shell/main_scene.h"

HelloWorld* gp_this = nullptr;

std::vector<int> g_screens_z_order_v;
