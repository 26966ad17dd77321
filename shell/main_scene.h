#pragma once
// The main scene: the one layer under which every panel hangs its root node. Only the fields the
// panels, the message functions and the hint arrow use so far.
#include "platform/engine/geometry.h"
#include "platform/engine/node.h"
#include "platform/engine/sprite.h"

#include <array>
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
    // The hint arrow over all screens, hidden until a tutorial step or a map hint shows it, and
    // its two pulsing pictures ("png/touch0.png", "png/touch1.png"; null when missing).
    vx::NodePtr m_p_hint_arrow;
    std::array<std::shared_ptr<vx::Sprite>, 2> m_p_hint_arrow_touch;
};

// The main scene; null before it is set up.
extern HelloWorld* gp_this;

// The z-order of each screen's root node by screen number; filled at start-up.
extern std::vector<int> g_screens_z_order_v;
