/*
 * Lets players be grouped into alliances, with one row per player, arrows that move a player to
 * another alliance, and two rule check boxes. The alliance numbers live in gpGI; m_allies_rows
 * lists the players in screen order, and m_value_need_a holds the same state as a plain row of
 * numbers. An arrow press changes gpGI through move_player, refills the number row from it, then
 * updates widgets and layout. After alliances change, m_allies_rows has to be rebuilt, because
 * screen rows are translated into players through it. In the other direction, the number row can
 * overrule the widgets and set the alliances in gpGI.
 */
#include "dialogs/allies_dialog.h"

#include "common/screens.h"
#include "core/game_info.h"
#include "core/game_rules.h"
#include "core/game_step_changes.h"
#include "core/map_edit_wrapper.h"
#include "dialogs/game_start_requests.h"
#include "dialogs/new_game_dialog.h"
#include "dialogs/row_caption.h"
#include "dialogs/setup_dialog_common.h"
#include "localisation/cle.h"
#include "platform/engine/director.h"

#include <algorithm>
#include <cstdlib>
#include <set>

namespace {

constexpr int kTitle = 207;
constexpr int kFirst_row = 473;
constexpr int kAttack_ally = 208, kGift_ally = 209;
// Row r has its up arrow at 480 + r and its down arrow at 488 + r, with room for eight rows: 483
// and 491 both belong to row 3.
constexpr int kFirst_up = 481, kLast_up = 488, kFirst_down = 489, kLast_down = 496;
constexpr int kOk = 172, kCancel = 179, kBack = 186;
constexpr int kUnknown_value = 127;
constexpr int kName_characters = 20;

bool in_editor() { return g__ME.m_bl_in_editor != 0; }

CPlayer_Info* player_nr(int n) { return gpGI ? gpGI->f_player(n) : nullptr; }

void renumber() { g_GS_Changes.f_fix_players_allies_nr__in_edit_mode(); }

// The values row holds the alliance of each of the dialog's players in ascending player number,
// whatever the rows' order (which follows the alliances), so a row means the same grouping on
// every device. The player of value k (1-based), 0 for none.
int player_of_value(const std::vector<int>& rows, std::size_t k)
{
    // With rows {3, 1, 2} the first screen row shows player 3, yet value 1 belongs to player 1.
    std::vector<int> players = rows;
    std::sort(players.begin(), players.end());
    return k >= 1 && k <= players.size() ? players[k - 1] : 0;
}

// The value that holds the alliance of player `player`, 0 for none.
std::size_t value_of_player(const std::vector<int>& rows, int player)
{
    std::vector<int> players = rows;
    std::sort(players.begin(), players.end());
    const auto found = std::find(players.begin(), players.end(), player);
    return found == players.end() ? 0 : std::size_t(found - players.begin()) + 1;
}

} // namespace

int C_Start_new_game__Panel__allies::f_players_count()
{
    m_n = gf_setup_players_count();
    return m_n;
}

int C_Start_new_game__Panel__allies::f_get_allies_q()
{
    if (!gpGI)
        return 0;
    std::set<int> alliances;
    for (const CPlayer_Info& player : gpGI->m_players)
        if (player.m_bl_in_game && player.m_ally_nr >= 1 && player.m_ally_nr <= 8)
            alliances.insert(player.m_ally_nr);
    return int(alliances.size());
}

// Packs the allies' numbers into decimal digits in ascending order, so equal groups give equal
// codes: allies 1 and 5 give 15. Numbers stop at 8, which keeps one digit each. The result is 0
// for a player without allies, and move_player compares codes to see whether a step changed the
// group.
int C_Start_new_game__Panel__allies::f_get_my_ally_ids_except_me(int b)
{
    const CPlayer_Info* me = b > 0 ? player_nr(b) : nullptr;
    if (!me || me->m_ally_nr == 0)
        return 0;
    int code = 0;
    for (std::size_t i = 0; i < gpGI->m_players.size(); ++i) {
        const int number = int(i) + 1;
        const CPlayer_Info& other = gpGI->m_players[i];
        if (number != b && number <= 8 && other.m_bl_in_game && other.m_ally_nr == me->m_ally_nr)
            code = code * 10 + number;
    }
    return code;
}

