/*
 * Drives whole turns through the controller and the renderer together and checks that the animated
 * map ends as a rebuilt one would. One test sends a human move by two touches, the other passes
 * the turn to the bot and watches its moves come back as replay waves. Both read the drawn sprites
 * into a map by layer and tile, ask for a full redraw and compare the two.
 */
#include "touch_play_fixture.h"

#include <map>
#include <string>
#include <utility>

namespace {

using GSM = CGameScreen_Map;

// Two local players on the small map, player 2 a bot of level 1; the controller's waves are
// played by the renderer's frames and compared with what a fresh rebuild draws.
class Waves_joined_test : public Touch_play_test
{
protected:
    void SetUp() override
    {
        Map_renderer_test::SetUp();
        // The extra row and soldier give the bot something to move; they are painted before the
        // provinces are built.
        set_up_two_players([this] {
            for (int x = 8; x <= 10; ++x)
                land(x, 7, 2);
            step().m_step.m_map_units.f_at(9, 7) = EM::e_unit1;
        });
        gpGI->m_players[1].m_bot_level = 1;
        g_GS_Changes.m_anim_factor = 0.25f; // 500 ms waves
        show_map();
    }

    // The visible sprites of the land, border and unit layers, by layer and tile.
    using Drawn = std::map<std::pair<int, CBPT>, std::string>;
    // Compares pictures only, not positions or partial opacity; a tile with nothing visible has no
    // entry.
    static Drawn drawn_map()
    {
        Drawn drawn;
        for (int l : {GSM::e_layer_land, GSM::e_layer_borders, GSM::e_layer_units, GSM::e_layer_units_able})
            for (int y = 0; y < CMap::m_h; ++y)
                for (int x = 0; x < CMap::m_w; ++x)
                    if (vx::Sprite* s = cached(l, x, y); s && s->visible() && s->opacity() > 0)
                        drawn[{l, CBPT(x, y)}] = s->picture();
        return drawn;
    }
    // What the map shows once every layer is rebuilt from the current snapshot.
    Drawn rebuilt_map()
    {
        gf_ask_big_redraw(3);
        frames(20);
        return drawn_map();
    }
    static bool unit_shown(int x, int y)
    {
        for (int l : {GSM::e_layer_units, GSM::e_layer_units_able})
            if (vx::Sprite* s = cached(l, x, y); s && s->visible() && s->opacity() > 0)
                return true;
        return false;
    }
};

TEST_F(Waves_joined_test, a_command_plays_its_wave_and_ends_as_a_rebuild_draws)
{
    touch_cell(6, 5);
    touch_cell(7, 6);
    EXPECT_EQ(g_GS_Changes.m_animation_mode, 3);
    EXPECT_NE(g_GS_Changes.m_wave_end_ms, 0);
    ASSERT_EQ(g_GS_Changes.m_wave_cells.size(), 1u);

    frames(120);
    EXPECT_EQ(g_GS_Changes.m_animation_mode, 0);
    EXPECT_EQ(g_GS_Changes.m_wave_end_ms, 0);
    EXPECT_TRUE(g_map_marks.m_changing_borders.empty());
    EXPECT_TRUE(unit_shown(7, 6));
    EXPECT_FALSE(unit_shown(6, 5));
    // Read into a variable first: rebuilt_map redraws the same sprites, and the order in which the
    // macro's arguments are evaluated is not fixed.
    const Drawn after_waves = drawn_map();
    EXPECT_EQ(after_waves, rebuilt_map());
}

TEST_F(Waves_joined_test, a_bots_turn_is_replayed_as_waves_and_drawn)
{
    // A copy, because the history is down to one later snapshot when the replay is over.
    const CGame_Step_Short start = step().m_step;
    g_GS_Changes.f_pass_the_turn();
    g_GS_Changes.f_current_Player_Turn__pass(true);
    ASSERT_EQ(g_current_Player_nr, 2);

    bool replay_seen = false;
    // Ends once a replay has been seen and the mode is back to 0; the limit of 400 frames turns a
    // replay that hangs into a failure.
    for (int i = 0; i < 400 && !(replay_seen && g_GS_Changes.m_animation_mode == 0); ++i) {
        frames(1);
        if (g_GS_Changes.m_animation_mode == 4 && !g_GS_Changes.m_wave_cells.empty()) {
            replay_seen = true;
            for (const CCell_changes_Move_Wave_Extended& c : g_GS_Changes.m_wave_cells) {
                // The leading owner layer shows a capture from its wave's start.
                if (c.m_bytes_4_11[0]) {
                    EXPECT_EQ(g_map_marks.m_replay_owners_leading.f_at(c.m_tiles[2], c.m_tiles[3]), c.m_bytes_4_11[3]);
                }
            }
        }
    }
    frames(30);
    ASSERT_TRUE(replay_seen);
    EXPECT_EQ(g_current_Player_nr, 1);
    ASSERT_EQ(g_GS_Changes.m_steps_history.size(), 1u);
    const CGame_Step_Short& end = g_GS_Changes.m_steps_history[0].m_step;
    int changed_units = 0;
    for (int y = 1; y < CMap::m_h; ++y)
        for (int x = 1; x < CMap::m_w; ++x) {
            if (start.m_map_units.f_at(x, y) == end.m_map_units.f_at(x, y))
                continue;
            ++changed_units;
            // A tile that a unit left must be bare and one that gained a unit must show it.
            EXPECT_EQ(unit_shown(x, y), end.m_map_units.f_at(x, y) != EM::e_empty) << x << "," << y;
        }
    // Without a changed tile the loop above would have checked nothing.
    EXPECT_GT(changed_units, 0);
    const Drawn after_replay = drawn_map();
    EXPECT_EQ(after_replay, rebuilt_map());
}

} // namespace
