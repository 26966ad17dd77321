/*
 * Edits the shared order record g__LOW through sort key buttons, two cycling filters and two pairs
 * of range sliders. Button presses change the record directly and ask for a relayout through
 * m_relayout_countdown. Slider values travel through m_value_need_a, where
 * f_dialog_data__limits_and_game_data orders each pair before the record takes them. A data pass
 * restarts m_update_countdown, and the timer and the text refresh count it down to the save and to
 * m_bl_values_live. Closing clears that flag, so the next show must reach a text refresh again
 * before sliders count.
 */
#include "browser/map_files_show_order_dialog.h"

#include "library/map_selection_list.h"
#include "library/map_files_show_order.h"
#include "dialogs/row_caption.h"
#include "dialogs/setup_dialog_common.h"
#include "library/stat_s_w.h"
#include "localisation/cle.h"
#include "platform/engine/clock.h"
#include "platform/engine/text_metrics.h"
#include "common/screens.h"

#include <algorithm>

namespace {

constexpr int kReset = 280, kClose = 164, kWon = 466, kPlayed = 467;
// Sort key k has button id 442 + k, up arrow 450 + k and down arrow 458 + k. The arrow ranges stay
// apart only while there are at most eight keys.
constexpr int kFirst_key = 442, kLast_key = 446;
constexpr int kFirst_up = 450, kFirst_down = 458;
constexpr int kPlayers_text = 308, kArea_text = 310;
// Sliders work in percent and the record in step indices, two percent to a step, so 12 means index
// 6 and 16 means index 8.
constexpr int kPlayers_max_percent = 12, kArea_max_percent = 16;
// Fills m_value_need_a at first show until the record's values are loaded; it lies above both
// slider maxima.
constexpr int kUnknown_value = 127;
// For this long after the first show the timer starts no text refresh and the text refresh saves
// nothing, so the opening passes do not count as edits.
constexpr std::int64_t kSettle_ms = 300;
constexpr vx::Color3 kWhite{255, 255, 255};
// A light red: it reads on the dark frames.
constexpr vx::Color3 kRed{255, 130, 130};

using Record = C_map_files_show_order_data_wrapper;

bool local_list() { return g__LW.m_bl_server == 0; }

// A sort key packs its group and option as group * 10 + option: 23 is option 3 of group 2, valid
// only if that group has more than three options. The sign is tested on the value itself because
// -5 / 10 is 0 and would pass as a group. The group is checked before it indexes m_options_q.
bool key_is_valid(int value)
{
    const int group = value / 10;
    return value >= 0 && group < Record::k_keys_Q && value % 10 < g__LOW.m_options_q[group];
}

// The slider rows with the record's range index each one edits and its largest percent.
struct Range_row {
    std::size_t row;
    // A pointer to member, so that one loop can read and write four different fields of the
    // record.
    int Record::*index;
    int max_percent;
};
constexpr Range_row kRange_rows[] = {
    {C_Map_files_show_order__Panel::k_players_bgn_row, &Record::m_players_bgn, kPlayers_max_percent},
    {C_Map_files_show_order__Panel::k_players_end_row, &Record::m_players_end, kPlayers_max_percent},
    {C_Map_files_show_order__Panel::k_area_bgn_row, &Record::m_area_bgn, kArea_max_percent},
    {C_Map_files_show_order__Panel::k_area_end_row, &Record::m_area_end, kArea_max_percent},
};

// Both ends are inclusive, and an empty range with first above last gives false. The caller must
// keep the indices inside the array.
bool any_map_in(const int* buckets, int first, int last)
{
    for (int i = first; i <= last; ++i)
        if (buckets[i] > 0)
            return true;
    return false;
}

// Keeps first <= last for one pair of slider values: the one the user moved leads.
void keep_in_order(int& first, int& last, int first_before)
{
    if (first <= last)
        return;
    // With 4 before, a pair of 8 and 6 means the first slider moved, so last becomes 8. With 4 and
    // 2 the first stands still, so it follows down to 2. If both moved, the first leads.
    if (first != first_before)
        last = first;
    else
        first = last;
}

} // namespace

std::string C_Map_files_show_order__Panel::f_get_order_str(int k)
{
    // The test of k must come first, since it guards the array read in the last condition.
    if (k < 0 || k >= Record::k_keys_Q || !key_is_valid(g__LOW.m_type_sort[k]))
        return {};
    const int value = g__LOW.m_type_sort[k];
    // The options of a group have consecutive text numbers, so value 12 reads the first number of
    // group 1 plus 2.
    return mLE.getText(g__LOW.m_first_text_nr[value / 10] + value % 10, false);
}

