// The play bar's texts for the selected province and its purchase buttons, and the state of the
// automatic-move buttons.
#include "view/play_bar_tile_info.h"

#include "core/game_info.h"
#include "core/game_rules.h"
#include "core/game_step_changes.h"
#include "core/map_edit_wrapper.h"
#include "core/map_marks.h"
#include "core/unit_types.h"
#include "platform/engine/clock.h"
#include "platform/engine/director.h"
#include "view/game_screen_edit.h"
#include "view/game_screen_play.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

using P = CGameScreen_Play;
namespace AM = E_auto_move_units__type__Value;
using Auto_value = AM::E_auto_move_units__type__Value;

const vx::Color3 kWhite{255, 255, 255};
const vx::Color3 kOrange{255, 165, 0};
const vx::Color3 kPrice_bright{200, 200, 200};
const vx::Color3 kPrice_dimmed{70, 70, 70};
const vx::Color3 kUpkeep_bright{100, 210, 92};
const vx::Color3 kUpkeep_dimmed{50, 85, 46};
constexpr const char* kMain_reference_text = "88:88";
// Must stay the length of kMain_reference_text, since an income text replaces that reference only
// when it is longer than this.
constexpr std::size_t kMain_reference_length = 5;
// Each farm the province already has raises the shown price of the next one by this much.
constexpr int kFarm_price_step = 2;
// Shared by the whole refresh: the clock starts in gf_refresh_auto_move_buttons, not at each
// search.
constexpr int64_t kAuto_move_budget_ms = 200;
constexpr int kAuto_kinds_Q = 5;
constexpr int kPayback_turns = 5;
constexpr uint8_t kAuto_opacity_plain = 140;
constexpr uint8_t kAuto_opacity_coloured = 130;
constexpr uint8_t kAuto_opacity_idle = 80;
// The order matters for equal prices: cheapest_soldier_beating keeps the earlier type.
constexpr int kSoldier_types[4] = {EM::e_unit1, EM::e_unit2, EM::e_unit3, EM::e_unit4};

