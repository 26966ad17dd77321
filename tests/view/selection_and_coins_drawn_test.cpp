// What a player sees of a selection, of income and rewards and of a bot's turn, through the frame
// loop: marked targets on the highlight layers, coins on the coin layer, the timed icons and overlays.
#include "touch_play_fixture.h"
#include "platform/engine/clock.h"

#include <set>

namespace {

// The helpers scan the sprite cache of one layer over the whole map and sort what they find by
// visibility. A cell with no cached sprite lands in neither set, so an empty result from one of
// them cannot tell a missing sprite from one in the other state.
class Selection_and_coins_test : public Touch_play_test
{
protected:
    void SetUp() override
    {
        // Named explicitly, this call bypasses any SetUp of the direct base Touch_play_test; the
        // players and the map are then set up by the next two calls, with a callback that changes
        // nothing.
        Map_renderer_test::SetUp();
        set_up_two_players([] {});
        show_map();
    }
    static std::set<CBPT> visible_on(int l)
    {
        std::set<CBPT> shown;
        for (int x = 0; x < CMap::m_w; ++x)
            for (int y = 0; y < CMap::m_h; ++y)
                if (vx::Sprite* s = cached(l, x, y); s && s->visible())
                    shown.insert(CBPT(x, y));
        return shown;
    }
    static std::set<CBPT> hidden_on(int l)
    {
        std::set<CBPT> hidden;
        for (int x = 0; x < CMap::m_w; ++x)
            for (int y = 0; y < CMap::m_h; ++y)
                if (vx::Sprite* s = cached(l, x, y); s && !s->visible())
                    hidden.insert(CBPT(x, y));
        return hidden;
    }
    static CGame_Step_Full& now() { return g_GS_Changes.m_steps_history[g_change_nr_current_A]; }
    // Player 1's next turn start in the second game turn, when income is paid.
    static void start_second_game_turn_of_player_one()
    {
        // Turns count from 0 here, so 1 is the second one. The turn and the player are set first
        // because the call below receives neither as an argument.
        gpGI->m_p_GSA_archive[0]->m_turn_nr = 1;
        g_current_Player_nr = 1;
        g_GS_Changes.f_current_Player_Turn__start__for_locals_only(false);
    }
};

TEST_F(Selection_and_coins_test, selected_soldier_marks_its_targets_and_the_selected_tile_pulses_apart)
{
    touch_cell(6, 5);
    ASSERT_EQ(g_GS_Changes.m_tap_state, 2);
    // A copy, so the expected set stays the same whatever later frames do to the marks.
    const std::set<CBPT> targets = g_map_marks.m_highlight_targets;
    ASSERT_TRUE(targets.count(CBPT(7, 6))) << "the enemy tile next to the soldier";
    // The selected tile shows on layer 7, every other target on layer 6, the rest on the land layer.
    EXPECT_EQ(visible_on(CGameScreen_Map::e_layer_target), std::set<CBPT>{CBPT(6, 5)});
    std::set<CBPT> marked = targets;
    // The selected tile is expected on layer 7 alone and must not be asked for on layer 6. The
    // erase does nothing if the targets do not hold it.
    marked.erase(CBPT(6, 5));
    EXPECT_EQ(visible_on(CGameScreen_Map::e_layer_highlighted), marked);
    // Marking a tile has to hide its land sprite as well; otherwise the same tile would show on
    // two layers at once.
    for (const CBPT t : marked)
        EXPECT_FALSE(cached(CGameScreen_Map::e_layer_land, t.x, t.y)->visible()) << t.x << "," << t.y;
    EXPECT_TRUE(cached(CGameScreen_Map::e_layer_land, 10, 6)->visible()) << "out of reach: dimmed land";
    EXPECT_TRUE(g_G_Screen_Map.m_p_dim_overlay->visible());

    // A tap elsewhere deselects: the land layer shows everywhere again.
    touch_cell(10, 6);
    // The layers are read only after two more frames, so the check covers what the frame loop
    // settles on after the second tap.
    frames(2);
    EXPECT_TRUE(visible_on(CGameScreen_Map::e_layer_target).empty());
    EXPECT_TRUE(visible_on(CGameScreen_Map::e_layer_highlighted).empty());
    EXPECT_FALSE(g_G_Screen_Map.m_p_dim_overlay->visible());
}

TEST_F(Selection_and_coins_test, ending_the_turn_with_a_selection_lifts_the_dim_overlay_while_the_bot_thinks)
{
    touch_cell(6, 5);
    // The overlay must be up at this point, or finding it hidden after the turn has passed would
    // prove nothing.
    ASSERT_TRUE(g_G_Screen_Map.m_p_dim_overlay->visible());
    g_GS_Changes.f_pass_the_turn();
    g_GS_Changes.f_current_Player_Turn__pass(true);
    ASSERT_EQ(g_current_Player_nr, 2);
    EXPECT_FALSE(g_G_Screen_Map.m_p_dim_overlay->visible());
    EXPECT_EQ(g_GS_Changes.m_tap_state, 0);
    // Column 0 stands for no selected cell; the soldier picked above was in column 6.
    EXPECT_EQ(g_map_marks.m_selected_unit_cell.x, 0);
    EXPECT_TRUE(visible_on(CGameScreen_Map::e_layer_highlighted).empty());
}

TEST_F(Selection_and_coins_test, handing_over_the_bots_moves_hides_the_waiting_overlay_for_the_replay)
{
    g_GS_Changes.f_pass_the_turn();
    g_GS_Changes.f_current_Player_Turn__pass(true);
    ASSERT_EQ(g_current_Player_nr, 2);
    ASSERT_TRUE(g_GS_Changes.m_bl_bot_thinking);
    // As the tick shows it over a long think.
    CWaiting_overlay& overlay = g_G_Screen_Map.m_waiting_overlay;
    ASSERT_TRUE(overlay.m_p_root);
    // The node's visibility and m_bl_shown record the same state separately. Both are raised by
    // hand here, and both must be down after the hand-over.
    overlay.m_p_root->set_visible(true);
    overlay.m_bl_shown = 1;
    // The tick's hand-over once the bot's progress is complete.
    g_GS_Changes.f_got_a_moves(true);
    EXPECT_EQ(g_GS_Changes.m_animation_mode, 4);
    EXPECT_EQ(overlay.m_bl_shown, 0);
    EXPECT_FALSE(overlay.m_p_root->visible());
}

TEST_F(Selection_and_coins_test, income_at_a_turn_start_makes_a_hidden_coin_on_every_tile_that_earns_or_costs)
{
    start_second_game_turn_of_player_one();
    // Row 5 from the capital (4,5) to (8,5): every tile changes the money, the soldier's at a cost.
    std::set<CBPT> row;
    for (int x = 4; x <= 8; ++x)
        row.insert(CBPT(x, 5));
    EXPECT_EQ(hidden_on(CGameScreen_Map::e_layer_coins), row);
    // Five hidden coins and a sprite count of five together leave no coin that is already visible
    // or outside the row.
    EXPECT_EQ(sprites_on(CGameScreen_Map::e_layer_coins), row.size());
    EXPECT_EQ(g_GS_Changes.m_coins_phase[0], 1);
    EXPECT_EQ(g_GS_Changes.m_coins_phase[1], 1);
    // The flight shows them.
    frames(2);
    // One visible coin is enough, so the test does not depend on how far the flight has come after
    // two frames.
    EXPECT_FALSE(visible_on(CGameScreen_Map::e_layer_coins).empty());
}

TEST_F(Selection_and_coins_test, a_reward_makes_one_hidden_coin_where_it_was_earned)
{
    gpGI->m_bl_rule_flag_3 = true;
    g_GS_Changes.m_steps_history[0].m_step.m_map_units.f_at(7, 5) = EM::e_tree;
    // The tree was written straight into step 0, past the normal commands, so the province list is
    // refreshed by hand before a move relies on it.
    g_GS_Changes.m_steps_history[0].m_countries_id_map.refresh_countries_list(E_update_provinces_money::e_keep);
    // The destination comes before the origin: the soldier goes from (6,5) to the tree on (7,5),
    // which is where the coin is expected.
    ASSERT_TRUE(g_GS_Changes.f_user_command(EM::e_unit1, 7, 5, 6, 5));
    EXPECT_EQ(hidden_on(CGameScreen_Map::e_layer_coins), std::set<CBPT>{CBPT(7, 5)});
    EXPECT_EQ(sprites_on(CGameScreen_Map::e_layer_coins), 1u);
}

TEST_F(Selection_and_coins_test, eye_mode_one_starts_the_timed_icons_at_set_up_and_turn_start)
{
    struct Case
    {
        const char* name;
        int eye_mode;
        bool started;
    };
    const Case cases[] = {{"timed icons", 1, true}, {"icons always", 2, false}, {"icons off", 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EGGI::g_button_icon_EYE_mode = c.eye_mode;
        const auto started_now = [&](const char* when) {
            EXPECT_EQ(g_G_Screen_Map.m_AD_icons_show_start_ms != 0, c.started) << when;
            EXPECT_EQ(g_G_Screen_Map.m_bl_AD_icons_hold_reached, c.started ? 0 : 1) << when;
        };
        // These are the values a mode without timed icons must leave behind: start 0 and hold
        // reached 1. Only mode 1 has to change both, to a non-zero start and 0. They are put back
        // before the turn start too, so each of the two events is tested by itself.
        g_G_Screen_Map.m_AD_icons_show_start_ms = 0;
        g_G_Screen_Map.m_bl_AD_icons_hold_reached = 1;
        g_GS_Changes.m_bl_game_start_pending = 1;
        g_GS_Changes.f_game_data_and_map__setup(false);
        g_GS_Changes.m_bl_game_start_pending = 0;
        started_now("set-up");

        g_G_Screen_Map.m_AD_icons_show_start_ms = 0;
        g_G_Screen_Map.m_bl_AD_icons_hold_reached = 1;
        start_second_game_turn_of_player_one();
        started_now("turn start");
        if (c.started) {
            EXPECT_LE(g_G_Screen_Map.m_AD_icons_show_start_ms, vx::engine_ms());
        }
        // A difference between shown and wanted is the open request to update the icons, so it
        // must exist in all three modes, not only in the timed one.
        EXPECT_NE(g_G_Screen_Map.m_bl_AD_icons_shown, g_G_Screen_Map.m_bl_AD_icons_wanted) << "asked again";
    }
    // The mode is a global that outlives the test, and the last case leaves it at 0.
    EGGI::g_button_icon_EYE_mode = 1;
}

} // namespace
