#pragma once
// The main scene: the one layer under which every panel hangs its root node. Only the fields the
// panels and the message functions use so far.
#include "platform/engine/geometry.h"
#include "platform/engine/node.h"

#include <cstdint>
#include <string>
#include <vector>

class HelloWorld : public vx::Node
{
public:
    HelloWorld() = default;

    // The shown message; empty exactly when no message is shown.
    std::string m_s_Msg;
    // The message changed; the next tick updates the message panel.
    unsigned char m_bl_Msg_changed = 0;
    // Epoch milliseconds at which the message was set and at which it hides by itself; 0 = none.
    int64_t m_Msg_shown_at_ms = 0;
    int64_t m_Msg_hide_at_ms = 0;
    // Width and height of the current plain menu's buttons, for the tip labels.
    vx::Size m_menu_button_size;
};

// The main scene; null before it is set up.
extern HelloWorld* gp_this;

// The z-order of each screen's root node by screen number; filled at start-up.
extern std::vector<int> g_screens_z_order_v;
