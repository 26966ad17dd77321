#pragma once
// Whole games of bots, driven the way the program drives them: the game start of the shell, then
// the controller's per-frame tick with its time slices, hand-over and turn pass, under a counting
// engine clock. Header-only and free of GoogleTest, so the benchmarks and the win-rate table can
// use it too.
//
// The map is not drawn. The runner stands in for the map draw in two ways: each frame counts as
// one draw (the tick thinks only every ninth draw), and once a turn's moves have been handed over
// the runner starts their replay as the map's layer rebuild does. Waves last 0 ms (the speed
// setting is left at 0), so a replay ends at once with its losers check and turn pass.
#include "platform/engine/clock.h"
#include "tests/support/generated_game.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace vxt {

// An engine clock that moves by 1 ms every time it is read, besides the frames' own steps. A slice
// then lasts as many milliseconds as it read the clock, whatever the machine's speed: a budget that
// is checked after each unit of work is kept to within the reads of one unit.
class Counting_clock : public vx::Clock
{
public:
    std::int64_t engine_ms() const override { return m_now.fetch_add(1) + 1; }
    std::int64_t epoch_ms() const override { return 1'767'225'600'000 + m_now.load(); }
    void advance(std::int64_t ms) { m_now.fetch_add(ms); }
    std::int64_t peek() const { return m_now.load(); }

private:
    mutable std::atomic<std::int64_t> m_now{1000};
};

struct Bot_game_setup
{
    std::vector<int> levels; // bot level of players 1, 2, ...
    int level_nr = 30001;    // the generator's level number (its seed)
    int size_scale = 1;      // playable area 15 by 10 tiles times this, each side at most 80
};

struct Bot_game_result
{
    int winner = 0;             // the one player left with a capital; 0 while undecided
    int game_turns = 0;         // game turns started
    int player_turns = 0;       // bot turns handed over
    int slices = 0;             // bot slices run
    std::int64_t longest_slice_ms = 0;
    int commands = 0;           // applied commands
    bool turn_never_ended = false; // a bot turn outlasted the runner's frame limit
};

// What a local bot's command must leave true of the controller's history and records; the faults
// found, empty when none.
inline std::string gf_bot_command_invariant_faults(int records_before)
{
    std::string faults;
    const CGame_Step_Changes& c = g_GS_Changes;
    const int n = int(c.m_steps_history.size());
    if (n == 0)
        faults += "history empty; ";
    if (g_change_nr_current_A < 0 || g_change_nr_current_A >= n || g_change_nr_previou < 0 || g_change_nr_previou >= n)
        faults += "history index outside the history; ";
    if (c.m_bl_bot_thinking && (n != 2 || g_change_nr_current_A != 1))
        faults += "a thinking bot's command not on the second of two snapshots; ";
    if (g_change_nr_current_O != records_before + 1)
        faults += "record index did not advance by one; ";
    if (g_change_nr_current_O < 0 || g_change_nr_current_O >= int(c.m_cell_changes.size()))
        faults += "record index outside the records; ";
    return faults;
}

class Bot_game_runner
{
public:
    // Frames a single bot turn may take before the runner gives the game up.
    static constexpr int k_frames_per_turn_limit = 200000;
    static constexpr int k_frame_ms = 16;
    static constexpr int k_frames_per_slice = 9;

    Bot_game_runner()
    {
        vx::set_clock(&m_clock);
        s_running = this;
    }
    ~Bot_game_runner()
    {
        g_GS_Changes.m_on_command_applied = nullptr;
        gf_reset_drawn_map();
        s_running = nullptr;
        vx::set_clock(nullptr);
    }
    Bot_game_runner(const Bot_game_runner&) = delete;
    Bot_game_runner& operator=(const Bot_game_runner&) = delete;

    // Called after every applied command, with the record index from before it.
    std::function<void(int records_before)> m_after_command;
    // Called after every handed-over bot turn, before its replay and the pass.
    std::function<void()> m_after_turn;

    Counting_clock& clock() { return m_clock; }
    const Bot_game_result& result() const { return m_result; }

    // A fresh program state and a generated game of bots of the given levels, with its first turn
    // started as the shell starts it. False when the game could not be created.
    bool start(const Bot_game_setup& setup)
    {
        m_result = Bot_game_result();
        if (!gf_start_generated_game(setup.levels, setup.level_nr, setup.size_scale))
            return false;
        follow_the_game();
        return true;
    }

