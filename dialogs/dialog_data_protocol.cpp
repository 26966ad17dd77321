// The road of a dialog's values: game data -> values -> widgets when shown or refreshed, and
// widgets -> values -> limits -> game data -> corrected widgets -> captions on a user change;
// during an online set-up, rows received from other participants with difference markers.
#include "dialogs/my_node_scroll_scale_panel.h"

#include "online/online_game_players.h"
#include "platform/engine/clock.h"
#include "platform/engine/director.h"
#include "common/screens.h"

#include <algorithm>

namespace {

const char* const kBubble_picture = "png/soap_bubble/soap_bubble_512.png";
constexpr int kBubble_z = 80;
constexpr int kUnknown_value = 127;
constexpr int kSetup_panels_Q = 14;
constexpr int kSetup_seats_Q = 9;
constexpr std::int64_t kLayout_settle_ms = 300;
constexpr std::int64_t kDifference_lock_ms = 2000;
// Scratch entry of a row whose widget must be rewritten whatever it shows.
constexpr int kRewrite = -2;

} // namespace

// One pass of the exchange. With authoritative false the widgets are read into m_value_need_a;
// with it true the values stand and the widgets are rewritten from them. With apply true the
// values go to f_dialog_data__apply and no widget is changed. The result can be true only when
// authoritative and mark are both set.
bool CmyNodeScrollScalePanel::f_dialog_data__get__check_limitations__and__set__wrapper(bool apply,
                                                                                     bool authoritative, bool mark)
{
    // Stays set until the widgets have been rewritten, so a change reported during the rewrite
    // that reaches f_dialog_data__GET returns at once.
    m_bl_data_busy = 1;
    const std::size_t rows = m_widget_ids.size();
    std::vector<int> read(rows, -1);
    // Nothing in this pass clears the rule again. f_dialog_data__SET hands it back as
    // authoritative, so later refreshes also let the values win.
    if (authoritative)
        m_bl_values_rule = 1;
    // A locked dialog keeps its values: neither this block nor the reading below touches
    // m_value_need_a then, and an apply writes what is already held.
    if (m_bl_enabled_asked) {
        // Emptied first, so that a row without a check box or slider is applied as 0 and not with
        // an old value.
        if (apply)
            m_value_need_a.clear();
        m_value_need_a.resize(f_value_count(), 0);
    }
    m_slider_max_old.assign(rows, 0);
    m_slider_max_new.assign(rows, 0);
    if (m_difference_bits.size() < rows)
        m_difference_bits.resize(rows, false);

    bool differs = false;
    for (std::size_t row = 0; row < rows; ++row) {
        const auto box = row < m_check_boxes.size() ? m_check_boxes[row] : nullptr;
        const auto slider = row < m_sliders.size() ? m_sliders[row] : nullptr;
        if ((!box && !slider) || !f_row_widget(row))
            continue;
        int value = 0;
        int raw = 0;
        if (box) {
            raw = value = box->selected() ? 1 : 0;
        } else {
            // Both start as the present maximum, so push_values changes a range only if
            // m_slider_max_new was altered in between.
            m_slider_max_old[row] = m_slider_max_new[row] = slider->max_percent();
            raw = slider->percent();
            // Slider values are kept even: 37 becomes 38 and 38 stays. The raw 37 goes into read,
            // so push_values sees a difference and moves the slider to 38.
            value = raw + (raw & 1);
        }
        const bool has_value = row < m_value_need_a.size();
        if (!authoritative) {
            if (m_bl_enabled_asked && has_value)
                m_value_need_a[row] = value;
            read[row] = raw;
        } else {
            if (mark) {
                // Compares what the widget showed until now with the wanted value, so it has to
                // happen before push_values. A row beyond the value list counts as equal.
                m_difference_bits[row] = has_value && value != m_value_need_a[row];
                differs = differs || m_difference_bits[row];
            }
            read[row] = kRewrite;
        }
    }
    if (!apply)
        f_dialog_data__limits_and_game_data(authoritative);
    else
        f_dialog_data__apply();
    if (!apply) {
        // Reset before push_values, which may ask for a new check; in the other order that request
        // would be lost.
        m_recheck_asked = 0;
        push_values(read);
        f_dialog_data__update_text();
    }
    m_bl_data_busy = 0;
    return differs;
}