// Rows are grouped by ascending alliance and follow m_players_order inside a group. On a screen
// number other than 21 the list stays empty, and f_player_of_row then answers 0.
void C_Start_new_game__Panel__allies::f_update___m_allies_q()
{
    m_allies_rows.clear();
    if (gpGI && m_screen_nr == 21) {
        for (int a = 1; a <= 8; ++a) {
            for (int j = 1; j <= 8; ++j) {
                const int e = g__ME.m_players_order[j];
                const CPlayer_Info* player = e > 0 ? player_nr(e) : nullptr;
                if (player && player->m_bl_in_game && player->m_ally_nr == a)
                    m_allies_rows.push_back(e);
            }
        }
    }
    m_allies_q = f_get_allies_q();
}

void C_Start_new_game__Panel__allies::f_refresh_arrow_buttons_enable()
{
    for (std::size_t row = 1; row <= std::size_t(m_n); ++row) {
        const int player = f_player_of_row(row);
        // With two alliances left, a player who stands alone could only join the other one, which
        // would put everyone in a single alliance, so the arrows are dimmed. A player with allies
        // can still leave them.
        const bool usable = f_get_my_ally_ids_except_me(player) != 0 || m_allies_q > 2;
        for (int id : {480 + int(row), 488 + int(row)}) {
            if (const auto arrow = f_own_widget(id)) {
                arrow->set_enabled(usable);
                arrow->set_bright(usable);
                arrow->set_opacity(usable ? 255 : 50);
            }
        }
    }
}

int C_Start_new_game__Panel__allies::f_player_of_row(std::size_t row) const
{
    return is_player_row(row) && row - 1 < m_allies_rows.size() ? m_allies_rows[row - 1] : 0;
}

void C_Start_new_game__Panel__allies::f_init(int screen_nr)
{
    m_allies_q = 0;
    // Outside the editor every call puts each player into an alliance of its own, discarding
    // earlier groupings, even if the widgets already exist.
    if (!in_editor() && gpGI)
        for (std::size_t i = 0; i < gpGI->m_players.size(); ++i)
            gpGI->m_players[i].m_ally_nr = int(i) + 1;
    if (!m_root_node) {
        const bool editor_map = in_editor() && gpGI;
        m_image_background = editor_map ? "png/dialogs/empty_2.png" : "png/dialogs/bg/bg__5.png";
        if (editor_map) {
            gpGI->f_refresh_edit_players_order__ret_Players_q_with_provinces(false);
            renumber();
        }
        gf_set_setup_dialog_pictures(*this);
        m_title.clear();
        m_bl_button_columns = 1;
        m_bl_layout_labels = 1;
        const int n = f_players_count();
        // The order is a contract with m_value_need_a: title at 0, players at 1 to n, then the
        // attack and gift boxes at n + 1 and n + 2. With four players the boxes are rows 5 and 6.
        // The buttons follow behind these rows.
        m_widget_ids = {kTitle};
        m_row_kinds = {E_WIDGET_KIND::e_label};
        for (int k = 1; k <= n; ++k) {
            m_widget_ids.push_back(kFirst_row + k - 1);
            m_row_kinds.push_back(E_WIDGET_KIND::e_label);
        }
        m_widget_ids.insert(m_widget_ids.end(), {kAttack_ally, kGift_ally, kOk});
        m_row_kinds.insert(m_row_kinds.end(), {E_WIDGET_KIND::e_check_box, E_WIDGET_KIND::e_check_box,
                                               E_WIDGET_KIND::e_button});
        if (!in_editor()) {
            m_widget_ids.push_back(gf_online_set_up() ? kCancel : kBack);
            m_row_kinds.push_back(E_WIDGET_KIND::e_button);
        }
    }
    CmyNodeScrollScalePanel::f_init(screen_nr);
}

