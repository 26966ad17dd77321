/*
 * Defines the handle, which starts empty: no press is waiting.
 */
#include "shell/pending_input.h"

std::weak_ptr<vx::Widget> g_pSender_for_react;
