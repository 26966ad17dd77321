// The game screen driven with synthetic mouse events through the desktop backend: a drag
// scrolls the map, a Ctrl-drag zooms it and a click selects a soldier.
#include "game_screen_fixture.h"
#include "synthetic_mouse.h"

#include <cstdio>

namespace {

class Game_screen_input_test : public Game_screen_test
{
protected:
    void SetUp() override
    {
        Game_screen_test::SetUp();
        open({1280, 720});
        start_game();
        show_game_screen();
        const auto [left, top, right, bottom] = gpSE->m_viewRectWnd;
        centre_x = (left + right) / 2;
        centre_y = (top + bottom) / 2;
    }
    void TearDown() override
    {
        SDL_SetModState(KMOD_NONE);
        Game_screen_test::TearDown();
    }

    // Presses at (x, y), moves in steps by (dx, dy), lifts there, and lets a frame run.
    void drag(int x, int y, int dx, int dy)
    {
        gf_push_left_button(SDL_MOUSEBUTTONDOWN, x, y);
        for (int i = 1; i <= 4; ++i)
            gf_push_left_drag_motion(x + dx * i / 4, y + dy * i / 4);
        gf_push_left_button(SDL_MOUSEBUTTONUP, x + dx, y + dy);
        app->pump_events();
        render();
    }
    // Presses and lifts at (x, y) without moving, and lets a frame run.
    void click(int x, int y)
    {
        gf_push_left_button(SDL_MOUSEBUTTONDOWN, x, y);
        gf_push_left_button(SDL_MOUSEBUTTONUP, x, y);
        app->pump_events();
        render();
    }
    static std::array<float, 2> world_under(int x, int y)
    {
        float wx = 0, wy = 0;
        gpSE->f_world_from_screen(static_cast<float>(x), static_cast<float>(y), wx, wy);
        return {wx, wy};
    }