std::string gf_widest_order_option_text(int k)
{
    if (k < 0 || k >= Record::k_keys_Q || !key_is_valid(g__LOW.m_type_sort[k]))
        return {};
    const int group = g__LOW.m_type_sort[k] / 10;
    std::string widest;
    // Starts below any real width, so that even an empty first text is taken. On a tie the earlier
    // option stays.
    float widest_w = -1;
    for (int option = 0; option < g__LOW.m_options_q[group]; ++option) {
        std::string text = mLE.getText(g__LOW.m_first_text_nr[group] + option, false);
        // Font size is the same for all options, so only the comparison matters here and not the
        // size on screen.
        const float w = vx::text_metrics().measure(text, "Bold", 50).width;
        if (w > widest_w) {
            widest_w = w;
            widest = std::move(text);
        }
    }
    return widest;
}

bool C_Map_files_show_order__Panel::f_my_maps_fixer()
{
    if (!local_list())
        return false;
    bool changed = false;
    for (int k = 0; k < 2; ++k) {
        int& value = g__LOW.m_type_sort[k];
        const int group = value / 10, option = value % 10;
        // Only the first two keys are looked at. Key value 13 becomes 10 and 22 becomes 20, while
        // the same options in other groups stay.
        if ((group == 1 || group == 2) && (option == 2 || option == 3)) {
            value = group * 10;
            changed = true;
        }
    }
    if (changed)
        m_relayout_countdown = 2;
    return changed;
}

void C_Map_files_show_order__Panel::f_init(int screen_nr)
{
    // The description of the dialog is filled in once, before the base class builds from it; later
    // calls go straight to the base.
    if (!m_root_node) {
        m_image_background = "png/dialogs/bg/bg__4.png";
        gf_set_setup_dialog_pictures(*this);
        m_image_frame = "png/dialogs/panel/pa_cartoon.png";
        m_image_row_frame = "png/dialogs/panel/pa_to_trasnparent.png";
        m_title = mLE.getText(279, false);
        m_bl_title_row = 1;
        m_bl_layout_labels = 1;
        m_bl_button_columns = 0;
        m_bl_keep_row_texts = 1;
        // Position in this list is the row number that the k_..._row constants, m_row_kinds and
        // m_row_texts use. Inserting an id means shifting the kinds and those constants as well,
        // and also the literal rows 7 and 8 used for the filters.
        m_widget_ids = {279, kReset, 442, 443, 444, 445, 446, kWon, kPlayed, kPlayers_text, 468, 469, kArea_text,
                        470, 471, kClose};
        using namespace E_WIDGET_KIND;
        m_row_kinds = {e_label,  e_button, e_button, e_button, e_button, e_button, e_button, e_button,
                       e_button, e_label,  e_slider, e_slider, e_label,  e_slider, e_slider, e_button};
        // Sized from m_widget_ids, so the ids must be set first.
        m_edit_max_length.assign(m_widget_ids.size(), 0);
        m_edit_input_mode.assign(m_widget_ids.size(), 0);
        gf_store_row_texts(*this);
    }
    CmyNodeScrollScalePanel::f_init(screen_nr);
}

// Works in two stages around the base layout: the stored texts decide the sizes, and afterwards
// the buttons get their current titles. Changing a title before the base call would let the layout
// replace it with the widest one.
void C_Map_files_show_order__Panel::f_on_ScreenSizeChanged()
{
    // Each sort key is measured at its widest option, then shows its current one.
    if (m_row_texts.size() >= k_first_key_row + Record::k_keys_Q)
        for (int k = 0; k < Record::k_keys_Q; ++k)
            m_row_texts[k_first_key_row + std::size_t(k)] = gf_widest_order_option_text(k);
    if (m_row_texts.size() > 8) {
        // The filter values are themselves text numbers, so they go to getText without a table.
        m_row_texts[7] = mLE.getText(g__LOW.m_won_filter, false);
        m_row_texts[8] = mLE.getText(g__LOW.m_played_filter, false);
    }
    show_range_texts();
    CmyNodeScrollScalePanel::f_on_ScreenSizeChanged();
    for (int k = 0; k < Record::k_keys_Q; ++k) {
        const std::size_t row = k_first_key_row + std::size_t(k);
        if (auto button = std::dynamic_pointer_cast<vx::Button>(f_row_widget(row)))
            button->set_title_text(f_get_order_str(k));
    }
    // Needs the final boxes of the buttons, so it comes after the base layout.
    place_key_arrows();
}

