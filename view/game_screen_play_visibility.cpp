// Which play-bar buttons are shown, and which purchase buttons are bright and at which price.
#include "view/game_screen_play.h"

#include "core/game_info.h"
#include "core/game_rules.h"
#include "core/game_step_changes.h"
#include "core/map.h"
#include "core/unit_types.h"
#include "platform/engine/director.h"
#include "view/game_screen_map.h"
#include "view/game_screen_play_buttons.h"
#include "view/game_screen_play_links.h"

namespace {

constexpr std::uint8_t kBright_opacity = 255;
// About a quarter of full opacity: a purchase that is allowed but too expensive stays visible.
constexpr std::uint8_t kDimmed_opacity = 60;
constexpr int kLand_without_owner = 15;

// The facts the Shown-when rules of the bar are made of.
struct CBar_state
{
    bool local_human = false;
    bool selection = false;
    bool wave_running = false;
    bool auto_move_running = false;
    bool province_selected = false;
    bool portrait = false;
};

bool is_local_human_turn() { return g_GS_Changes.m_bl_game_running && gf_current_player_is_local_human(); }

CBar_state current_bar_state()
{
    const vx::Size window = vx::director().window_size();
    CBar_state s;
    s.local_human = is_local_human_turn();
    s.selection = g_GS_Changes.m_tap_state != 0;
    s.wave_running = g_GS_Changes.m_wave_end_ms != 0;
    s.auto_move_running = gf_is_auto_move_kind(g_GS_Changes.m_auto_move_kind_running);
    s.province_selected = g_map_marks.m_selected_province.m_id != 0;
    // Strictly narrower than high, so that a square window is landscape here and in
    // f_refresh_buttons_pos_size alike.
    s.portrait = window.width < window.height;
    return s;
}

bool has_current_snapshot()
{
    // Guards the indexing of m_steps_history in f_refresh_purchase_buttons, which does no check of
    // its own.
    return g_change_nr_current_A >= 0 && g_change_nr_current_A < int(g_GS_Changes.m_steps_history.size());
}

bool selected_cell_inside_map()
{
    // Tests the upper ends only; evaluate_purchase turns away a column or row of 0 or less.
    return g_map_marks.m_selected_cell[0] < CMap::m_w && g_map_marks.m_selected_cell[1] < CMap::m_h;
}

// A neighbour of the tapped cell is the current player's land holding a farm or a capital.
bool farm_or_capital_beside_tapped_cell(const CGame_Step_Full& step)
{
    for (int d = 0; d < 6; ++d) {
        const uint16_t packed = CMap::get_around_hex_pos_by_0_5_index(g_tapped_new_x, g_tapped_new_y, d, 0, 0);
        // A packed position of 0 stands for no neighbour in that direction.
        if (packed == 0)
            continue;
        const CBPT n = CBPT::f_from_packed(packed);
        const int unit = step.m_step.m_map_units.f_at(n.x, n.y);
        if (step.m_step.m_map_color.f_at(n.x, n.y) == g_current_Player_nr && (unit == EM::e_farm || unit == EM::e_capital))
            return true;
    }
    return false;
}

bool current_player_may_have_farms(const CGame_Step_Full& step)
{
    const bool row_exists = g_current_Player_nr >= 0 && g_current_Player_nr < CGame_Step_Short::k_rows;
    // The row test comes first, so a player number outside the table is not used as an index.
    return row_exists && step.m_step.m_may_have[g_current_Player_nr][EM::e_farm];
}

struct CPurchase
{
    bool allowed = false;
    int price = 0;
};

// The purchase rule for unit type `type` on the selected cell, with the price it costs there.
CPurchase evaluate_purchase(const CGame_Step_Full& step, const CCountries_List_E* province, int type)
{
    CGame_Step_Changes& gsc = g_GS_Changes;
    CPurchase result;
    // Called with 0 and a type this gives the price of the type; further down it is called with a
    // cell to price the unit standing there. The price is filled in before the early return
    // because the caller compares it with the money even when the purchase is not allowed.
    result.price = gsc.f_get_unit_price___on_map(0, uint8_t(type));
    const int x = g_map_marks.m_selected_cell[0], y = g_map_marks.m_selected_cell[1];
    if (x <= 0 || y <= 0)
        return result;
    const int owner = step.m_step.m_map_color.f_at(x, y);
    const int unit = step.m_step.m_map_units.f_at(x, y);
    const bool soldier = gf_is_soldier_type(type);
    const bool own_tile = owner == g_current_Player_nr;
    const bool ownerless_capture = owner == kLand_without_owner && unit >= 5 && gpGI
                                   && g_Game_Rules__current.m_switches[e_rule_capture_ownerless]
                                   && g_GS_Changes.f_if_there_arround_current_player_empty_cell(x, y);
    // Stays true on the player's own tile and for a soldier taking ownerless land. Elsewhere it
    // needs the gift rule, no gpGI, or an attack value above the cell's protection: protection 2
    // stops attack 2 but not 3.
    bool base = true;
    if (!(soldier && ownerless_capture) && !own_tile)
        base = g_Game_Rules__current.m_switches[e_rule_gift_to_ally] || !gpGI
               || gsc.m_influence_maps.m_protection_by_objects[CInfluence_maps::f_index(x, y)]
                      < gsc.f_get_unit_attack_value(uint8_t(type));

    bool& allowed = result.allowed;
    if (!own_tile) {
        // Off the player's own land only soldiers can be placed.
        allowed = soldier && base;
    } else if (unit == EM::e_empty && gsc.f_if_unit_is_a_farm(uint8_t(type))) {
        // This branch must stand before the general one for empty cells, which would allow a farm
        // without the neighbour test.
        allowed = g_Game_Rules__current.m_rules_variant != 0 && current_player_may_have_farms(step)
                  && farm_or_capital_beside_tapped_cell(step) && base;
        if (province)
            result.price += 2 * province->m_farms_Q;
    } else if (gf_is_soldier_type(unit)) {
        // Only a higher type may replace a standing soldier, and it costs the difference: a type
        // priced 30 over a unit priced 10 costs 20. Towers are upgraded the same way below.
        const bool upgrade = unit < type && soldier;
        if (upgrade)
            result.price -= gsc.f_get_unit_price___on_map(uint8_t(x), uint8_t(y));
        allowed = upgrade && base;
    } else if (unit == EM::e_empty) {
        allowed = base;
    } else if (unit < type && gsc.f_if_unit_is_a_tower(uint8_t(unit)) && gsc.f_if_unit_is_a_tower(uint8_t(type))) {
        result.price -= gsc.f_get_unit_price___on_map(uint8_t(x), uint8_t(y));
        allowed = base;
    } else {
        // What remains is an occupied own tile; only a soldier may enter it, and only over a creep
        // or a bubble.
        allowed = soldier && (gsc.f_if_unit_is_a_creep(uint8_t(unit)) || gsc.f_if_unit_is_a_bubble(uint8_t(unit))) && base;
    }

    // The rules above look at the target cell alone. A soldier must also be able to go there and
    // have an entry position, where a zero column or row means none was found.
    if (allowed && soldier) {
        const CBPT cell(x, y);
        const CBPT entry = CBPT::f_from_packed(gsc.f_find_jump_or_grab_position(
            uint8_t(g_current_Player_nr), uint8_t(type), CBPT(g_tapped_new_x, g_tapped_new_y), 0));
        allowed = g_map_marks.f_if_unit_can_go_to_cell(EM::unit_types(type), cell, cell) != 0 && entry.x != 0
                  && entry.y != 0;
    }
    // The classic rules know only the one tower.
    if (gpGI && !gpGI->m_bl_rule_flag_2 && type != 9 && gsc.f_if_unit_is_a_tower(uint8_t(type)))
        allowed = false;
    return result;
}

} // namespace

