#pragma once
// The base of every dialog: a vertical list of rows (labels, buttons, check boxes, sliders and
// one-line edit boxes) declared by text_nr and kind. It builds the widgets, lays the rows out for
// the window and orientation inside a zoomable scroll view, follows the scroll position every
// tick, dims while disabled, and moves the dialog's values between widgets, limits and game data.
#include "view/my_node_panel.h"
#include "platform/engine/check_box.h"
#include "platform/engine/clipping_node.h"
#include "platform/engine/edit_box.h"
#include "platform/engine/scroll_view.h"
#include "platform/engine/slider.h"

#include <array>
#include <cstdint>
#include <map>
#include <vector>

namespace E_WIDGET_KIND {
enum e_widget_kind { e_label = 1, e_button = 2, e_check_box = 4, e_slider = 5, e_edit_box = 6 };
}

// The set-up values exchanged online: panels, each with one entry per participant seat, each
// entry one byte per dialog value (127 = not yet known).
using C_setup_table = std::vector<std::vector<std::vector<uint8_t>>>;

// The map selection record is in its my-maps statistics mode: button 258 then shows the
// dialog's own pictures instead of red ones.
extern bool g_bl_my_maps_statistics_mode;

// The delegate every dialog edit box gets; the main scene installs itself at start-up.
void gf_set_dialogs_edit_box_delegate(vx::EditBoxDelegate* delegate);
vx::EditBoxDelegate* gf_dialogs_edit_box_delegate();

class CmyNodeScrollScalePanel : public CmyNodePanel
{
public:
    CmyNodeScrollScalePanel();
    ~CmyNodeScrollScalePanel() override;

    // What happened to a set-up row received from another participant.
    enum class E_received_row { waits, refused, taken };

    void f_on_ScreenSizeChanged() override;
    void f_set_enable(bool enabled) override;
    void f_onTimer() override;
    void f_dialog_data__SET__first_show() override;

    // The lilac background with the cartoon frame and blue buttons of the plain menu dialogs.
    void f_use_lilac_pictures();
    // Builds the dialog once (the derived dialog fills its rows and pictures first).
    virtual void f_init(int screen_nr);
    virtual void f_zoom_out_max();
    // The user changed a widget: the check without authority.
    virtual void f_dialog_data__GET();
    // The check: reads the widgets, runs the limits, writes the game data, pushes corrections and
    // refreshes the captions. True when marking found a row that differs.
    virtual bool f_dialog_data__get__check_limitations__and__set__wrapper(bool apply, bool authoritative,
                                                                          bool mark);
    virtual void f_dialog_data__update_bubbles(bool show, bool hide_all);
    // Game data changed elsewhere, or a layout ended: load the values and push them.
    virtual void f_dialog_data__SET();

    // What each dialog supplies to the common check.
    virtual std::size_t f_value_count() const { return m_widget_ids.size(); }
    // Game data or settings -> m_value_need_a.
    virtual void f_dialog_data__SET____m_value_need_a____from____game_data() {}
    // Limits (m_slider_max_new, values derived from one another), then values -> game data.
    virtual void f_dialog_data__limits_and_game_data(bool /*authoritative*/) {}
    // The check with apply set (the settings dialog writes its switches).
    virtual void f_dialog_data__apply() {}
    // m_recheck_asked after a correction.
    virtual int f_recheck_value() const { return 3; }
    // Captions from the values; then the markers.
    virtual void f_dialog_data__update_text() { f_dialog_data__update_bubbles(false, false); }
    // The largest percent a received value may give the slider of `row`.
    virtual int f_received_slider_max(std::size_t row) const;
    // Whether value i belongs to row i, so that a received value is checked against its row's widget.
    virtual bool f_values_follow_rows() const { return true; }
    // A dialog's own rule over a whole received row (lengths and common rules already hold).
    virtual bool f_received_row_is_sound(const std::vector<int>& /*values*/) const { return true; }
    // The player (1-based) a player row names: by default the row's place in its id range.
    virtual int f_player_of_row(std::size_t row) const;
    // A check-box change the map list (screen 25) or the settings dialog (screen 23) reacts to.
    virtual void f_react_to_check_box(vx::CheckBox& /*sender*/) {}