// Puts each key's arrows over the ends of its button, up on the right and down on the left, two
// units in from the edges and at the button's middle height.
void C_Map_files_show_order__Panel::place_key_arrows()
{
    const float u1 = m_unit;
    const float left = m_first_column_x, right = m_first_column_x + m_usable_width;
    for (std::size_t row = k_first_key_row; row < k_first_key_row + Record::k_keys_Q; ++row) {
        const auto button = f_row_widget(row);
        const auto [up, down] = f_row_arrows(row);
        // A row whose widgets are not all there is skipped, and the others are still placed.
        if (!button || !up || !down)
            continue;
        const vx::Rect box = button->bounding_box();
        const float y = box.y + box.height / 2;
        for (const auto& arrow : {up, down}) {
            arrow->set_anchor({0.5f, 0.5f});
            const float h = arrow->content_size().height;
            // Makes the arrow two units high whatever its picture size: with a unit of 10 and a
            // picture 100 high the scale is 0.2. A zero height would divide by zero.
            if (h > 0)
                arrow->set_scale(2 * u1 / h);
        }
        up->set_position({right - 2 * u1, y});
        down->set_position({left + 2 * u1, y});
    }
}

// Resets the state of the dialog and loads the record into it. The keys are corrected first, so
// that the load and the layout already see values that suit the current list.
void C_Map_files_show_order__Panel::f_dialog_data__SET__first_show()
{
    f_my_maps_fixer();
    gf_apply_setup_dialog_frames(*this);
    m_scroll_ratio_to_restore = 1;
    m_zoom = 1;
    m_zoom_base = 1;
    m_first_show_ms = vx::engine_ms();
    m_value_need_a.assign(f_value_count(), kUnknown_value);
    m_difference_bits.assign(m_widget_ids.size(), false);
    m_disabled_until_ms = 0;
    f_set_enable(true);
    m_update_countdown = 3;
    // The second argument makes the record the source: the wanted slider values are set from it
    // and nothing is written back.
    f_dialog_data__get__check_limitations__and__set__wrapper(false, true, false);
    m_relayout_countdown = 2;
    f_dialog_data__update_bubbles(true, true);
}

void C_Map_files_show_order__Panel::f_dialog_data__GET()
{
    if (!m_bl_data_busy)
        f_dialog_data__get__check_limitations__and__set__wrapper(false, false, false);
}

void C_Map_files_show_order__Panel::f_dialog_data__SET()
{
    // Unlike the plain read above, this passes m_bl_values_rule on, so that flag decides whether
    // the record overrides the sliders.
    if (!m_bl_data_busy)
        f_dialog_data__get__check_limitations__and__set__wrapper(false, m_bl_values_rule, false);
}

bool C_Map_files_show_order__Panel::f_dialog_data__get__check_limitations__and__set__wrapper(bool apply,
                                                                                          bool authoritative,
                                                                                          bool mark)
{
    const bool differs =
        CmyNodeScrollScalePanel::f_dialog_data__get__check_limitations__and__set__wrapper(apply, authoritative, mark);
    // Each pass restarts the countdown. Undisturbed, one timer tick takes it to 2, the next to 1
    // and into the text refresh, which takes it to 0 and saves.
    m_update_countdown = 3;
    return differs;
}

// Moves range values in one of two directions. An authoritative pass copies the record to the
// wanted values, index 3 becoming 6 percent. Any other pass puts the wanted values in order and,
// once they are live, writes them back to the record.
void C_Map_files_show_order__Panel::f_dialog_data__limits_and_game_data(bool authoritative)
{
    // Before the first show has sized the vector there is nothing to index.
    if (m_value_need_a.size() < m_widget_ids.size())
        return;
    for (const Range_row& r : kRange_rows)
        m_slider_max_new[r.row] = r.max_percent;
    if (authoritative) {
        for (const Range_row& r : kRange_rows)
            m_value_need_a[r.row] = g__LOW.*r.index * 2;
        return;
    }
    // The record still holds the last accepted start, which tells keep_in_order whether the user
    // moved the start or the end slider.
    keep_in_order(m_value_need_a[k_players_bgn_row], m_value_need_a[k_players_end_row], g__LOW.m_players_bgn * 2);
    keep_in_order(m_value_need_a[k_area_bgn_row], m_value_need_a[k_area_end_row], g__LOW.m_area_bgn * 2);
    if (!m_bl_values_live)
        return;
    for (const Range_row& r : kRange_rows) {
        const auto& slider = m_sliders[r.row];
        // The record takes a value only when the slider already stands on it, so one that was just
        // pushed by its partner waits for a later pass. Integer division maps both 6 and 7 percent
        // to index 3.
        if (slider && slider->percent() == m_value_need_a[r.row])
            g__LOW.*r.index = m_value_need_a[r.row] / 2;
    }
}

