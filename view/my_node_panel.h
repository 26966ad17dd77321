#pragma once
// The base of every menu, dialog and button bar. Not an engine node itself: it keeps a small
// tree of nodes (a root under the main scene, a content node holding the widgets, a full-window
// background and a frame) and names its widgets by text_nr, which is also the widget id.
#include "platform/engine/button.h"
#include "platform/engine/geometry.h"
#include "platform/engine/nine_slice_sprite.h"
#include "platform/engine/sprite.h"
#include "platform/engine/touch.h"
#include "platform/engine/widget.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class CmyNodePanel;

// The navigation table, which acts on a press on a panel without a reaction of its own; the main
// scene hooks it in when it is made.
extern void (*g_p_navigation_table)(CmyNodePanel& panel, vx::Widget* sender);

class CmyNodePanel
{
public:
    CmyNodePanel();
    // Leaves the engine nodes alone: the node tree owns them (f_clean takes them down).
    virtual ~CmyNodePanel();
    CmyNodePanel(const CmyNodePanel&) = delete;
    CmyNodePanel& operator=(const CmyNodePanel&) = delete;

    // Builds the panel: one button per listed id whose text is not empty, stacked bottom row
    // first. Does nothing before the main scene exists.
    virtual void f_init(int screen_nr, std::vector<int> text_nrs, std::string background_image,
                        std::string frame_image, std::string button_image,
                        std::string button_image_selected, std::string title, bool bl_title_row,
                        int unused);
    // Lays the panel out for the current window; first lowers m_relayout_countdown.
    virtual void f_on_ScreenSizeChanged();
    virtual void f_set_enable(bool enabled);
    virtual void f_replace_widget(int old_text_nr, int new_text_nr);
    virtual void f_replace_widget_text(int text_nr, std::string text, bool relayout);
    virtual std::string f_get_widget_text(int text_nr);
    virtual void f_update_Title(std::string title, int row);
    virtual void f_onTimer() {}
    virtual void f_dialog_data__SET__first_show() { m_relayout_countdown = 2; }
    // The reaction to a press on this screen: the navigation table, unless a dialog has its own.
    virtual void menuButtonCallback__react(vx::Widget* sender);

    // Takes the panel's nodes down and clears the registry entries of its widgets.
    void f_clean();

    // The touch listener of every panel button: a touch that begins while a message is shown
    // only hides the message; a touch that ends on a bright widget becomes the pending press.
    static void menuButtonCallback(vx::Widget& sender, vx::TouchEventType type);

    // The widget registered under `text_nr` when it is one of this panel's own; else null.
    std::shared_ptr<vx::Widget> f_own_widget(int text_nr) const;

    int m_screen_nr = 0;
    unsigned char m_bl_zoom_out_asked = 0;
    // While 1 or more the shell lays the panel out; writers set 2 (two layout passes).
    int m_relayout_countdown = 2;
    unsigned char m_bl_enabled = 0;
    unsigned char m_bl_enabled_asked = 1;
    // 0 after construction, 1 while the shell rebuilds the screen, 2 once f_init has finished.
    int m_build_state = 0;
    std::string m_title;
    std::vector<std::string> m_row_texts;
    // A menu's title row is its last row, a dialog's its first.
    unsigned char m_bl_title_row = 0;
    unsigned char m_bl_keep_row_texts = 0;
    int64_t m_disabled_until_ms = 0;
    int64_t m_last_layout_ms = 0;
    vx::NodePtr m_root_node;
    vx::NodePtr m_content_node;
    // Row order is bottom to top.
    std::vector<int> m_widget_ids;
    // Weak keys: a widget released elsewhere never passes for a new one at the same address.
    std::map<std::weak_ptr<vx::Widget>, int, std::owner_less<>> m_text_nr_of_widget;
    std::shared_ptr<vx::Sprite> m_background;
    std::shared_ptr<vx::NineSliceSprite> m_frame;
    // Half the laid-out frame before the content scale: tells a touch outside a menu over the map.
    vx::Size m_half_size;
    std::string m_button_image;
    std::string m_button_image_selected;

protected:
    bool is_title_row(std::size_t row) const;
    // The row of `text_nr` in m_widget_ids; -1 when it is not listed.
    int row_of(int text_nr) const;
    // The id moves to the widget built now: the earlier widget under it is no longer shown.
    void take_over_id(int text_nr);
    // The z-order of the root node under the main scene.
    int root_z_order() const;

private:
    void rebuild_node_tree();
    void take_down_own_widgets();
    void create_row_widget(std::size_t row);
};