std::string formatted(const char* format, int value)
{
    // Room for the longest result in use: a space, a sign, ten digits and the closing zero take 13
    // characters.
    char text[24];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

std::string income_text(int net_income)
{
    if (net_income == 0)
        return "";
    // %d writes the minus itself, so only a gain needs its sign spelled out: 12 gives " +12" and
    // -3 gives " -3".
    return formatted(net_income > 0 ? " +%d" : " %d", net_income);
}

void set_label(const std::shared_ptr<vx::Label>& label, const std::string& text, vx::Color3 colour)
{
    if (!label)
        return;
    label->set_text(text);
    label->set_color(colour);
}

bool in_editor() { return g__ME.m_bl_in_editor != 0; }

bool is_landscape()
{
    const vx::Size window = vx::director().window_size();
    return window.height < window.width;
}

bool is_creep(int type) { return g_GS_Changes.f_if_unit_is_a_creep(uint8_t(type)) != 0; }

int protection_of(int x, int y)
{
    return g_GS_Changes.m_influence_maps.m_protection[CInfluence_maps::f_index(x, y)];
}

// A province big enough to buy units under the current rules.
bool may_create_units(const CCountries_List_E& province)
{
    return province.m_tiles_Q >= 2 || g_Game_Rules__current.m_switches[e_rule_one_tile_province_units];
}

bool province_can_pay(const CCountries_List_E& province, int price, int money_change)
{
    return gf_province_can_pay(province, price, money_change, kPayback_turns);
}

// The current player's provinces that the automatic moves work on: the selected one, or all.
template <typename Visit> void for_each_worked_province(CGame_Step_Full& step, uint16_t selected, Visit visit)
{
    // A `selected` of 0 means every province of the current player. Another player's province is
    // passed over even when its id is the selected one.
    for (auto& [id, province] : step.m_countries_list)
        if (province.m_color == g_current_Player_nr && (selected == 0 || id == selected))
            visit(id, province);
}

// The value a kind takes after its search: something found, nothing within the budget, or out of time.
int search_result(bool found, int64_t start_ms)
{
    // A find counts even when it came after the budget ran out; only an empty result depends on
    // the clock.
    if (found)
        return AM::e_something;
    // Exactly 200 ms still counts as a finished search, 201 ms does not. The loop in
    // search_kinds_2_3 stops on the same condition, so a search cut short is not reported as
    // nothing to do.
    return vx::engine_ms() - start_ms <= kAuto_move_budget_ms ? AM::e_nothing : AM::e_out_of_time;
}

// The money and income labels of the play bar, and of the editor bar while it edits.
void write_money_and_income(bool selected, const CCountries_List_E& province)
{
    // The money label and the reference label are used without a test here, so
    // gf_refresh_play_bar_tile_info must check both before the call.
    CGameScreen_Play& bar = g_G_Screen_Play;
    const std::string money = selected ? formatted(" %d", province.m_money) : "";
    const std::string income = selected ? income_text(province.m_net_income) : "";
    bar.m_labels_top[1]->set_text(money);
    if (bar.m_labels_bottom[1])
        bar.m_labels_bottom[1]->set_text(income);
    // The reference label sizes the font of both labels.
    bar.m_label_fit_main->set_text(income.size() > kMain_reference_length ? income : kMain_reference_text);
    if (!in_editor())
        return;
    CGameScreen_Edit& edit = g_G_Screen_Edit;
    set_label(edit.m_labels[0], money, kWhite);
    set_label(edit.m_label_income, income, kOrange);
    // On equal lengths the money text is taken. With no province selected both are empty and the
    // editor's reference label keeps its former text.
    const std::string& longer = income.size() > money.size() ? income : money;
    if (edit.m_label_fit_main && !longer.empty())
        edit.m_label_fit_main->set_text(longer);
}

// The price and upkeep labels beside the seven purchase buttons.
void write_purchase_labels(bool selected, const CCountries_List_E& province)
{
    CGameScreen_Play& bar = g_G_Screen_Play;
    CGame_Step_Changes& gsc = g_GS_Changes;
    const int x = g_map_marks.m_selected_cell[0], y = g_map_marks.m_selected_cell[1];
    // A 0 in either coordinate stands for no selected cell; the unit and its price then count as
    // 0, so a tower gets no credit.
    const bool on_tile = x != 0 && y != 0;
    const int unit_on_cell = on_tile ? gsc.f_get_unit_type__on_map(x, y) : 0;
    const int price_on_cell = on_tile ? gsc.f_get_unit_price___on_map(uint8_t(x), uint8_t(y)) : 0;
    const int selected_soldier = g_map_marks.m_selected_unit_cell.m_type;
    std::string longest;
    for (int i = 0; i < 7; ++i) {
        // Slot 1 holds money and income, so the purchase labels take slots 2 to 8, in the order of
        // k_purchase_types.
        const std::shared_ptr<vx::Label>& price_label = bar.m_labels_top[i + 2];
        const std::shared_ptr<vx::Label>& upkeep_label = bar.m_labels_bottom[i + 2];
        if (!price_label || !upkeep_label)
            continue;
        const uint8_t type = uint8_t(k_purchase_types[i]);
        // A stronger soldier bought onto a weaker one, or a tower onto the lower tower, costs the difference.
        const bool upgrade = (gf_is_soldier_type(selected_soldier) && gf_is_soldier_type(type) && type > selected_soldier)
                             || (type == EM::e_tower3 && unit_on_cell == EM::e_tower2);
        // The credit is the price of what stands on the selected cell. If that is 10 and the new
        // unit costs 20, the label shows 10 - 20 = -10.
        const int credit = upgrade ? price_on_cell : 0;
        // With 0 as the first argument the second is a unit type; the same function gets a cell's
        // coordinates above.
        const int price = gsc.f_get_unit_price___on_map(0, type);
        // Prices are shown as the change in money, hence negative. A farm priced at 12 in a
        // province with 3 farms shows -(12 + 2 * 3) = -18.
        const int shown_price = type == EM::e_farm ? -(price + kFarm_price_step * province.m_farms_Q) : credit - price;
        const int money_change = gsc.f_get_unit_support_on_map(0, type);
        const std::string price_text = formatted(" %d", shown_price);
        const std::string upkeep_text = formatted(" %d", money_change);
        // Texts of hidden buttons take part too, so the reference text does not depend on which
        // buttons are visible.
        for (const std::string* text : {&price_text, &upkeep_text})
            if (text->size() > longest.size())
                longest = *text;

        const int button_nr = bar.f_get_button_id_from_unit(type);
        // A button that is shown but not bright keeps its labels, only in the dimmed colours.
        const bool enabled = bar.m_bl_button_bright[button_nr] != 0;
        const bool price_shown = bar.m_bl_button_shown[button_nr] && selected;
        price_label->set_text(price_text);
        price_label->set_visible(price_shown);
        price_label->set_color(enabled ? kPrice_bright : kPrice_dimmed);
        upkeep_label->set_text(upkeep_text);
        // A zero upkeep is left out for everything but the farm, whose change in income is shown
        // whatever it is.
        upkeep_label->set_visible(price_shown && (type == EM::e_farm || money_change != 0));
        upkeep_label->set_color(enabled ? kUpkeep_bright : kUpkeep_dimmed);
    }
    if (bar.m_label_fit_buy)
        bar.m_label_fit_buy->set_text(longest);
}

} // namespace