void C_Map_files_show_order__Panel::f_onTimer()
{
    // Both conditions are read before the base timer runs, because it may change the fields they
    // depend on. In such a tick the countdown is left alone.
    const bool recheck = m_recheck_asked > 0;
    const bool lock_ends = m_disabled_until_ms != 0 && vx::engine_ms() >= m_disabled_until_ms;
    CmyNodeScrollScalePanel::f_onTimer();
    if (recheck || lock_ends)
        return;
    if (vx::engine_ms() - m_first_show_ms < kSettle_ms || m_update_countdown <= 0)
        return;
    // At 1 the text refresh takes the last step itself, so the save happens there and not here.
    if (--m_update_countdown == 1)
        f_dialog_data__update_text();
}

void C_Map_files_show_order__Panel::f_dialog_data__update_text()
{
    if (m_update_countdown > 0) {
        --m_update_countdown;
        // Saves just once per countdown, on the step to 0. A pending recheck or an opening that
        // has not settled drops the save.
        if (m_update_countdown == 0 && vx::engine_ms() - m_first_show_ms > kSettle_ms && m_recheck_asked == 0)
            gf_save_new_settings__mfsop();
    }
    // From here on the sliders have been set from the record, so their values may flow back into
    // it.
    if (m_update_countdown == 0)
        m_bl_values_live = 1;
    show_range_texts();
    colour_range_labels();
    f_dialog_data__update_bubbles(false, false);
}

void C_Map_files_show_order__Panel::show_range_texts()
{
    if (m_row_texts.size() <= k_area_label_row)
        return;
    const Record& o = g__LOW;
    // The stored text changes even if the label does not exist yet, so a later layout picks it up.
    // An equal text returns early and leaves the label untouched.
    auto caption = [this](std::size_t row, const std::string& text) {
        if (m_row_texts[row] == text)
            return;
        m_row_texts[row] = text;
        if (auto label = std::dynamic_pointer_cast<C_row_caption>(f_row_widget(row)))
            label->set_text(text);
    };
    const auto n = [](int v) { return std::to_string(v); };
    // Both indices must lie inside the table before either is used; otherwise the old caption
    // stays.
    if (o.m_players_bgn >= 0 && o.m_players_end < Record::k_players_steps_Q && o.m_players_end >= 0
        && o.m_players_bgn < Record::k_players_steps_Q)
        caption(k_players_label_row, mLE.getText(kPlayers_text, true, n(o.m_players_counts[o.m_players_bgn]),
                                                 n(o.m_players_counts[o.m_players_end])));
    if (o.m_area_bgn >= 0 && o.m_area_end < Record::k_area_steps_Q && o.m_area_end >= 0
        && o.m_area_bgn < Record::k_area_steps_Q)
        caption(k_area_label_row, mLE.getText(kArea_text, true, n(o.m_area_w[o.m_area_bgn]), n(o.m_area_h[o.m_area_bgn]),
                                              n(o.m_area_w[o.m_area_end]), n(o.m_area_h[o.m_area_end])));
}

// A range label is red unless the counts show at least one map in its range. Missing counts or an
// invalid range therefore leave it red.
void C_Map_files_show_order__Panel::colour_range_labels()
{
    const C_Stat_counts* counts = g__ASW.m_counts_in_use;
    const Record& o = g__LOW;
    bool players_red = true, area_red = true;
    if (counts) {
        const bool players_valid = o.m_players_bgn >= 0 && o.m_players_end < Record::k_players_steps_Q
                                   && o.m_players_bgn <= o.m_players_end;
        // The buckets are indexed by the number of players, not by the step, so both ends go
        // through m_players_counts first.
        if (players_valid)
            players_red = !any_map_in(counts->m_players, o.m_players_counts[o.m_players_bgn],
                                      o.m_players_counts[o.m_players_end]);
        const bool area_valid = o.m_area_bgn >= 0 && o.m_area_end < Record::k_area_steps_Q
                                && o.m_area_bgn <= o.m_area_end;
        // Step s corresponds to bucket 2s + 1, so steps 1 to 3 cover buckets 3 to 7, the even ones
        // between them included.
        if (area_valid)
            area_red = !any_map_in(counts->m_areas, 2 * o.m_area_bgn + 1, 2 * o.m_area_end + 1);
    }
    colour_label(k_players_label_row, players_red, m_bl_players_label_red);
    colour_label(k_area_label_row, area_red, m_bl_area_label_red);
}