void CGameScreen_Play::f_apply_shown(int index, bool shown)
{
    // The flags are numbered from 1 while buttons and icons are indexed from 0, hence the shift.
    m_bl_button_shown[index + 1] = shown;
    gf_set_shown(m_buttons[index], shown);
    gf_set_shown(m_icons[index], shown);
}

// Needs a valid g_change_nr_current_A, which f_refresh_buttons_visibility checks before the call.
// Without apply the shown flags are updated but the nodes are not shown or hidden; brightness and
// opacity are set either way.
void CGameScreen_Play::f_refresh_purchase_buttons(bool apply)
{
    CGame_Step_Full& step = g_GS_Changes.m_steps_history[g_change_nr_current_A];
    const auto found = step.m_countries_list.find(g_map_marks.m_selected_province.m_id);
    // Stays null when the selected province is not in this snapshot; then no purchase is bright
    // and farms get no surcharge.
    const CCountries_List_E* province = found != step.m_countries_list.end() ? &found->second : nullptr;
    const CBar_state s = current_bar_state();
    for (int n = e_first_purchase + 1; n <= e_last_purchase + 1; ++n) {
        const int type = f_get_unit_from_button(n);
        const CPurchase purchase = evaluate_purchase(step, province, type);
        const bool can_build = g_GS_Changes.f_can_current_player_build_it(uint8_t(type)) != 0;
        // Bright means affordable, shown means permitted here and now. With money 10 and price 15
        // an allowed purchase is shown but dimmed.
        const bool bright = can_build && s.province_selected && province && province->m_color == g_current_Player_nr
                            && purchase.price <= province->m_money;
        const bool shown = !s.auto_move_running && !s.wave_running && s.selection && purchase.allowed
                           && s.local_human && can_build;
        m_bl_button_bright[n] = bright;
        const int index = n - 1;
        if (apply)
            f_apply_shown(index, shown);
        else
            m_bl_button_shown[n] = shown;
        const std::uint8_t opacity = bright ? kBright_opacity : kDimmed_opacity;
        if (m_buttons[index]) {
            m_buttons[index]->set_bright(bright);
            m_buttons[index]->set_opacity(opacity);
        }
        if (m_icons[index])
            m_icons[index]->set_opacity(opacity);
    }
}