    int centre_x = 0;
    int centre_y = 0;
};

TEST_F(Game_screen_input_test, ADragCarriesTheMapWithThePointer)
{
    // Zoomed in, the map has room to move inside its limits.
    gpSE->fix__viewPointOffset_after_zoom_change(gpSE->m_zoom * 3);
    render();
    const std::array<int, 2> offset = gpSE->m_offset;
    const float zoom = gpSE->m_zoom;
    const std::array<float, 2> grabbed = world_under(centre_x, centre_y);
    drag(centre_x, centre_y, 120, -90);

    EXPECT_EQ(gpSE->m_offset[0], offset[0] + 120);
    EXPECT_EQ(gpSE->m_offset[1], offset[1] + 90); // engine y points up
    EXPECT_EQ(gpSE->m_zoom, zoom);
    const std::array<float, 2> under = world_under(centre_x + 120, centre_y - 90);
    EXPECT_NEAR(under[0], grabbed[0], 1.5f / zoom);
    EXPECT_NEAR(under[1], grabbed[1], 1.5f / zoom);
    EXPECT_EQ(g_G_Screen_Map.m_p_map_root->position().x, float(gpSE->m_offset[0])); // drawn where it moved
}

TEST_F(Game_screen_input_test, ACtrlDragZoomsInAndBackOut)
{
    const float zoom = gpSE->m_zoom;
    SDL_SetModState(KMOD_LCTRL);
    drag(centre_x, centre_y, 120, 0);
    const float zoomed = gpSE->m_zoom;
    EXPECT_GT(zoomed, zoom * 1.2f);
    EXPECT_FLOAT_EQ(g_G_Screen_Map.m_p_map_root->scale_x(), zoomed);

    drag(centre_x, centre_y, -60, 0); // fingers moving together
    EXPECT_LT(gpSE->m_zoom, zoomed);
    EXPECT_EQ(gpSE->m_fingers_down_Q, 0);
}

// The generated game starts without soldiers: one is put on the first free tile of player 1.
CBPT gf_put_soldier_on_first_free_own_tile()
{
    CGame_Step_Full& step = g_GS_Changes.m_steps_history[0];
    std::optional<CBPT> soldier;
    for (int y = 0; y < CMap::k_rows && !soldier; ++y)
        for (int x = 0; x < CMap::k_columns && !soldier; ++x)
            if (CMap::f_is_playable(x, y) && step.m_step.m_map_color.f_at(x, y) == g_current_Player_nr
                && step.m_step.m_map_units.f_at(x, y) == EM::e_empty)
                soldier = CBPT(x, y);
    EXPECT_TRUE(soldier.has_value());
    if (!soldier)
        return CBPT();
    step.m_step.m_map_units.f_at(soldier->x, soldier->y) = EM::e_unit1;
    step.m_units_able_to_act[*soldier] = CAM_pts{1, 1};
    step.m_countries_id_map.refresh_countries_list(E_update_provinces_money::e_keep);
    g_GS_Changes.CInfluence_on_cells_map__f_refresh();
    return *soldier;
}

TEST_F(Game_screen_input_test, AClickOnAnOwnSoldierSelectsItAndHighlightsItsTargets)
{
    const std::optional<CBPT> soldier = gf_put_soldier_on_first_free_own_tile();
    const auto [px, py] = cell_on_screen(soldier->x, soldier->y);
    click(px, py);

    EXPECT_EQ(g_tapped_new_x_get, -1); // consumed by the tick
    EXPECT_EQ(g_map_marks.m_selected_unit_cell.x, soldier->x);
    EXPECT_EQ(g_map_marks.m_selected_unit_cell.y, soldier->y);
    EXPECT_EQ(g_GS_Changes.m_tap_state, 2);
    ASSERT_FALSE(g_map_marks.m_highlight_targets.empty());
    for (const CBPT& target : g_map_marks.m_highlight_targets)
        EXPECT_TRUE(g_map_marks.f_is_tile_TO__is_hightlited(target.x, target.y)) << target.x << "," << target.y;
}

TEST_F(Game_screen_input_test, ASelectedSoldiersTargetsStandOutOfTheDimmedMap)
{
    const CBPT soldier = gf_put_soldier_on_first_free_own_tile();
    // Closer in, so that the picture shows the soldier's surroundings.
    gpSE->fix__viewPointOffset_after_zoom_change(gpSE->m_zoom * 2);
    g_G_Screen_Map.f_show_map_cell_on_screen(soldier.x, soldier.y);
    for (int pass = 0; pass < 20; ++pass)
        render();
    const auto [px, py] = cell_on_screen(soldier.x, soldier.y);
    click(px, py);
    ASSERT_EQ(g_GS_Changes.m_tap_state, 2);
    const vx::RgbaImage frame = render();
    const std::string path = save(frame, "selected_soldier_targets.png");
    EXPECT_FALSE(path.empty());
    std::printf("selection picture: %s\n", path.c_str());

    // The soldier's own tile shows the second tile picture; a marked target shows its colour
    // undimmed; a tile out of reach is darker than its picture.
    const CGame_Step_Short& s = g_GS_Changes.m_steps_history[0].m_step;
    const auto colour_of = [&](CBPT t) { return g__ME.m_players_color[s.m_map_color.f_at(t.x, t.y)]; };
    EXPECT_EQ(g_G_Screen_Map.f_cached_sprite(7, soldier.x, soldier.y)->picture(),
              "png/tile/t_h_1_" + std::to_string(colour_of(soldier)) + ".png");
    const auto [left, top, right, bottom] = gpSE->m_viewRectWnd;
    const auto in_view = [&](CBPT t) {
        const auto [sx, sy] = cell_on_screen(t.x, t.y);
        return sx > left + 20 && sx < right - 20 && sy > top + 20 && sy < bottom - 20;
    };
    int marked_seen = 0;
    for (const CBPT t : g_map_marks.m_highlight_targets) {
        if (t == soldier || !in_view(t) || s.m_map_units.f_at(t.x, t.y) != EM::e_empty)
            continue;
        const vx::Sprite* tile = g_G_Screen_Map.f_cached_sprite(6, t.x, t.y);
        ASSERT_NE(tile, nullptr);
        const auto [sx, sy] = cell_on_screen(t.x, t.y);
        EXPECT_PRED3(gf_close_colours, screen_pixel(frame, sx, sy), picture_pixel(tile->picture(), 0.5f, 0.5f), 6)
            << t.x << "," << t.y;
        ++marked_seen;
    }
    EXPECT_GE(marked_seen, 1);
    int dimmed_seen = 0;
    for (int x = 0; x < CMap::m_w && dimmed_seen < 3; ++x)
        for (int y = 0; y < CMap::m_h && dimmed_seen < 3; ++y) {
            const CBPT t(x, y);
            if (!CMap::f_is_playable(x, y) || s.m_map_color.f_at(x, y) > 8 || s.m_map_units.f_at(x, y) != EM::e_empty ||
                g_map_marks.m_highlight_targets.count(t) || !in_view(t))
                continue;
            const vx::Sprite* tile = g_G_Screen_Map.f_cached_sprite(5, x, y);
            ASSERT_NE(tile, nullptr);
            const auto [sx, sy] = cell_on_screen(x, y);
            const vxt::Rgba shown = screen_pixel(frame, sx, sy);
            const vxt::Rgba own = picture_pixel(tile->picture(), 0.5f, 0.5f);
            EXPECT_LT(shown.r + shown.g + shown.b, own.r + own.g + own.b) << x << "," << y;
            ++dimmed_seen;
        }
    EXPECT_GE(dimmed_seen, 1);
}

} // namespace
