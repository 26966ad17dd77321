// The tip labels that stand at the left edge of some plain menu buttons. They are placed by the
// menu's relayout and hidden at every screen switch.
#include "common/screens.h"
#include "view/widget_registry.h"
#include "shell/main_scene.h"

#include <algorithm>
#include <initializer_list>

namespace {

constexpr int kTips_z = 500;
// An index into kTips; it has to follow the exit picture if the table is reordered.
constexpr int kExit_tip = 3;
// The picture height drawn as high as the smallest shown button.
constexpr float kTip_picture_height = 512;
// Start value for the search of the smallest height, larger than a button is expected to be.
constexpr float kNo_shown_height = 9999;

struct Tip_entry {
    const char* picture;
    std::initializer_list<int> widgets;
};

// An entry's position is the tip number used in kScreen_tips, so inserting or moving one shifts
// those lists. A picture may occur several times because each entry gets its own sprite: tips 16
// and 17 can both show on screen 27.
const Tip_entry kTips[HelloWorld::kTips_Q] = {
    {"png/dialogs/labels/dc.png", {243}},
    {"png/dialogs/labels/ds.png", {242}},
    {"png/dialogs/labels/edit.png", {43}},
    {"png/dialogs/labels/exit.png", {56, 84, 187, 85, 92}},
    {"png/dialogs/labels/ll.png", {245, 246}},
    {"png/dialogs/labels/my_maps.png", {40, 41}},
    {"png/dialogs/labels/new.png", {241}},
    {"png/dialogs/labels/play.png", {23}},
    {"png/dialogs/labels/pnw.png", {29}},
    {"png/dialogs/labels/pw.png", {32}},
    {"png/dialogs/labels/settings.png", {52}},
    {"png/dialogs/labels/rotate.png", {78}},
    {"png/dialogs/labels/save_n.png", {75}},
    {"png/dialogs/labels/save.png", {74}},
    {"png/dialogs/labels/qm.png", {76}},
    {"png/dialogs/labels/qmn.png", {77}},
    {"png/dialogs/labels/edit.png", {71}},
    {"png/dialogs/labels/edit.png", {72}},
    {"png/dialogs/labels/play.png", {91}},
    {"png/dialogs/labels/rotate.png", {78}},
    {"png/dialogs/labels/save_n.png", {89}},
    {"png/dialogs/labels/save.png", {88}},
};

struct Screen_tips {
    int screen;
    std::initializer_list<int> tips;
};

// The tips each menu screen may show; no other screen shows any.
const Screen_tips kScreen_tips[] = {
    {1, {3, 7, 10}},
    {2, {2, 3, 5, 8, 9}},
    {5, {3, 14, 15}},
    {6, {3, 11}},
    {24, {0, 1, 3, 4, 6}},
    {27, {11, 12, 13, 16, 17}},
    {28, {3, 18, 19, 20, 21}},
};

const Screen_tips* tips_of_screen(int screen)
{
    for (const Screen_tips& entry : kScreen_tips)
        if (entry.screen == screen)
            return &entry;
    return nullptr;
}

bool may_show(const Screen_tips& screen, int tip)
{
    return std::find(screen.tips.begin(), screen.tips.end(), tip) != screen.tips.end();
}

// The exit picture labels one exit button per screen; on screens showing two, only that one.
bool exit_pair_holds(int text_nr, int screen)
{
    // On screen 6, for example, a visible widget 56 is passed over and 85 is accepted.
    switch (text_nr) {
    case 56: return screen == 1;
    case 84: return screen == 2;
    case 187: return screen == 24;
    case 85: return screen == 5 || screen == 6;
    case 92: return screen == 28;
    default: return false;
    }
}

std::shared_ptr<vx::Widget> first_qualifying_widget(int tip, const std::vector<int>& widgets, int screen)
{
    // The order of the list decides: the first widget that is registered, visible and, for the
    // exit tip, right for the screen wins.
    for (const int text_nr : widgets) {
        std::shared_ptr<vx::Widget> widget = gf_registered_widget(text_nr);
        if (!widget || !widget->visible())
            continue;
        if (tip == kExit_tip && !exit_pair_holds(text_nr, screen))
            continue;
        return widget;
    }
    return nullptr;
}

vx::Vec2 world_position_of(const vx::Node& node)
{
    // A node's position is relative to its parent, so the parent converts it; without a parent it
    // is taken as it stands.
    return node.parent() ? node.parent()->convert_to_world(node.position()) : node.position();
}

} // namespace

void HelloWorld::f_tips_sprites__init()
{
    for (std::shared_ptr<vx::Sprite>& sprite : m_p_tips_sprites)
        sprite.reset();
    // A missing picture leaves a null slot, which is why the loops over the sprites test each
    // pointer.
    for (int i = 0; i < kTips_Q; ++i)
        m_p_tips_sprites[size_t(i)] = vx::Sprite::create(kTips[i].picture);
    for (int i = 0; i < kTips_Q; ++i)
        m_tips_widgets[size_t(i)].assign(kTips[i].widgets.begin(), kTips[i].widgets.end());
    for (const std::shared_ptr<vx::Sprite>& sprite : m_p_tips_sprites) {
        if (!sprite)
            continue;
        add_child(sprite, kTips_z);
        // Tips start hidden and appear only when a menu's relayout calls f_tips_sprites__show().
        sprite->set_visible(false);
    }
}

void HelloWorld::f_tips_sprites__hide_all()
{
    for (const std::shared_ptr<vx::Sprite>& sprite : m_p_tips_sprites)
        if (sprite)
            sprite->set_visible(false);
}

void HelloWorld::f_tips_sprites__show()
{
    const int screen = g_Scene_now;
    const Screen_tips* allowed = tips_of_screen(screen);
    // Returns without hiding anything, so tips of the previous screen are gone only if
    // f_tips_sprites__hide_all() ran at the switch.
    if (!allowed)
        return;
    float smallest_height = kNo_shown_height;
    for (int tip = 0; tip < kTips_Q; ++tip) {
        vx::Sprite* sprite = m_p_tips_sprites[size_t(tip)].get();
        if (!sprite)
            continue;
        const std::shared_ptr<vx::Widget> widget =
            may_show(*allowed, tip) ? first_qualifying_widget(tip, m_tips_widgets[size_t(tip)], screen) : nullptr;
        const vx::Vec2 at = widget ? world_position_of(*widget) : vx::Vec2{};
        // A widget whose world height is 0 or less counts as not placed, and its tip is hidden
        // like one without a widget.
        if (!widget || at.y <= 0) {
            sprite->set_visible(false);
            continue;
        }
        const vx::Size size = widget->content_size();
        // The horizontal scale also serves for the height below, so buttons are expected to be
        // scaled evenly. A button centred at x 300, 200 wide and scaled by 0.5, has its left edge
        // at 300 - 0.5 * 0.5 * 200 = 250.
        const float s = widget->scale_x();
        // The tip's centre on the button's left edge, at the button's height.
        sprite->set_position(convert_to_node({at.x - 0.5f * s * size.width, at.y}));
        sprite->set_visible(true);
        // One common minimum keeps all shown tips the same scale, and none is drawn taller for a
        // bigger button.
        smallest_height = std::min(smallest_height, s * size.height);
    }
    // Runs after the loop because the minimum is known only then. A smallest height of 128 gives
    // 128 / 512 = 0.25. If no tip was shown, the start value yields a huge scale, but every sprite
    // is hidden then.
    for (const std::shared_ptr<vx::Sprite>& sprite : m_p_tips_sprites)
        if (sprite)
            sprite->set_scale(smallest_height / kTip_picture_height);
}