void gf_refresh_play_bar_tile_info()
{
    CGame_Step_Changes& c = g_GS_Changes;
    CGameScreen_Play& bar = g_G_Screen_Play;
    CGame_Step_Full* step = c.f_current_step();
    // The helpers below dereference these two labels and the step's provinces freely; the
    // remaining labels are tested where they are used.
    if (!step || !bar.m_labels_top[1] || !bar.m_label_fit_main)
        return;
    static const CCountries_List_E k_no_province;
    const uint16_t selected = g_map_marks.m_selected_province.m_id;
    const auto found = selected == 0 ? step->m_countries_list.end() : step->m_countries_list.find(selected);
    const CCountries_List_E& province = found != step->m_countries_list.end() ? found->second : k_no_province;
    // The texts come first and the layout call last, so the buttons are laid out with the labels
    // already holding their new texts.
    write_money_and_income(selected != 0, province);
    write_purchase_labels(selected != 0, province);
    if (!in_editor())
        bar.f_refresh_buttons_texts_pos_size(false);
}

namespace {

// Kind 1: a province holds creep and a soldier that can still act.
bool auto_move_kind_1_has_work(CGame_Step_Full& step, uint16_t selected)
{
    bool found = false;
    for_each_worked_province(step, selected, [&](uint16_t, const CCountries_List_E& province) {
        // Both flags start afresh for each province: creep in one and a ready soldier in another
        // do not add up to work. Inside one province the two may stand on any tiles.
        bool creep = false, soldier = false;
        for (const CBPT& tile : province.m_tiles) {
            const int unit = step.m_step.m_map_units.f_at(tile.x, tile.y);
            creep = creep || is_creep(unit);
            // A unit missing from this map cannot act; one that is listed still needs a move or an
            // attack left.
            const auto able = step.m_units_able_to_act.find(tile);
            soldier = soldier
                      || (gf_is_soldier_type(unit) && able != step.m_units_able_to_act.end()
                          && (able->second.m_moves_left != 0 || able->second.m_attacks_left != 0));
        }
        found = found || (creep && soldier);
    });
    return found;
}

// Kinds 2 and 3, from the targets of every unit that can still act: kind 2 when a unit has several
// targets and met no candidate outside the player's land, kind 3 when a target is not the player's.
// Each unit is selected on the view for its target search; the selection is put back afterwards.
void search_kinds_2_3(CGame_Step_Full& step, uint16_t selected, bool found[2], int64_t start_ms)
{
    CMap_marks& map = g_map_marks;
    // The search borrows the real selection, so whatever leaves the loop must pass through the
    // restoring lines below it; a return from inside would leave the last searched unit selected.
    const CSelected_unit_cell kept = map.m_selected_unit_cell;
    for (const auto& [tile, left] : step.m_units_able_to_act) {
        // Stops once both answers are known or time is up. The clock is read once per unit, so a
        // single target search can overrun the budget.
        if ((found[0] && found[1]) || vx::engine_ms() - start_ms > kAuto_move_budget_ms)
            break;
        if (left.m_moves_left == 0 && left.m_attacks_left == 0)
            continue;
        const uint16_t province_id = step.m_countries_id_map.f_id(tile.x, tile.y);
        const int unit = step.m_step.m_map_units.f_at(tile.x, tile.y);
        // The list of units able to act is not taken as the player's own: the tile's colour
        // decides, and a selected province narrows it further.
        if (step.m_step.m_map_color.f_at(tile.x, tile.y) != g_current_Player_nr || (selected != 0 && province_id != selected))
            continue;
        // The target search works for the unit cell selected on the view, so this has to be set
        // before the call.
        map.m_selected_unit_cell = CSelected_unit_cell{uint8_t(unit), tile.x, tile.y};
        map.f_update_Country_hightlited_tile(province_id, true, false, true, true);
        // Reads what the call just left on the view. Two targets with no foreign candidate tested
        // set kind 2; a single target does not.
        found[0] = found[0] || (map.m_highlight_targets.size() > 1 && map.m_foreign_targets_tested == 0);
        // The unit's own tile may be among the targets and is passed over here.
        for (const CBPT& target : map.m_highlight_targets)
            found[1] = found[1]
                       || (!(target == tile) && step.m_step.m_map_color.f_at(target.x, target.y) != g_current_Player_nr);
    }
    // Put back before the highlights are rebuilt, or they would be worked out for the last unit
    // searched.
    map.m_selected_unit_cell = kept;
    // The searches also overwrote the highlighted targets. With a tap in progress they are rebuilt
    // for the selected province; otherwise the highlighting is cleared.
    if (g_GS_Changes.m_tap_state != 0)
        map.f_update_Country_hightlited_tile(map.m_selected_province.m_id, true, true, true, true);
    else
        g_GS_Changes.f_clean_selection(false, true, true);
}

// The cheapest soldier the current player may have whose attack beats the protection; 0 when none.
int cheapest_soldier_beating(int protection)
{
    CGame_Step_Changes& gsc = g_GS_Changes;
    // 0 doubles as "none yet" here and as "no soldier will do" for the caller.
    int best = 0;
    for (int type : kSoldier_types) {
        const uint8_t t = uint8_t(type);
        // The attack must be strictly greater: against a protection of 2, a soldier with attack 2
        // is passed over and one with attack 3 qualifies.
        if (!gsc.f_can_current_player_build_it(t) || gsc.f_get_unit_attack_value(t) <= protection)
            continue;
        if (best == 0 || gsc.f_get_unit_price___on_map(0, t) < gsc.f_get_unit_price___on_map(0, uint8_t(best)))
            best = type;
    }
    return best;
}

// Kinds 4 and 5: a province that can afford the cheapest soldier beating a bordering tile; kind 5
// when that tile holds an object other than creep or is protected, kind 4 otherwise.
void search_kinds_4_5(CGame_Step_Full& step, uint16_t selected, bool found[2])
{
    CGame_Step_Changes& gsc = g_GS_Changes;
    if (!gpGI)
        return;
    const int cheapest_price = gpGI->m_cheapest_soldier_price;
    const int cheapest_change = gpGI->m_cheapest_soldier_money_change;
    for_each_worked_province(step, selected, [&](uint16_t, const CCountries_List_E& province) {
        // A quick way out: a province that cannot pay for the cheapest soldier of all is dropped
        // before its border is walked.
        if (!may_create_units(province) || !province_can_pay(province, cheapest_price, cheapest_change))
            return;
        for (const CBPT& tile : province.m_border) {
            const int protection = protection_of(tile.x, tile.y);
            const int type = cheapest_soldier_beating(protection);
            if (type == 0)
                continue;
            const uint8_t t = uint8_t(type);
            // The soldier that beats this tile may cost more than the cheapest one tested above,
            // so the province's means are checked again for its type.
            if (!province_can_pay(province, gsc.f_get_unit_price___on_map(0, t), gsc.f_get_unit_support_on_map(0, t)))
                continue;
            const int unit = step.m_step.m_map_units.f_at(tile.x, tile.y);
            // An empty or creep tile with protection 0 counts for kind 4; the same tile with
            // protection 1 counts for kind 5. One province can set both.
            const bool guarded = (unit != EM::e_empty && !is_creep(unit)) || protection > 0;
            found[guarded ? 1 : 0] = true;
        }
    });
}

// A snapshot value still 0 takes what the player's provinces know: a 2 wins, else the first known value.
void fill_from_provinces(CGame_Step_Full& step)
{
    std::vector<int>& values = step.m_auto_move_values;
    for (int kind = 1; kind <= kAuto_kinds_Q; ++kind) {
        // Known values stay as they are; only the unknown ones are asked of the provinces.
        if (values[kind] != AM::e_none)
            continue;
        for_each_worked_province(step, 0, [&](uint16_t, const CCountries_List_E& province) {
            // Six entries let a kind from 1 to 5 be the index directly, with entry 0 unused. A
            // vector of another size is not read.
            if (province.m_auto_move_values.size() != 6 || !may_create_units(province))
                return;
            const int v = province.m_auto_move_values[kind];
            // Provinces reporting nothing, something and out of time, in that order, take the
            // value from none to nothing, then to something, where it stays.
            if (v == AM::e_something || values[kind] == AM::e_none)
                values[kind] = values[kind] == AM::e_something ? int(AM::e_something) : v;
        });
    }
}

// Works out the group of `kind` (kind 1 alone, 2 with 3, 4 with 5); the values of 4 and 5 never go down.
void work_out(CGame_Step_Full& step, uint16_t selected, std::vector<int>& values, int kind, int64_t start_ms)
{
    // With no province selected, gf_refresh_auto_move_buttons passes the step's own vector as
    // `values`, the very one filled here. A value learned from the provinces therefore ends the
    // work at the next check, without a search.
    if (selected == 0)
        fill_from_provinces(step);
    if (values[kind] != AM::e_none)
        return;
    if (kind == 1) {
        values[1] = search_result(auto_move_kind_1_has_work(step, selected), start_ms);
        return;
    }
    bool found[2] = {false, false};
    // Asking for either kind of a pair works out both: kind 5 gives first = 4, and found[1] then
    // belongs to kind 5.
    const int first = kind <= 3 ? 2 : 4;
    if (first == 2) {
        search_kinds_2_3(step, selected, found, start_ms);
        for (int i = 0; i < 2; ++i)
            values[first + i] = search_result(found[i], start_ms);
        return;
    }
    search_kinds_4_5(step, selected, found);
    // The maximum relies on the order of the enumerators. It matters when one kind of the pair was
    // known already and the other one was asked for.
    for (int i = 0; i < 2; ++i)
        values[first + i] = std::max(values[first + i], search_result(found[i], start_ms));
}

// The five buttons: offered while a local human plays with the setting on; landscape shows every
// kind with something possibly to do, portrait only the first.
void show_auto_move_buttons(const std::vector<int>* values, bool landscape)
{
    CGameScreen_Play& bar = g_G_Screen_Play;
    const CSelected_province& selected = g_map_marks.m_selected_province;
    const bool setting_on = bar.m_visual_settings.m_bl_show_auto_move_b != 0;
    const bool offered = values && gf_current_player_is_local_human() && setting_on && g_GS_Changes.m_bl_game_running;
    int first_open = 0;
    // Stays 0 without values or when every kind has nothing to do; no kind equals 0, so portrait
    // then shows no button. Values of nothing, nothing, none give 3.
    for (int kind = 1; values && kind <= kAuto_kinds_Q && first_open == 0; ++kind)
        if ((*values)[kind] != AM::e_nothing)
            first_open = kind;
    // m_companion holds the id of the previous refresh, so textures are set only after the
    // selection changed. The caller must update it after this function, not before.
    const bool new_pictures = selected.m_id != selected.m_companion;
    const uint8_t busy_opacity = bar.m_button_theme == 0 ? kAuto_opacity_plain : kAuto_opacity_coloured;
    for (int kind = 1; kind <= kAuto_kinds_Q; ++kind) {
        const int value = values ? (*values)[kind] : 0;
        const bool shown = offered && value != AM::e_nothing && (landscape || kind == first_open);
        const int index = P::e_auto_move_1 + kind - 1;
        const std::shared_ptr<vx::Button>& button = bar.m_buttons[index];
        const std::shared_ptr<vx::Sprite>& icon = bar.m_icons[index];
        if (icon && new_pictures) {
            char name[64];
            // The letter tells whether a province is selected: kind 3 with one selected gives
            // "png/btn/units_auto_move_all_btn_s_3.png", without one the letter is u.
            std::snprintf(name, sizeof name, "png/btn/units_auto_move_all_btn_%c_%d.png", selected.m_id != 0 ? 's' : 'u',
                          kind);
            icon->set_texture(std::string(name));
        }
        // Only a kind known to have work gets the stronger opacity; unknown and out-of-time kinds
        // are shown idle.
        const uint8_t opacity = value == AM::e_something ? busy_opacity : kAuto_opacity_idle;
        for (vx::Node* node : {static_cast<vx::Node*>(button.get()), static_cast<vx::Node*>(icon.get())}) {
            if (!node)
                continue;
            node->set_visible(shown);
            node->set_opacity(opacity);
        }
        // The state is recorded for hidden buttons too, and a switched-off setting overrides
        // whatever was worked out.
        bar.m_auto_move_buttons_state[kind] = setting_on ? Auto_value(value) : AM::e_switched_off;
        // A visible button whose value is still unknown asks for another refresh. This is how
        // landscape gets through its kinds, one group per call, instead of searching them all at
        // once.
        if (shown && value == AM::e_none)
            bar.m_bl_refresh_auto_move_button__asked = 1;
    }
}

} // namespace