    void f_checkboxCallback(vx::CheckBox& sender, vx::CheckBoxEvent event);
    void f_sliderCallback(vx::Slider& sender, vx::SliderEvent event);
    void f_clean();
    void f_resize_scroll_view();
    // `touch` in window pixels from the top left.
    void f_hide_touched_bubbles(vx::Vec2 touch);

    // The main scene's touches while this dialog is current, in window pixels from the top left.
    // The scroll view follows the fingers by itself; these keep the gesture's finger count, the
    // pinch zoom and the markers.
    void f_touches_began(const std::vector<vx::Touch>& touches);
    void f_touches_moved(const std::vector<vx::Touch>& touches);
    // One lifted finger (the engine reports each on its own); `touches_Q` fingers in the event.
    virtual void f_touch_ended(const vx::Touch& touch, std::size_t touches_Q);
    void f_touches_cancelled();
    // Shows the running pinch: by default the whole dialog scales and its scroll view follows.
    virtual void f_apply_pinch_zoom();
    // The edit boxes' font sizes as the last layout gave them, after a pinch changed them.
    void f_restore_edit_box_fonts();

    // The edit-box delegate's calls on the dialogs that own edit boxes: editing begins or ends
    // (the box's value is written into it), the user changed the text of the row `text_nr`.
    virtual void f_set_EditBox_text(vx::EditBox* /*box*/) {}
    virtual void f_user_changed_the_EditBox_text_so_get_it(int /*text_nr*/, vx::EditBox& /*box*/,
                                                            const std::string& /*text*/)
    {
    }
    // The dialogs' own press handler clears the press code; derived dialogs have their own.
    void menuButtonCallback__react();

    // A received set-up row of one participant. Taken only once the last layout is more than
    // 300 ms old; refused, changing nothing, when the dialog's widgets cannot show it. A taken row
    // that differs from what this device showed locks the dialog for 2000 ms. The caller asks
    // whether all participants agree after a taken row.
    E_received_row f_take_received_setup_row(const std::vector<uint8_t>& values);
    // First show: my row of the set-up table gets nine participants of `value_count` unknown
    // values, once the table has its 14 panels.
    static void f_prepare_setup_table_row(C_setup_table& table, int panel, std::size_t value_count);