    // A fresh program state and the game file `name` (a local file's name, the automatic save's,
    // or with `library_map` a library map's key) loaded as the shell loads it, every player made a
    // bot that keeps its level, with its turn started. False when the file is refused.
    bool start_from_file(const std::string& name, bool library_map = false)
    {
        m_result = Bot_game_result();
        gf_begin_fresh_game();
        g__LS.m_s_file_name = name;
        if (!gpGI->create_campaign_game(0, false, name, library_map))
            return false;
        for (CPlayer_Info& player : gpGI->m_players)
            player.m_bl_human = false;
        if (!gf_start_first_turn())
            return false;
        follow_the_game();
        return true;
    }

    // Ticks the game until one player alone keeps a capital, the game stops, or game_turns_max
    // game turns have started.
    const Bot_game_result& play(int game_turns_max)
    {
        int frames_this_turn = 0;
        while (g_GS_Changes.m_bl_game_running && m_result.game_turns < game_turns_max) {
            const int player = g_current_Player_nr;
            const int turn = turn_nr();
            frame();
            if (g_current_Player_nr != player || turn_nr() != turn) {
                frames_this_turn = 0;
                m_result.game_turns = turn_nr() - m_turn_before;
            } else if (++frames_this_turn > k_frames_per_turn_limit) {
                m_result.turn_never_ended = true;
                break;
            }
        }
        m_result.winner = sole_capital_owner();
        return m_result;
    }

    // One frame: the clock's step, the draw count, the controller's tick, and the replay start that
    // the map's layer rebuild would make.
    void frame()
    {
        m_clock.advance(k_frame_ms);
        ++g_map_draws.m_count;
        const bool slice_due = g_map_draws.m_count >= k_frames_per_slice && g_GS_Changes.m_ai2_step != 0 &&
                               g_GS_Changes.m_bl_bot_thinking;
        const bool handing_over = g_GS_Changes.m_bl_bot_thinking && g_GS_Changes.m_bot_progress_total > 0 &&
                                  g_GS_Changes.m_bot_progress_done >= g_GS_Changes.m_bot_progress_total;
        const std::int64_t before = m_clock.peek();
        g_GS_Changes.on_GSC_Timer(float(k_frame_ms) / 1000);
        if (slice_due && !handing_over) {
            ++m_result.slices;
            m_result.longest_slice_ms = std::max(m_result.longest_slice_ms, m_clock.peek() - before);
        }
        if (g_GS_Changes.m_animation_mode == 4 && g_GS_Changes.m_wave_nr == 0) {
            ++m_result.player_turns;
            if (m_after_turn)
                m_after_turn();
            g_GS_Changes.m_animation_mode = 0;
            g_GS_Changes.f_Animation_start_next_wave(4);
        }
    }

    static int turn_nr()
    {
        const bool entry = gpGI && g_current_archive_nr >= 0 && g_current_archive_nr < int(gpGI->m_p_GSA_archive.size()) &&
                           gpGI->m_p_GSA_archive[size_t(g_current_archive_nr)];
        return entry ? gpGI->m_p_GSA_archive[size_t(g_current_archive_nr)]->m_turn_nr : 0;
    }

    // The player whose colour alone holds capitals on the current map; 0 when none or several.
    static int sole_capital_owner()
    {
        const CGame_Step_Full* s = g_GS_Changes.f_current_step();
        if (!s)
            return 0;
        std::set<int> owners;
        for (const auto& [id, province] : s->m_countries_list)
            if (province.m_capital != 0)
                owners.insert(province.m_color);
        return owners.size() == 1 ? *owners.begin() : 0;
    }

    // Capitals of each player 1..8 on the current map (index 0 unused).
    static std::vector<int> capitals_by_player()
    {
        std::vector<int> q(9, 0);
        if (const CGame_Step_Full* s = g_GS_Changes.f_current_step())
            for (const auto& [id, province] : s->m_countries_list)
                if (province.m_capital != 0 && province.m_color >= 1 && province.m_color <= 8)
                    ++q[size_t(province.m_color)];
        return q;
    }

private:
    // Counts the game's commands and turns from its first turn on.
    void follow_the_game()
    {
        g_GS_Changes.m_on_command_applied = &on_command_applied;
        m_turn_before = turn_nr();
    }

    static void on_command_applied(int records_before)
    {
        if (!s_running)
            return;
        ++s_running->m_result.commands;
        if (s_running->m_after_command)
            s_running->m_after_command(records_before);
    }

    static inline Bot_game_runner* s_running = nullptr;
    Counting_clock m_clock;
    Bot_game_result m_result;
    int m_turn_before = 0;
};

} // namespace vxt