void gf_refresh_auto_move_buttons()
{
    CGame_Step_Changes& c = g_GS_Changes;
    const int64_t start_ms = vx::engine_ms();
    CGameScreen_Play& bar = g_G_Screen_Play;
    CSelected_province& selected = g_map_marks.m_selected_province;
    const bool landscape = is_landscape();
    const CPlayer_Info* player = gpGI ? gpGI->f_player(g_current_Player_nr) : nullptr;
    CGame_Step_Full* step = c.f_current_step();
    const bool auto_move_running = gf_is_auto_move_kind(c.m_auto_move_kind_running);
    std::vector<int>* values = nullptr;
    // No values means no search and no visible button: this covers another kind of player, fewer
    // than two provinces, a running animation and a running automatic move.
    if (player && player->m_bl_human && step && step->m_countries_list.size() >= 2 && c.m_animation_mode == 0
        && !auto_move_running) {
        const auto found = step->m_countries_list.find(selected.m_id);
        // Points into the step's data, so the results written by work_out are kept there and the
        // next refresh finds them known.
        values = found != step->m_countries_list.end() ? &found->second.m_auto_move_values : &step->m_auto_move_values;
        if (values->size() != 6)
            values = nullptr;
    }
    // Landscape works out every kind in turn; portrait only the kind its one button offers.
    int first_to_offer = 0;
    if (values) {
        // With values nothing, out of time, none, landscape picks kind 3, the first unknown one,
        // while portrait picks kind 2, the first not ruled out.
        for (int kind = 1; kind <= kAuto_kinds_Q && first_to_offer == 0; ++kind)
            if (landscape ? (*values)[kind] == AM::e_none : (*values)[kind] != AM::e_nothing)
                first_to_offer = kind;
        // Only an unknown value starts a search. A portrait kind that ran out of time is therefore
        // offered as it is and not searched again here.
        if (first_to_offer != 0 && (*values)[first_to_offer] == AM::e_none)
            work_out(*step, step->m_countries_list.count(selected.m_id) ? selected.m_id : 0, *values, first_to_offer,
                     start_ms);
    }
    show_auto_move_buttons(values, landscape);
    // Closes the refresh: from now on the pictures count as made for this selection.
    selected.m_companion = selected.m_id;
    bar.m_bl_auto_move_landscape = landscape;
}