void C_Start_new_game__Panel__allies::f_on_ScreenSizeChanged()
{
    f_update___m_allies_q();
    CmyNodeScrollScalePanel::f_on_ScreenSizeChanged();
    gf_fit_setup_dialog_markers(*this);
}

void C_Start_new_game__Panel__allies::f_set_enable(bool enabled)
{
    CmyNodeScrollScalePanel::f_set_enable(enabled);
    if (enabled)
        f_refresh_arrow_buttons_enable();
}

// Needs m_n and m_allies_rows to be current and the number row to have its size already: entries
// beyond the row are dropped, and entries whose player is not found keep their old content.
void C_Start_new_game__Panel__allies::f_dialog_data__SET____m_value_need_a____from____game_data()
{
    if (!gpGI)
        return;
    const std::size_t n = std::size_t(m_n);
    if (!m_value_need_a.empty())
        m_value_need_a[0] = m_allies_q;
    for (std::size_t k = 1; k <= n && k < m_value_need_a.size(); ++k)
        if (const CPlayer_Info* player = player_nr(player_of_value(m_allies_rows, k)))
            m_value_need_a[k] = player->m_ally_nr;
    if (n + 1 < m_value_need_a.size())
        m_value_need_a[n + 1] = g_Game_Rules__current.m_switches[e_rule_attack_ally];
    if (n + 2 < m_value_need_a.size())
        m_value_need_a[n + 2] = g_Game_Rules__current.m_switches[e_rule_gift_to_ally];
}

void C_Start_new_game__Panel__allies::write_values_to_game()
{
    const std::size_t n = std::size_t(m_n);
    // A row shorter than n + 3 is refused as a whole, so no part of it reaches the game: with
    // three players, six values are needed.
    if (!gpGI || m_value_need_a.size() < n + 3)
        return;
    m_allies_q = m_value_need_a[0];
    for (std::size_t k = 1; k <= n; ++k)
        if (CPlayer_Info* player = player_nr(player_of_value(m_allies_rows, k)))
            player->m_ally_nr = m_value_need_a[k];
    g_Game_Rules__current.m_switches[e_rule_attack_ally] = m_value_need_a[n + 1] != 0;
    g_Game_Rules__current.m_switches[e_rule_gift_to_ally] = m_value_need_a[n + 2] != 0;
}

void C_Start_new_game__Panel__allies::f_dialog_data__SET__first_show()
{
    m_scroll_ratio_to_restore = 1;
    f_players_count();
    if (in_editor() && gpGI)
        gpGI->f_refresh_all_players_name();
    f_update___m_allies_q();
    m_value_need_a.assign(f_value_count(), kUnknown_value);
    m_difference_bits.assign(m_widget_ids.size(), false);
    f_dialog_data__SET____m_value_need_a____from____game_data();
    gf_show_setup_dialog(*this);
}

void C_Start_new_game__Panel__allies::f_dialog_data__SET()
{
    if (m_bl_data_busy)
        return;
    f_dialog_data__SET____m_value_need_a____from____game_data();
    f_dialog_data__get__check_limitations__and__set__wrapper(false, m_bl_values_rule, false);
}

