// Received turns and new-game maps taken into a running game: the input is up to three stories
// (split at zero bytes, which no story holds) gathered by the dispatcher and then taken; its
// first byte chooses a running game or the wait for the new game's map. Whatever the bytes,
// nothing crashes; a refused take leaves the history, the map statics and the moves as they were,
// and a taken one leaves a map the grid holds and a current player the game has a record of.
#include "fuzz_program.h"
#include "online/nmpe2.h"
#include "online/story_wrapper.h"
#include "tests/support/game_reset.h"
#include "tests/support/generated_game.h"

#include <cstdint>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Saved_game {
    std::vector<CGame_Step_Full> history;
    std::vector<int> statics;
    int turn = 0, player = 0, level = 0;
};

std::vector<int> statics_now()
{
    std::vector<int> v;
    for (int* field : {&CMap::m_w, &CMap::m_h, &CMap::m_max_1w, &CMap::m_max_1h, &CMap::m_usable_w, &CMap::m_usable_h,
                       &CMap::m_x_shift, &CMap::m_land_tiles_Q})
        v.push_back(*field);
    v.push_back(CMap::m_creep_type);
    return v;
}

// A generated game of two humans, the first the peer's, made once; every input starts from it.
const Saved_game& the_game()
{
    static const Saved_game saved = [] {
        fuzz::program_started_now();
        vxt::gf_start_generated_game({0, 0}, 30001, 1, [] { gpGI->m_players[0].m_bl_local = false; });
        Saved_game s;
        s.history = g_GS_Changes.m_steps_history;
        s.statics = statics_now();
        s.turn = gpGI->m_p_GSA_archive[0]->m_turn_nr;
        s.player = g_current_Player_nr;
        s.level = g_level_nr;
        return s;
    }();
    return saved;
}

void restore(const Saved_game& s)
{
    g_GS_Changes.m_steps_history = s.history;
    g_GS_Changes.m_moves_list.clear();
    g_change_nr_previou = g_change_nr_current_A = 0;
    int* fields[] = {&CMap::m_w, &CMap::m_h, &CMap::m_max_1w, &CMap::m_max_1h, &CMap::m_usable_w, &CMap::m_usable_h,
                     &CMap::m_x_shift, &CMap::m_land_tiles_Q};
    for (std::size_t i = 0; i < std::size(fields); ++i)
        *fields[i] = s.statics[i];
    CMap::m_creep_type = uint8_t(s.statics.back());
    gpGI->m_p_GSA_archive[0]->m_turn_nr = s.turn;
    g_current_Player_nr = s.player;
    g_level_nr = s.level;
}

bool same_layer(const CMap& a, const CMap& b) { return std::memcmp(a.m_cells, b.m_cells, sizeof a.m_cells) == 0; }

bool layers_as_saved(const Saved_game& s)
{
    const auto& h = g_GS_Changes.m_steps_history;
    if (h.size() != s.history.size())
        return false;
    for (std::size_t i = 0; i < h.size(); ++i)
        if (!same_layer(h[i].m_step.m_map_color, s.history[i].m_step.m_map_color) ||
            !same_layer(h[i].m_step.m_map_units, s.history[i].m_step.m_map_units))
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const Saved_game& saved = the_game();
    restore(saved);
    static NMPE2 c;
    c.m_seats.assign(3, CPI2());
    c.m_seats[1].m_bl_active = c.m_seats[2].m_bl_active = 1;
    c.m_my_seat = 2;
    g_p_nmpe_2 = &c;
    g__SW.f_reset_data__all(true);
    g__SW.m_bl_online_game = 1;
    const bool new_game_map = size > 0 && data[0] % 2 == 1;
    g_Scene_now = new_game_map ? 14 : 4;

    const std::string input(reinterpret_cast<const char*>(data), size);
    std::size_t from = size > 0 ? 1 : 0;
    for (int story = 0; story < 3 && from < input.size(); ++story) {
        const std::size_t end = std::min(input.find('\0', from), input.size());
        g__SW.f_get_story_data___make_call(1, input.substr(from, end - from));
        from = end + 1;
    }
    g__SW.m_recv_apply = g__SW.m_recv_done;
    const bool refused = new_game_map ? g__SW.f___b__game_data__Map_01___take(0) : g__SW.f___b__game_data__take();
    if (refused && (!layers_as_saved(saved) || statics_now() != saved.statics || !g_GS_Changes.m_moves_list.empty()))
        std::abort();
    const bool map_held = CMap::m_w >= 1 && CMap::m_w <= CMap::k_columns && CMap::m_h >= 1 && CMap::m_h <= CMap::k_rows;
    const bool player_held = g_current_Player_nr >= 1 && g_current_Player_nr <= int(gpGI->m_players.size());
    const std::size_t entries = g_GS_Changes.m_steps_history.size();
    if (!refused && (!map_held || !player_held || entries < 1 || entries > 2))
        std::abort();
    g_p_nmpe_2 = nullptr;
    return 0;
}