void C_Map_files_show_order__Panel::colour_label(std::size_t row, bool red, unsigned char& red_now)
{
    auto label = std::dynamic_pointer_cast<C_row_caption>(f_row_widget(row));
    // The label's real colour is compared as well as the flag, since a rebuilt label can be white
    // while the flag still says red. Without a label the flag stays as it was.
    if (!label || (label->label().color() == (red ? kRed : kWhite) && red_now == red))
        return;
    label->label().set_color(red ? kRed : kWhite);
    red_now = red;
}

void C_Map_files_show_order__Panel::f_dialog_data__update_bubbles(bool show, bool /*hide_all*/)
{
    // This dialog never marks a difference: its markers stay hidden.
    CmyNodeScrollScalePanel::f_dialog_data__update_bubbles(show, true);
}

void C_Map_files_show_order__Panel::step_sort_key(int k)
{
    int& value = g__LOW.m_type_sort[k];
    if (!key_is_valid(value))
        return;
    const int group = value / 10;
    // Steps to the next option inside the group and wraps: with four options 23 becomes 20.
    value = group * 10 + (value % 10 + 1) % g__LOW.m_options_q[group];
    // On the local list a step from 11 to 12 is turned back to 10 here, before the value is shown
    // or saved.
    f_my_maps_fixer();
    f_dialog_data__SET();
    m_relayout_countdown = 2;
    gf_save_new_settings__mfsop();
}

void C_Map_files_show_order__Panel::swap_keys(int k, int other)
{
    std::swap(g__LOW.m_type_sort[k], g__LOW.m_type_sort[other]);
    m_relayout_countdown = 2;
    gf_save_new_settings__mfsop();
}

// Cycles 302, 306, 307 and back; another value stays. Won 306 and played 305 must not stand
// together, so reaching 306 moves a played 305 to 304.
void C_Map_files_show_order__Panel::step_won_filter()
{
    int& won = g__LOW.m_won_filter;
    if (won == 302) {
        won = 306;
        if (g__LOW.m_played_filter == 305)
            g__LOW.m_played_filter = 304;
    } else if (won == 306) {
        won = 307;
    } else if (won == 307) {
        won = 302;
    }
    m_relayout_countdown = 2;
}

// Cycles 303, 304, 305 and back. It keeps the same exclusion from the other side: reaching 305
// moves a won 306 to 307.
void C_Map_files_show_order__Panel::step_played_filter()
{
    int& played = g__LOW.m_played_filter;
    if (played == 303) {
        played = 304;
    } else if (played == 304) {
        played = 305;
        if (g__LOW.m_won_filter == 306)
            g__LOW.m_won_filter = 307;
    } else if (played == 305) {
        played = 303;
    }
    m_relayout_countdown = 2;
}

void C_Map_files_show_order__Panel::close_to_map_list()
{
    g_Scene_now = kMap_list_screen;
    // The sliders must not write to the record at the next show until they have been loaded from
    // it.
    m_bl_values_live = 0;
}

void C_Map_files_show_order__Panel::menuButtonCallback__react(vx::Widget* sender)
{
    const int id = gf_setup_dialog_press(*this, sender, kFirst_up, kFirst_down + Record::k_keys_Q - 1);
    const int keys = Record::k_keys_Q;
    if (id >= kFirst_key && id <= kLast_key) {
        step_sort_key(id - kFirst_key);
    } else if (id >= kFirst_up && id < kFirst_up + keys) {
        const int k = id - kFirst_up;
        // Adding keys before the modulo avoids a negative index: with five keys, up on key 0 swaps
        // it with key 4, and down on key 4 swaps it with key 0.
        swap_keys(k, (k + keys - 1) % keys);
    } else if (id >= kFirst_down && id < kFirst_down + keys) {
        const int k = id - kFirst_down;
        swap_keys(k, (k + 1) % keys);
    } else if (id == kWon) {
        step_won_filter();
    } else if (id == kPlayed) {
        step_played_filter();
    } else if (id == kReset) {
        g__LOW = g__LOW__default;
        // The whole record was replaced, so the captions are rebuilt at once instead of through
        // the countdown.
        f_on_ScreenSizeChanged();
    } else if (id == kClose) {
        close_to_map_list();
    }
}

void C_Map_files_show_order__Panel::f_cancel_pressed() { close_to_map_list(); }