// Synchronises the widgets, the number row and the game. With authoritative set, the number row
// rules: the widgets are not read into it, and m_bl_values_rule passes that choice on to later
// f_dialog_data__SET calls. Otherwise the shown values go into the row if m_bl_enabled_asked is
// set. With apply set, the work ends after the reading pass, and neither game nor widgets are
// changed. The result is true only for an authoritative call with mark that finds a difference.
bool C_Start_new_game__Panel__allies::f_dialog_data__get__check_limitations__and__set__wrapper(bool apply,
                                                                                            bool authoritative,
                                                                                            bool mark)
{
    m_bl_data_busy = 1;
    if (authoritative)
        m_bl_values_rule = 1;
    if (m_bl_enabled_asked) {
        f_players_count();
        if (apply)
            m_value_need_a.clear();
        m_value_need_a.resize(f_value_count(), 0);
    }
    if (m_difference_bits.size() < m_widget_ids.size())
        m_difference_bits.resize(m_widget_ids.size(), false);
    const std::size_t rows = m_widget_ids.size();
    // What each row showed: -1 for not read, -2 for an authoritative call. Neither equals a box
    // value of 0 or 1, so in those cases the box is set again below; a box read as 1 and wanted as
    // 1 is left alone.
    std::vector<int> read(rows, -1);
    bool differs = false;
    for (std::size_t row = 0; gpGI && row < rows && row < m_value_need_a.size(); ++row) {
        if (!f_row_widget(row))
            continue;
        const auto box = row < m_check_boxes.size() ? m_check_boxes[row] : nullptr;
        const CPlayer_Info* player = is_player_row(row) ? player_nr(f_player_of_row(row)) : nullptr;
        if (!box && !player)
            continue;
        // A player's value sits by ascending player number and a box's value by its row, while the
        // difference bit belongs to the screen row. With rows {3, 1, 2}, row 1 compares player 3
        // with entry 3 and marks bit 1.
        const std::size_t index = player ? value_of_player(m_allies_rows, f_player_of_row(row)) : row;
        if (index == 0 || index >= m_value_need_a.size())
            continue;
        const int value = box ? (box->selected() ? 1 : 0) : player->m_ally_nr;
        if (authoritative) {
            if (mark) {
                m_difference_bits[row] = value != m_value_need_a[index];
                differs = differs || m_difference_bits[row];
            }
            read[row] = -2;
        } else {
            if (m_bl_enabled_asked)
                m_value_need_a[index] = value;
            read[row] = value;
        }
    }
    if (!apply && !authoritative)
        write_values_to_game();
    if (!apply) {
        m_recheck_asked = 0;
        const int list_size = gpGI ? int(gpGI->m_players.size()) : 0;
        for (std::size_t row = 0; row < rows && row < m_value_need_a.size(); ++row) {
            const int value = m_value_need_a[row];
            if (CPlayer_Info* player = is_player_row(row) ? player_nr(f_player_of_row(row)) : nullptr) {
                const std::size_t index = value_of_player(m_allies_rows, f_player_of_row(row));
                const int alliance = index >= 1 && index < m_value_need_a.size() ? m_value_need_a[index] : 0;
                // Numbers outside 1 to list_size are passed over. The rows stay as they are during
                // this loop and are rebuilt in f_dialog_data__update_text, because a rebuild here
                // would change which player a row means.
                if (alliance >= 1 && alliance <= list_size && player->m_ally_nr != alliance) {
                    player->m_ally_nr = alliance;
                    m_recheck_asked = 3;
                }
            } else if (row < m_check_boxes.size() && m_check_boxes[row] && read[row] != value) {
                m_check_boxes[row]->set_selected(value != 0);
                m_recheck_asked = 3;
            }
        }
        f_dialog_data__update_text();
    }
    m_bl_data_busy = 0;
    return differs;
}