void CGameScreen_Play::f_refresh_eye_icon()
{
    if (!m_icons[e_eye])
        return;
    // The third mode exists only in a running game, so a leftover mode 2 wraps to 0 outside it. A
    // step back from 0 to -1 wraps to 2 of three modes or 1 of two.
    const int modes = g_GS_Changes.m_bl_game_running ? 3 : 2;
    // Kept non-negative: the mode indexes the picture table.
    EGGI::g_button_icon_EYE_mode = (EGGI::g_button_icon_EYE_mode % modes + modes) % modes;
    gf_ask_for__refresh_attack_defence_icons_visibility();
    m_icons[e_eye]->set_texture(EGGI::g_png_names__button_eye_icon[EGGI::g_button_icon_EYE_mode % 3]);
}

void CGameScreen_Play::f_refresh_buttons_visibility(bool apply)
{
    // The purchase rules index the snapshot and the map by these values. When they are out of
    // range the share button, its icon and its caption are hidden, and the other buttons keep
    // their state.
    if (!has_current_snapshot() || !selected_cell_inside_map()) {
        if (apply) {
            gf_set_shown(m_buttons[e_share], false);
            gf_set_shown(m_icons[e_share], false);
            gf_set_shown(m_share_label, false);
        }
        return;
    }
    const CBar_state s = current_bar_state();
    g_G_Screen_Map.m_bl_portrait = s.portrait;
    gf_ask_for__refresh_attack_defence_icons_visibility();
    f_refresh_purchase_buttons(apply);
    f_refresh_eye_icon();
    if (!apply)
        return;

    const CVisual_settings& v = m_visual_settings;
    const bool idle_human = s.local_human && !s.auto_move_running;
    // The eye gives way to a selection because the landscape purchase strip runs over its place:
    // in a 1700 by 500 window the strip spans 200 to 1600 and the eye stands at 1550.
    const bool quiet_top = s.local_human && !s.selection && !s.wave_running;
    const int history_size = int(g_GS_Changes.m_steps_history.size());
    // In portrait a selection hides menu and end turn, as the purchase squares use the top row.
    f_apply_shown(e_menu, !s.selection || !s.portrait);
    f_apply_shown(e_end_turn, s.local_human && (!s.selection || !s.portrait));
    f_apply_shown(e_eye, quiet_top);
    f_apply_shown(e_colour, quiet_top && s.portrait);
    f_apply_shown(e_coin, s.local_human && s.province_selected && !s.wave_running && !s.auto_move_running);
    for (int i : {e_zoom_out, e_zoom_in})
        f_apply_shown(i, v.m_bl_show_zoom_b);
    for (int i : {e_pre_unit, e_nxt_unit})
        f_apply_shown(i, v.m_bl_show_nxt_u_b && idle_human);
    for (int i : {e_pre_province, e_nxt_province})
        f_apply_shown(i, v.m_bl_show_nxt_p_b && idle_human);
    // Undo needs an earlier snapshot and redo a later one: at index 2 of a history of 3, only undo
    // is offered.
    f_apply_shown(e_undo, idle_human && g_change_nr_current_A > 0);
    f_apply_shown(e_redo, idle_human && g_change_nr_current_A + 1 < history_size);
    // Uses gf_set_shown instead of f_apply_shown, so an auto move hides the share group without
    // writing to the shown flags.
    const bool share_shown = m_bl_button_shown[m_share_button_nr] && !s.auto_move_running;
    gf_set_shown(m_buttons[e_share], share_shown);
    gf_set_shown(m_icons[e_share], share_shown);
    gf_set_shown(m_share_label, share_shown);
    // Offered only while no auto move runs and the selected unit can still move.
    f_apply_shown(e_stop_unit, v.m_bl_show_auto_move_b && g_GS_Changes.m_bl_game_running && !s.auto_move_running
                                   && g_GS_Changes.f_bl_if_selected_unit_can_move());
}
