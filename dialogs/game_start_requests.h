#pragma once
// The main scene as the set-up dialogs see it: the game starts they ask for, and the games
// started and won per game type that the new game dialog weighs. The main scene hooks itself in
// when it is made; before that there is none.
#include <array>

class CGame_start_requests
{
public:
    // A new game asked by a set-up dialog: `row` 1 the new game dialog, 2 the rules, 3 the players
    // order, 4 the allies.
    virtual void gf_start_new_game_pressed(int row, bool straight_to_map_creation) = 0;
    virtual void create_gpGI(bool keep) = 0;
    virtual void f_NG_create_g_C_player_name_hardness_v() = 0;

    // Games started and won of the game types 0..4.
    std::array<int, 5> m_games_started{};
    std::array<int, 5> m_games_won{};

protected:
    ~CGame_start_requests() = default;
};

// The main scene; null before it exists.
extern CGame_start_requests* (*g_p_game_start_requests)();
CGame_start_requests* gf_game_start_requests();