void CmyNodeScrollScalePanel::push_values(const std::vector<int>& read)
{
    bool corrected = false;
    const std::size_t rows = std::min(read.size(), m_value_need_a.size());
    for (std::size_t row = 0; row < rows; ++row) {
        const int value = m_value_need_a[row];
        if (row < m_check_boxes.size() && m_check_boxes[row] && read[row] != value) {
            m_check_boxes[row]->set_selected(value != 0);
            corrected = true;
        }
        if (row < m_sliders.size() && m_sliders[row]) {
            vx::Slider& slider = *m_sliders[row];
            // The range first, so that a value within the new range is not cut by the old one.
            if (m_slider_max_new[row] != m_slider_max_old[row]) {
                slider.set_max_percent(m_slider_max_new[row]);
                corrected = true;
            }
            if (read[row] != value) {
                // Passing through 0 makes the second call a change of position even when the
                // slider already stood at a non-zero value.
                slider.set_percent(0);
                slider.set_percent(value);
                corrected = true;
            }
        }
    }
    // A correction can ask for another pass, which f_onTimer runs. A pass that corrects nothing
    // leaves m_recheck_asked at 0, and the chain ends.
    if (corrected)
        m_recheck_asked = f_recheck_value();
}

void CmyNodeScrollScalePanel::f_dialog_data__GET()
{
    if (!m_bl_data_busy)
        f_dialog_data__get__check_limitations__and__set__wrapper(false, false, false);
}

void CmyNodeScrollScalePanel::f_dialog_data__SET()
{
    if (m_bl_data_busy)
        return;
    f_dialog_data__SET____m_value_need_a____from____game_data();
    // The rule picks the side that wins: when set, the loaded values overwrite the widgets; at 0
    // an enabled dialog reads its widgets over them.
    f_dialog_data__get__check_limitations__and__set__wrapper(false, m_bl_values_rule, false);
}

void CmyNodeScrollScalePanel::f_dialog_data__SET__first_show()
{
    m_scroll_ratio_to_restore = 1;
    m_zoom = 1;
    m_zoom_base = 1;
    // Ends a lock left from an earlier showing, so f_onTimer has no old deadline to act on.
    m_disabled_until_ms = 0;
    f_set_enable(true);
    // Sets m_bl_values_rule before the game data are loaded, so a later f_dialog_data__SET treats
    // the loaded values as the ones to show.
    f_dialog_data__get__check_limitations__and__set__wrapper(false, true, false);
    f_dialog_data__SET____m_value_need_a____from____game_data();
    m_bl_zoom_out_asked = 1;
    m_relayout_countdown = 1;
    f_on_ScreenSizeChanged();
    // Places the bubbles but hides them all; they appear only after a received row has marked a
    // difference.
    f_dialog_data__update_bubbles(true, true);
}

void CmyNodeScrollScalePanel::f_onTimer()
{
    follow_scroll();
    // An enabled state that was asked for but is not yet in force is caught up here, only while
    // this panel belongs to the current screen.
    if (gf_current_screen_panel() == this && m_bl_enabled_asked != m_bl_enabled)
        f_set_enable(m_bl_enabled_asked);

    if (m_recheck_asked > 0)
        f_dialog_data__get__check_limitations__and__set__wrapper(false, false, false);
    // A lock ends on time even while corrections are still being checked.
    if (m_disabled_until_ms != 0 && vx::engine_ms() >= m_disabled_until_ms) {
        m_disabled_until_ms = 0;
        f_set_enable(true);
    }
}

// Creates the row's bubble on first need and keeps it, invisible at first. The index is not
// checked, so row must be below the number of widget ids. Null comes back while there is no
// content node.
std::shared_ptr<vx::Sprite> CmyNodeScrollScalePanel::bubble_of(std::size_t row)
{
    if (m_bubbles.size() < m_widget_ids.size())
        m_bubbles.resize(m_widget_ids.size());
    std::shared_ptr<vx::Sprite>& bubble = m_bubbles[row];
    if (!bubble && m_content_node) {
        bubble = vx::Sprite::create(kBubble_picture);
        // An empty sprite fills the slot when the picture cannot be loaded, so the load is not
        // tried again at each call.
        if (!bubble)
            bubble = vx::Sprite::create_empty();
        bubble->set_visible(false);
        row_parent(row).add_child(bubble, kBubble_z);
    }
    return bubble;
}

