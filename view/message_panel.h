#pragma once
// The message panel: the shown message (core/shown_message.h) in a panel over every screen.
#include <cstdint>

class CmyNodePanel;

// The message panel, a plain menu of one title row.
extern CmyNodePanel g_Message_panel;

// The main tick's two message steps: a changed text goes into the panel (or hides it), then a
// message whose time is up hides, respecting the minimum show time.
void gf_tick_message_panel(int64_t now_epoch_ms);
