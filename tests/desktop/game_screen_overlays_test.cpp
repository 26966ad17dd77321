// What a generated game shows over its map through the desktop backend offscreen: the dim of a
// selection, the waiting message of a thinking bot in a portrait window, and a bot's replay.
#include "game_screen_fixture.h"

#include "core/game_info.h"
#include "platform/engine/label.h"
#include "platform/engine/nine_slice_sprite.h"

namespace {

class Game_screen_overlays_test : public Game_screen_test
{
protected:
    void show(vx::Size window)
    {
        open(window);
        start_game();
        show_game_screen();
    }
    // A tile of `owner` holding `unit`, or (0, 0).
    static CBPT find_tile(int owner, int unit)
    {
        const CGame_Step_Short& s = g_GS_Changes.m_steps_history[g_change_nr_current_A].m_step;
        for (int x = 1; x < CMap::k_columns; ++x)
            for (int y = 1; y < CMap::k_rows; ++y)
                if (CMap::f_is_playable(x, y) && s.m_map_color.f_at(x, y) == owner && s.m_map_units.f_at(x, y) == unit)
                    return CBPT(x, y);
        return CBPT(0, 0);
    }
    // The map's draw and the controller's tick of one frame, the clock moved on, nothing rendered.
    void tick_without_drawing()
    {
        g_G_Screen_Map.f_GS_onDraw(E_REFRESH_MODE::e_pending);
        driver->clock().advance(16);
        g_GS_Changes.on_GSC_Timer(0.016f);
    }
    static int brightness(const vxt::Rgba& c) { return c.r + c.g + c.b; }
    // A node's box in window pixels, y up.
    static vx::Rect box_of(const vx::Node& node)
    {
        const vx::Size size = node.content_size();
        const vx::Vec2 a = node.convert_to_world({0, 0});
        const vx::Vec2 b = node.convert_to_world({size.width, size.height});
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
    }
};

TEST_F(Game_screen_overlays_test, ASelectionDimsTheMapWindowAndTheProgramGoesOn)
{
    show({1280, 720});
    const CBPT capital = find_tile(1, EM::e_capital);
    ASSERT_NE(capital.x, 0);
    const vx::RgbaImage plain = render();
    g_tapped_new_x_get = capital.x;
    g_tapped_new_y_get = capital.y;
    render(); // the tick hands the tap on
    ASSERT_EQ(g_map_marks.m_bl_highlights_shown, 1);
    const vx::RgbaImage dimmed = render();
    ASSERT_TRUE(g_G_Screen_Map.m_p_dim_overlay && g_G_Screen_Map.m_p_dim_overlay->visible());
    EXPECT_FALSE(save(dimmed, "selection_dimmed.png").empty());

    // Land of the other players, well inside the map window, is darker than before.
    const auto [left, top, right, bottom] = gpSE->m_viewRectWnd;
    int darker = 0, compared = 0;
    for (int owner = 2; owner <= gpGI->m_players_Q; ++owner) {
        const CBPT tile = find_tile(owner, EM::e_empty);
        const auto [sx, sy] = cell_on_screen(tile.x, tile.y);
        if (tile.x == 0 || sx < left || sx >= right || sy < top || sy >= bottom)
            continue;
        ++compared;
        darker += brightness(screen_pixel(dimmed, sx, sy)) < brightness(screen_pixel(plain, sx, sy));
    }
    ASSERT_GT(compared, 0);
    EXPECT_EQ(darker, compared);
    const vx::RgbaImage next = render();
    EXPECT_EQ(next.width, 1280);
}

TEST_F(Game_screen_overlays_test, TheWaitingMessageFitsAPortraitWindow)
{
    show({720, 1280});
    g_current_Player_nr = 2;
    ASSERT_FALSE(gpGI->f_player(2)->m_bl_human);
    gpGI->m_players[1].m_name = "Northern Islands"; // a message wider than the window at its first size
    g_GS_Changes.m_bl_bot_thinking = 1;
    g_GS_Changes.m_bot_progress_done = 4;
    g_GS_Changes.m_bot_progress_total = 10;
    g_GS_Changes.m_ai2_step = 0; // no slice runs: the figures stay
    render();
    driver->clock().advance(3000);
    render();
    const vx::RgbaImage frame = render();
    const CWaiting_overlay& w = g_G_Screen_Map.m_waiting_overlay;
    ASSERT_TRUE(w.m_p_root && w.m_p_root->visible());
    ASSERT_TRUE(w.m_p_label && w.m_p_panel);
    EXPECT_NE(w.m_p_label->text().find("%"), std::string::npos) << w.m_p_label->text();
    EXPECT_FALSE(save(frame, "waiting_portrait.png").empty());

    const vx::Rect label = box_of(*w.m_p_label);
    const vx::Rect panel = box_of(*w.m_p_panel);
    EXPECT_GE(label.x, 0);
    EXPECT_LE(label.x + label.width, 720);
    EXPECT_GT(label.width, 720 * 0.5f) << "scaled to the window's width";
    EXPECT_GE(label.x, panel.x);
    EXPECT_LE(label.x + label.width, panel.x + panel.width);
    EXPECT_GE(label.y, panel.y);
    EXPECT_LE(label.y + label.height, panel.y + panel.height);
    g_GS_Changes.m_bl_bot_thinking = 0;
    g_GS_Changes.m_bot_progress_total = 0;
}

// The first visible moving picture of the wave that plays, or null.
const vx::Sprite* moving_picture()
{
    for (const CCell_changes_Move_Wave_Extended& c : g_GS_Changes.m_wave_cells)
        if (const auto* s = static_cast<const vx::Sprite*>(c.m_sprites[1]); s && s->visible_in_tree())
            return s;
    return nullptr;
}

TEST_F(Game_screen_overlays_test, ABotsTurnReplaysAsWavesOverTheMap)
{
    show({1280, 720});
    // Waves of two seconds (the speed setting's default is not applied here).
    g_GS_Changes.m_anim_factor = 1;
    g_GS_Changes.m_anim_base_ms_human = g_GS_Changes.m_anim_base_ms_others = 2000;
    g_GS_Changes.f_pass_the_turn();
    g_GS_Changes.f_current_Player_Turn__pass(true);
    ASSERT_EQ(g_current_Player_nr, 2);
    // The bot thinks in the tick's slices, then its moves replay; the frames are not drawn meanwhile.
    for (int frame = 0; frame < 4000 && !(g_GS_Changes.m_animation_mode == 4 && moving_picture()); ++frame)
        tick_without_drawing();
    ASSERT_EQ(g_GS_Changes.m_animation_mode, 4);
    const vx::Sprite* mover = moving_picture();
    ASSERT_NE(mover, nullptr);
    const vx::Vec2 start = mover->position();
    // A close view of the mover, centred in the window.
    gpSE->m_zoom = 90;
    gpSE->m_zoom_inv = 1 / gpSE->m_zoom;
    gpSE->m_offset = {static_cast<int>(640 - 90 * start.x), static_cast<int>(gpSE->m_screen_h - 360 - 90 * start.y)};
    gpSE->m_show_state = 0;
    driver->clock().advance((g_GS_Changes.m_wave_end_ms - vx::engine_ms()) / 2);
    const vx::RgbaImage frame = render();
    EXPECT_FALSE(save(frame, "bot_replay_wave.png").empty());
    ASSERT_EQ(moving_picture(), mover) << "the same wave plays";
    const vx::Vec2 now = mover->position();
    EXPECT_GT(std::abs(now.x - start.x) + std::abs(now.y - start.y), 0.05f) << "half-way, the mover has left its start";

    for (int i = 0; i < 4000 && g_current_Player_nr == 2; ++i)
        tick_without_drawing();
    EXPECT_NE(g_current_Player_nr, 2) << "the replay ends and the turn passes";
}

} // namespace