// With show false the bubbles are only moved and scaled and keep their visibility. With show true
// they follow the difference bits, unless hide_all hides them.
void CmyNodeScrollScalePanel::f_dialog_data__update_bubbles(bool show, bool hide_all)
{
    for (std::size_t row = 0; row < m_widget_ids.size() && row < m_row_kinds.size(); ++row) {
        const int kind = m_row_kinds[row];
        const std::shared_ptr<vx::Widget> widget = f_row_widget(row);
        const bool marked_kind = kind == E_WIDGET_KIND::e_label || kind == E_WIDGET_KIND::e_check_box
                                 || kind == E_WIDGET_KIND::e_slider;
        if (!widget || !marked_kind)
            continue;
        // Without online players no bubble is created, and an existing one is hidden even when
        // show is false.
        if (g__md___online_game_players_Q == 0) {
            if (row < m_bubbles.size() && m_bubbles[row])
                m_bubbles[row]->set_visible(false);
            continue;
        }
        const std::shared_ptr<vx::Sprite> bubble = bubble_of(row);
        if (!bubble)
            continue;
        const float u1 = m_unit;
        vx::Vec2 at = widget->position();
        if (kind == E_WIDGET_KIND::e_check_box && row < m_check_boxes.size() && m_check_boxes[row])
            at = {m_check_boxes[row]->position().x + 2.6f * u1, m_check_boxes[row]->position().y};
        else if (kind == E_WIDGET_KIND::e_slider && row < m_sliders.size() && m_sliders[row])
            at = {m_sliders[row]->position().x + u1, m_sliders[row]->position().y + u1};
        else
            at = {at.x + u1, at.y + u1};
        bubble->set_position(at);
        const float h = bubble->content_size().height;
        // Makes the bubble two units high whatever the size of its picture: with a unit of 20 and
        // a height of 512 the scale is 40 / 512, about 0.078. An empty sprite may have height 0,
        // which must not become the divisor.
        if (h > 0)
            bubble->set_scale(2 * u1 / h);
        if (show) {
            const bool differs = row < m_difference_bits.size() && m_difference_bits[row];
            bubble->set_visible(!hide_all && differs);
        }
    }
}

// Judges the whole row before anything is stored, so one bad value refuses all of it. A slider
// value of 37 fails as odd; 38 passes if the maximum for the row allows it.
bool CmyNodeScrollScalePanel::received_row_is_valid(const std::vector<int>& values) const
{
    if (values.size() != f_value_count())
        return false;
    // The call in the loop condition skips the tests by row for a panel whose values do not match
    // its rows; f_received_row_is_sound then decides alone.
    for (std::size_t row = 0; f_values_follow_rows() && row < values.size(); ++row) {
        const int v = values[row];
        if (row < m_sliders.size() && m_sliders[row] && f_row_widget(row)
            && (v % 2 != 0 || v < 0 || v > f_received_slider_max(row)))
            return false;
        if (row < m_check_boxes.size() && m_check_boxes[row] && f_row_widget(row) && v != 0 && v != 1)
            return false;
    }
    return f_received_row_is_sound(values);
}

CmyNodeScrollScalePanel::E_received_row
CmyNodeScrollScalePanel::f_take_received_setup_row(const std::vector<uint8_t>& bytes)
{
    const std::int64_t now = vx::engine_ms();
    // Nothing is judged before a first layout, nor within 300 ms of the last one: after a layout
    // at 1000 a row waits at 1300 and is looked at from 1301. Waiting changes nothing in the
    // panel, so the same row can be offered again.
    if (m_last_layout_ms == 0 || now - m_last_layout_ms <= kLayout_settle_ms)
        return E_received_row::waits;
    const std::vector<int> values(bytes.begin(), bytes.end());
    if (!received_row_is_valid(values))
        return E_received_row::refused;
    // Must be stored before the marking pass, which compares the widgets with this list.
    m_value_need_a = values;
    const bool differs = f_dialog_data__get__check_limitations__and__set__wrapper(false, true, true);
    f_dialog_data__update_bubbles(true, false);
    // A row equal to what is shown leaves the dialog usable. A differing one locks it until
    // f_onTimer finds the deadline reached, and a further differing row moves the deadline on.
    if (differs) {
        f_set_enable(false);
        m_disabled_until_ms = now + kDifference_lock_ms;
    }
    return E_received_row::taken;
}

// Replaces the seats of one panel with nine rows of value_count unknown values. A table without
// exactly 14 panels, or a panel number outside 0 to 13, is left as it is. The filler 127 is odd
// and above 1, so it fails both the slider and the check box test for a received row.
void CmyNodeScrollScalePanel::f_prepare_setup_table_row(C_setup_table& table, int panel, std::size_t value_count)
{
    if (table.size() != kSetup_panels_Q || panel < 0 || panel >= kSetup_panels_Q)
        return;
    table[static_cast<std::size_t>(panel)].assign(kSetup_seats_Q, std::vector<uint8_t>(value_count, kUnknown_value));
}
