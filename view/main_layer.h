#pragma once
// The main scene as the screens see it: the layer under which every screen hangs its root node,
// the tip labels beside the plain menus' buttons, and what the menus show of the layers above.
// The main scene hooks itself in when it is made; before that there is no main layer.
#include "platform/engine/geometry.h"
#include "platform/engine/node.h"

class CMain_layer
{
public:
    // Hangs a screen's root node under the main scene at z-order `z`.
    virtual void f_add_screen_root(vx::NodePtr root, int z) = 0;
    // Shows the tip labels beside the current plain menu's buttons.
    virtual void f_tips_sprites__show() = 0;
    // The local map folder's listing holds a map: the rows that open the local list need one.
    virtual bool f_local_maps_listed() const = 0;

    // Width and height of the current plain menu's buttons, for the tip labels.
    vx::Size m_menu_button_size;

protected:
    ~CMain_layer() = default;
};

// The main scene; null before it exists.
extern CMain_layer* (*g_p_main_layer)();
CMain_layer* gf_main_layer();
