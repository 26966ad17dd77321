/*
 * Starts a game from a kept start position, a saved game or a freshly generated map. The old
 * archive and controller are emptied first, then the generator is seeded and the playable size
 * chosen, and only then is the start loaded or generated. Once the start stands, the game step is
 * created and the map orientation follows from the playable area and the window. The current
 * player number is held in three places, which the kept and generated starts bring into line.
 */
#include "core/game_start.h"

#include "common/app_globals.h"
#include "common/hooks.h"
#include "common/random_functions.h"
#include "core/game_info.h"
#include "core/game_rules.h"
#include "core/game_step.h"
#include "core/game_step_changes.h"
#include "core/load_save_wrapper.h"
#include "core/map.h"
#include "core/map_view.h"
#include "core/online_game.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

int g_e_create_load___Map_need_for_val = 0;
int g_level_nr = 0;
int g_map_size_scale = 1;
int g_bl_no_owner_tiles_alllowed = 1;
CNew_game_dialog_choices g_new_game_dialog_choices;

namespace {
constexpr int k_max_side = 80;
constexpr float k_row_distance = 0.857f;

// The product is taken in 64 bits so a large scale cannot overflow before the cap. Scale 2 gives
// 30 x 20 tiles; scale 6 gives 90 x 60, held at 80 x 60.
int playable_side(int tiles_per_step, int dialog_side)
{
    const long long side = g_new_game_dialog_choices.m_bl_shown ? dialog_side : (long long)tiles_per_step * g_map_size_scale;
    return int(std::min<long long>(k_max_side, side));
}

// The classic rules leave out towers of the tower search but "tower2" and creep rewards.
void take_classic_rules_choice(CGame_Info& info, bool classic)
{
    // The unit table is not refilled here; the rules variant follows this flag at the next fill.
    g_Game_Rules__current.m_bl_classic_rules = classic ? 1 : 0;
    info.m_bl_rule_flag_2 = info.m_bl_rule_flag_3 = !classic;
}

// The draw made right after seeding whose value is not used: its bounds depend on the level.
void discarded_level_draw(int level_nr)
{
    // Level 100 draws between 5 and 98. The draw stays because it uses up a step of the generator,
    // and dropping it would shift the draws after it.
    rand_from_to_included(level_nr < 240 ? level_nr / 20 : 12, level_nr < 98 ? level_nr : 98);
}

void empty_controller()
{
    // This leaves the history empty, so there is no current snapshot until entries are added
    // again.
    g_GS_Changes.clean();
    g_GS_Changes.m_auto_move_kind_asked = 0;
    g_GS_Changes.m_auto_move_kind_running = 6;
    g_GS_Changes.m_animation_mode = 0;
}

void take_generated_start()
{
    g__LS.m_trans_provinces_money.clear();
    g_current_Player_nr = 1;
    g_p_GSS_start->m_current_player = 1;
    g__LS.m_current_player_loaded = 1;
}
} // namespace

int gf_random_level_nr(int draw)
{
    // Added in 64 bits, since a draw above 2,147,453,646 would overflow an int.
    return int(std::min<long long>((long long)draw + 30001, INT_MAX));
}

bool gf_tiles_vertically_straight(int usable_w, int usable_h, int window_w, int window_h)
{
    if (usable_w == usable_h || window_w == window_h)
        return false;
    // With squares ruled out, each comparison names the longer side. A 30 x 20 area in a 1080 x
    // 1920 window gives true, in a 1920 x 1080 window false.
    return (usable_w > usable_h) != (window_w > window_h);
}

// A false result does not restore the former game: its controller history is already gone, and the
// playable size and level number may have changed. Level 0 neither seeds the generator nor sets a
// size.
bool CGame_Info::create_campaign_game(int level_nr, bool keep_start, const std::string& file_name, bool server_map)
{
    f_clean__m_p_GSA_archive_();
    empty_controller();
    if (g_new_game_dialog_choices.m_bl_shown)
        take_classic_rules_choice(*this, g_new_game_dialog_choices.m_bl_classic_rules);
    if (level_nr != 0)
        std::srand(unsigned(level_nr));
    discarded_level_draw(level_nr);
    if (level_nr != 0 && !keep_start) {
        CMap::m_usable_w = playable_side(15, g_new_game_dialog_choices.m_map_w + 1);
        CMap::m_usable_h = playable_side(10, g_new_game_dialog_choices.m_map_h);
        g_level_nr = level_nr;
    }
    // Checked before the branches below, which write through this pointer.
    if (!g_p_GSS_start)
        return false;
    gf_online_turn().m_received_province_money.clear();
    g__LS.m_bl_just_loaded = 0;
    g__LS.m_bl_skip_next_autosave = 0;
    if (keep_start) {
        g_current_Player_nr = g__LS.m_current_player_loaded;
        g_p_GSS_start->m_current_player = g__LS.m_current_player_loaded;
        g__LS.m_bl_just_loaded = 1;
    } else {
        if (m_players_Q != 0)
            create_campaign_game__update_data__before_load();
        // The name only selects loading and is not handed to the loader. With no name and level 0,
        // the start position is used as it stands.
        if (!file_name.empty()) {
            if (!g__LS.f___load___current_game(server_map))
                return false;
        } else if (level_nr != 0) {
            C_load_save_wrapper::f_forget_playing_library_map();
            take_generated_start();
            if (g_new_game_dialog_choices.m_bl_shown)
                g_bl_no_owner_tiles_alllowed = g_new_game_dialog_choices.m_bl_one_province ? 0 : 1;
            if (!g_p_GSS_start->m_map_color.f_map_create_2(g_bl_no_owner_tiles_alllowed != 0))
                return false;
        }
    }
    create_campaign_game__update_data___after_load();
    create_Game_Step();
    // Must be set before the next call, which reads it.
    CMap::m_bl_tiles_vertically_straight =
        gf_tiles_vertically_straight(CMap::m_usable_w, CMap::m_usable_h, g_window_w_px, g_window_h_px);
    f_may_change_map_shown_orientation();
    gf_if_hooked(g_map_view.m_reset_zoom);
    return true;
}

void CGame_Info::f_may_change_map_shown_orientation()
{
    const auto show = g_map_view.m_show_map_area;
    if (!show)
        return;
    const float columns = float(CMap::m_w - CMap::m_x_shift);
    const float rows = float(CMap::m_h - 1) * k_row_distance;
    // The two cases swap the axes. With 30 columns and 20 map rows, rows is 19 * 0.857 = 16.283:
    // straight tiles pass (0, -0.5, 16.283, 29.5), the others (-0.5, 0, 28.5, 16.283).
    if (CMap::m_bl_tiles_vertically_straight)
        show(0, -0.5f, rows, columns - 0.5f);
    else
        show(-0.5f, 0, columns - 1.5f, rows);
}