void C_Start_new_game__Panel__allies::show_separators_and_tiles()
{
    const float u1 = m_unit;
    for (std::size_t row = 1; row <= std::size_t(m_n); ++row) {
        const auto caption = std::dynamic_pointer_cast<C_row_caption>(f_row_widget(row));
        const CPlayer_Info* player = player_nr(f_player_of_row(row));
        if (!caption || !player)
            continue;
        caption->set_text(mLE.getText(210, true, gf_first_characters(player->m_name, kName_characters),
                                      mLE.getText(131 + std::clamp(player->m_bot_level, 1, 4), false)));
        m_row_texts[row] = caption->label().text();
        show_colour_tile(f_player_of_row(row), caption->position(), 3 * u1);
        const CPlayer_Info* above = row >= 2 ? player_nr(f_player_of_row(row - 1)) : nullptr;
        // A separator is shown only where the alliance changes from one row to the next; the gap
        // between rows 2 and 3 uses marker 1.
        if (!above || above->m_ally_nr == player->m_ally_nr || row - 2 >= m_row_markers.size())
            continue;
        vx::Sprite& marker = *m_row_markers[row - 2];
        const auto upper = f_row_widget(row - 1);
        const float y = upper ? (upper->position().y + caption->position().y) / 2 : caption->position().y + 1.7f * u1;
        const vx::Size size = marker.content_size();
        if (size.width > 0 && size.height > 0) {
            marker.set_scale_x((m_usable_width - u1) / size.width);
            marker.set_scale_y(u1 / 4 / size.height);
        }
        marker.set_anchor({0.5f, 0.5f});
        marker.set_position(vx::director().window_size().width / 2, y);
        marker.set_visible(true);
    }
}

void C_Start_new_game__Panel__allies::enable_rule_boxes()
{
    // Somebody must have an ally and somebody an opponent: with four players the boxes are offered
    // for two or three alliances, but not for four (everyone alone) or one. Two players are never
    // enough. Disabling does not change the tick here.
    const bool offered = m_n != m_allies_q && m_n > 2 && m_allies_q > 1;
    for (int id : {kAttack_ally, kGift_ally}) {
        const int row = row_of(id);
        if (row < 0)
            continue;
        if (size_t(row) < m_check_boxes.size() && m_check_boxes[size_t(row)])
            m_check_boxes[size_t(row)]->set_enabled(offered);
        if (const auto caption = f_row_widget(size_t(row)))
            caption->set_opacity(offered ? 255 : 99);
    }
}

void C_Start_new_game__Panel__allies::f_dialog_data__update_text()
{
    // Tiles and separators are hidden first, since show_separators_and_tiles shows those it needs
    // and hides none; one from the former grouping would otherwise stay visible.
    for (const auto& tile : m_colour_tiles)
        if (tile)
            tile->set_visible(false);
    f_players_count();
    f_update___m_allies_q();
    for (const auto& marker : m_row_markers)
        marker->set_visible(false);
    show_separators_and_tiles();
    enable_rule_boxes();
    f_dialog_data__update_bubbles(false, false);
    f_refresh_arrow_buttons_enable();
}

bool C_Start_new_game__Panel__allies::f_received_row_is_sound(const std::vector<int>& values) const
{
    const int list_size = gpGI ? int(gpGI->m_players.size()) : 0;
    const std::size_t n = std::size_t(m_n);
    // Shape and ranges are checked before alliances_as_the_dialog_gives runs, since that method
    // reads up to entry n and puts the numbers into the game for a trial.
    if (values.size() != n + 3 || values[0] < 0 || values[0] > 8)
        return false;
    for (std::size_t k = 1; k <= n; ++k)
        if (values[k] < 1 || values[k] > list_size)
            return false;
    return (values[n + 1] == 0 || values[n + 1] == 1) && (values[n + 2] == 0 || values[n + 2] == 1) &&
           alliances_as_the_dialog_gives(values);
}

// Whether the dialog itself could show these alliances: at least two, numbered as the
// renumbering after every move leaves them (a single alliance of every player is never left
// standing). The game's alliances are kept.
bool C_Start_new_game__Panel__allies::alliances_as_the_dialog_gives(const std::vector<int>& values) const
{
    const std::size_t n = std::size_t(m_n);
    if (!gpGI || m_allies_rows.size() != n)
        return false;
    const std::set<int> distinct(values.begin() + 1, values.begin() + long(n) + 1);
    if (distinct.size() < 2)
        return false;
    // The trial uses the game's own records, as the renumbering works on them. The numbers of all
    // players are kept, including those without a row, and are put back whatever the outcome.
    std::vector<int> kept;
    for (const CPlayer_Info& player : gpGI->m_players)
        kept.push_back(player.m_ally_nr);
    for (std::size_t k = 1; k <= n; ++k)
        player_nr(player_of_value(m_allies_rows, k))->m_ally_nr = values[k];
    renumber();
    bool unchanged = true;
    for (std::size_t k = 1; k <= n; ++k)
        unchanged = unchanged && player_nr(player_of_value(m_allies_rows, k))->m_ally_nr == values[k];
    for (std::size_t i = 0; i < kept.size(); ++i)
        gpGI->m_players[i].m_ally_nr = kept[i];
    return unchanged;
}

