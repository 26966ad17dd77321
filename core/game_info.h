#pragma once
// The record of one game set-up: players, the archive of its games and values derived from the rules.
#include "core/player_info.h"

#include <cstdint>
#include <string>
#include <vector>

class CGame_Step_Short;

class CGame_Info
{
public:
    CGame_Info();
    ~CGame_Info();
    CGame_Info(const CGame_Info&) = delete;
    CGame_Info& operator=(const CGame_Info&) = delete;

    // Deletes the start position, cleans the controller, the archive and the player list.
    void delete_old_game_info();
    void f_clean__m_p_GSA_archive_();
    void create_campaign_game__update_data__before_load();
    void create_campaign_game__update_data___after_load();
    // Appends an archive entry for the game that is starting; false when there is nothing to copy from.
    bool create_Game_Step();
    // Makes the current set-up a game ready for its first turn (game_start.cpp): the start position
    // comes from the game file (a non-empty file_name), the generator (a level number) or stays as
    // it is (keep_start). False when there is no start position or its source fails.
    bool create_campaign_game(int level_nr, bool keep_start, const std::string& file_name, bool server_map);
    // Fits the view scroller to the map, when there is one.
    void f_may_change_map_shown_orientation();

    // Rebuilds the editor's players order and returns the number of players in the game.
    int f_refresh_edit_players_order__ret_Players_q_with_provinces(bool reset);

    // Names every player in the game "Human-n" or "Bot-n", numbering humans and bots apart;
    // in the map editor in the editor's players order.
    void f_refresh_all_players_name();

    // Player n (1-based) or null when the list holds no such player.
    CPlayer_Info* f_player(int n);
    const CPlayer_Info* f_player(int n) const;
    // Bot level of player n, 0 when there is no such player or its level lies outside 0..5.
    int f_bot_level(int n) const;

    std::vector<CGame_Step_Short*> m_p_GSA_archive;
    int m_players_Q = 2;
    std::vector<CPlayer_Info> m_players;
    std::vector<uint8_t> m_soldier_types;
    int m_cheapest_soldier_price = 0;
    int m_cheapest_soldier_money_change = 0;
    int m_soldier_lookahead_turns = 5;
    int m_best_tower_type = 0;
    int m_best_tower_defence = 0;
    int m_cheapest_tower_type = 0;
    int m_cheapest_tower_price = 0;
    int m_cheapest_tower_money_change = 0;
    int m_tower_lookahead_turns = 200;
    int m_max_attack = 0;
    int m_max_defence = 0;
    int m_max_move_distance = 0;
    int m_max_protect_radius = 0;
    bool m_bl_rule_flag_1 = true;
    bool m_bl_rule_flag_2 = true; // when clear only "tower2" counts in the tower search
    bool m_bl_rule_flag_3 = true; // when clear destroying a creep gives no reward
    int m_farm_limit = 200;
    int m_game_type = 0;
    int m_view_period_ms = 8000;
    int m_view_phase_ms = 4000;
    int m_view_second_period_ms = 16000;
    int m_bot_level_setting = 1; // 0: a random level 1 to 4 for each bot

private:
    void f_scan_unit_types();
};

extern CGame_Info* gpGI;
extern int g_current_Player_nr;   // owner code of the player whose turn it is
extern int g_current_archive_nr;  // index of the current game in the archive

// Whether player n (an owner code) is a human playing on this device; false without a game.
bool gf_is_local_human(int player);
// Whether the player whose turn it is is a human playing on this device.
bool gf_current_player_is_local_human();