    std::shared_ptr<vx::ScrollView> m_scroll_view;
    float m_scroll_ratio_to_restore = 1;
    vx::NodePtr m_zoom_node;
    // Inside the content node, everything but the fixed rows (the bottom block of button rows,
    // on screens 26 and 30 the last row only): cut off at the fixed rows' top while they are
    // lifted over it, so that no scrolled row shows or takes a touch under them.
    std::shared_ptr<vx::ClippingNode> m_scrolled_node;
    static constexpr vx::Rect k_no_cut{-1e6f, -1e6f, 2e6f, 2e6f};
    // A row that stays on screen while the others scroll: see m_scrolled_node.
    bool f_row_is_fixed(std::size_t row) const;
    // The top of the fixed rows as laid out, before any lift; 0 without fixed rows.
    float m_fixed_rows_top = 0;
    float m_last_scroll_y = 99999;
    float m_zoom_min = 1, m_zoom_max = 1;
    // m_zoom_base is the running pinch ratio: the shown scale is m_zoom * m_zoom_base until the
    // gesture ends and folds it into m_zoom.
    float m_zoom = 1, m_zoom_base = 1;
    // The pinch's start and last finger distances (window pixels), the gesture's finger count and
    // the start point of a one-finger touch (window pixels from the top left).
    float m_pinch_start_dist = 0, m_pinch_last_dist = 0;
    int m_touch_fingers_Q = 0;
    vx::Vec2 m_touch_start;
    std::string m_image_background, m_image_frame, m_image_row_frame, m_image_button, m_image_button_selected;
    unsigned char m_bl_button_columns = 0;
    unsigned char m_bl_layout_labels = 0;
    std::vector<int> m_row_kinds;
    std::vector<std::shared_ptr<vx::Sprite>> m_row_markers;
    int m_recheck_asked = 0;
    std::vector<int> m_value_need_a;
    std::vector<int> m_slider_max_old, m_slider_max_new;
    std::vector<int> m_edit_max_length;
    std::vector<int> m_edit_input_mode;
    std::vector<float> m_edit_font_size;
    std::vector<vx::Size> m_edit_size_now, m_edit_size_new;
    std::vector<vx::Vec2> m_edit_pos_now, m_edit_pos_new;
    std::vector<std::shared_ptr<vx::EditBox>> m_edit_boxes;
    std::vector<std::shared_ptr<vx::CheckBox>> m_check_boxes;
    std::vector<std::shared_ptr<vx::Slider>> m_sliders;
    std::array<std::shared_ptr<vx::Sprite>, 9> m_colour_tiles;
    std::vector<std::shared_ptr<vx::NineSliceSprite>> m_row_frames;
    std::vector<vx::Vec2> m_row_anchors;
    float m_lowest_row_y = 99999;
    float m_unit = 0;
    float m_first_column_x = 0;
    float m_bottom_margin = 0;
    float m_left_margin = 0;
    float m_scroll_view_x = 0, m_scroll_view_y = 0;
    float m_content_height = 0;
    vx::Size m_view_size;
    vx::Size m_inner_size;
    std::map<int, int> m_row_of_text_nr;
    unsigned char m_bl_in_slider_callback = 0;
    float m_bubble_touch_radius_sq = 0;
    std::vector<bool> m_difference_bits;
    std::vector<std::shared_ptr<vx::Sprite>> m_bubbles;
    float m_usable_width = 0;
    float m_font_size = 50;
    float m_row_gap_factor = 2;
    vx::Size m_widest_row;
    float m_player_row_columns = 0;
    vx::Size m_panel_size;
    unsigned char m_bl_data_busy = 0, m_bl_values_rule = 0;

protected:
    std::shared_ptr<vx::Widget> f_row_widget(std::size_t row) const;
    // The arrow buttons of `row` (up, down); null where the row has none.
    std::pair<std::shared_ptr<vx::Button>, std::shared_ptr<vx::Button>> f_row_arrows(std::size_t row) const;
    // Shows the colour tile of `player` (1..8) at `at`, `height` high.
    void show_colour_tile(int player, vx::Vec2 at, float height);

private:

    void build_node_tree();
    void make_colour_tiles();
    void make_row_control(std::size_t row);
    void make_row_widget(std::size_t row);
    void make_row_arrows(std::size_t row);
    void register_button(int text_nr, const std::shared_ptr<vx::Button>& button);
    std::string row_text(std::size_t row) const;
    std::shared_ptr<vx::Button> make_arrow(int text_nr, bool up);
    void forget_controls();

    float measure_rows(float u, float W, float H);
    float place_button_group(std::size_t& row, float l);
    float place_caption_row(std::size_t row, float l, float W, float H);
    void place_player_button_extras(std::size_t row, float column_right, float centre_y);
    void place_check_box(std::size_t row, vx::Node& caption, float y);
    float place_slider(std::size_t row, vx::Node& caption, float y);
    float place_edit_box(std::size_t row, vx::Node& caption, float y, float W, float H);
    void place_player_caption_extras(std::size_t row, vx::Node& caption, float W);
    void place_frame_and_sizes(float l, float W, float H);
    void follow_scroll();
    std::string row_caption(std::size_t row, float W, float H, const std::string& widest_level) const;
    // The layout scale s of the last layout.
    float m_scale_now = 1;
    void lift_button_rows(float offset);
    // The node a row's widgets hang in: the content node for a fixed row, else the scrolled node.
    vx::Node& row_parent(std::size_t row) const;
    bool received_row_is_valid(const std::vector<int>& values) const;
    void push_values(const std::vector<int>& read);
    std::shared_ptr<vx::Sprite> bubble_of(std::size_t row);
};