// Steps the row's player through the alliances until its allies change and at least two
// alliances remain; the renumbering after every step keeps the numbers in their form.
void C_Start_new_game__Panel__allies::move_player(std::size_t row, int step)
{
    const int p = row < m_allies_rows.size() ? m_allies_rows[row] : 0;
    CPlayer_Info* me = player_nr(p);
    if (!me)
        return;
    const int list_size = int(gpGI->m_players.size());
    const int c = me->m_ally_nr;
    const int d = f_get_my_ally_ids_except_me(p);
    // Leaving first lets the others be renumbered without this player before the search for a new
    // alliance starts.
    me->m_ally_nr = 0;
    renumber();
    bool found = false;
    int e = c;
    // Every alliance is tried at most twice; without a state of two alliances the player stays.
    for (int tries = 0; tries < 2 * list_size + 2 && !found; ++tries) {
        e += step;
        if (e < 1)
            e = list_size;
        if (e > list_size)
            e = 1;
        const CPlayer_Info* named = player_nr(e);
        // A number counts as an alliance to join if the player of that number is in it; the moving
        // player's own number is tried as well.
        if (e != p && (!named || named->m_ally_nr != e))
            continue;
        me->m_ally_nr = e;
        renumber();
        // A step that gives back the former allies would look like no move, so the search goes on.
        // At the starting number c this test is skipped, so a full round can end there.
        if (e != c && f_get_my_ally_ids_except_me(p) == d)
            continue;
        if (f_get_allies_q() > 1) {
            found = true;
            break;
        }
        me->m_ally_nr = 0;
        renumber();
    }
    if (!found)
        me->m_ally_nr = c;
    renumber();
    f_update___m_allies_q();
    f_refresh_arrow_buttons_enable();
}

void C_Start_new_game__Panel__allies::menuButtonCallback__react(vx::Widget* sender)
{
    const int id = gf_setup_dialog_press(*this, sender, kFirst_up, kLast_down);
    if (id >= kFirst_up && id <= kLast_down) {
        if (!gpGI || gpGI->m_players.size() < 2)
            return;
        const bool up = id <= kLast_up;
        move_player(std::size_t(up ? id - kFirst_up : id - kFirst_down), up ? -1 : 1);
        // Done here as well as inside f_dialog_data__SET, which returns early while m_bl_data_busy
        // is set; the number row thus follows the move in either case.
        f_dialog_data__SET____m_value_need_a____from____game_data();
        if (!gf_online_room_ready())
            gpGI->f_refresh_all_players_name();
        f_dialog_data__SET();
        m_relayout_countdown = 2;
        f_on_ScreenSizeChanged();
    } else if (id == kBack) {
        g_Scene_now = kPlayers_order_screen;
    } else if (id == kCancel) {
        gf_leave_the_set_up();
    } else if (id == kOk) {
        // In the editor OK only returns to the map, as the moves are already in the players'
        // records; elsewhere it asks for the game to start.
        if (in_editor())
            g_Scene_now = kMap_screen;
        else if (CGame_start_requests* scene = gf_game_start_requests())
            scene->gf_start_new_game_pressed(4, false);
    }
}

void C_Start_new_game__Panel__allies::f_cancel_pressed() { gf_leave_the_set_up(); }
