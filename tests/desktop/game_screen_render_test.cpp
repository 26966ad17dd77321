// A generated game rendered offscreen through the desktop backend in both orientations: each
// owner's land where the map has it, the play bar's buttons where the layout puts them.
#include "game_screen_fixture.h"

#include "view/game_screen_play.h"

#include <map>

namespace {

class Game_screen_render_test : public Game_screen_test, public ::testing::WithParamInterface<vx::Size>
{
protected:
    // The land cells of each owner whose centre lies well inside the map window and carries
    // nothing that would cover the tile's colour.
    static std::map<int, std::vector<CBPT>> bare_land_in_view()
    {
        const CGame_Step_Short& s = g_GS_Changes.m_steps_history[0].m_step;
        const auto [left, top, right, bottom] = gpSE->m_viewRectWnd;
        const int inset = static_cast<int>(gpSE->m_zoom);
        std::map<int, std::vector<CBPT>> cells;
        for (int x = 0; x < CMap::k_columns; ++x)
            for (int y = 0; y < CMap::k_rows; ++y) {
                const int owner = s.m_map_color.f_at(x, y);
                if (!CMap::f_is_playable(x, y) || owner > gpGI->m_players_Q || s.m_map_units.f_at(x, y) != EM::e_empty)
                    continue;
                const auto [sx, sy] = cell_on_screen(x, y);
                if (sx - inset >= left && sx + inset < right && sy - inset >= top && sy + inset < bottom)
                    cells[owner].push_back(CBPT(x, y));
            }
        return cells;
    }
};

TEST_P(Game_screen_render_test, OwnersLandAndBarButtonsShowWhereTheGameHasThem)
{
    const vx::Size window = GetParam();
    open(window);
    start_game();
    show_game_screen();
    const vx::RgbaImage frame = render();
    ASSERT_EQ(frame.width, static_cast<int>(window.width));
    ASSERT_EQ(frame.height, static_cast<int>(window.height));
    const std::string name = window.width > window.height ? "game_landscape.png" : "game_portrait.png";
    EXPECT_FALSE(save(frame, name).empty());

    // Every owner, and land without one, shows its own tile colour at each bare cell's centre.
    const auto cells = bare_land_in_view();
    for (int owner = 1; owner <= gpGI->m_players_Q; ++owner)
        EXPECT_TRUE(cells.count(owner)) << "no land of player " << owner << " in view";
    for (const auto& [owner, list] : cells)
        for (const CBPT& cell : list) {
            const vx::Sprite* tile = g_G_Screen_Map.f_cached_sprite(5, cell.x, cell.y);
            ASSERT_NE(tile, nullptr);
            const std::string colour = "_" + std::to_string(owner == 0 ? 0 : g__ME.m_players_color[owner]) + ".png";
            EXPECT_TRUE(tile->picture().ends_with(colour)) << tile->picture();
            const auto [sx, sy] = cell_on_screen(cell.x, cell.y);
            EXPECT_PRED3(gf_close_colours, screen_pixel(frame, sx, sy), picture_pixel(tile->picture(), 0.5f, 0.5f), 6)
                << "player " << owner << " at " << cell.x << "," << cell.y;
        }

    // Each shown, bright button's picture appears inside its box, near its top edge.
    int buttons_seen = 0;
    for (const std::shared_ptr<vx::Button>& button : g_G_Screen_Play.m_buttons) {
        if (!button || !button->visible_in_tree() || !button->enabled() || button->picture().empty())
            continue;
        const vx::Size size = button->content_size();
        const vx::Vec2 point = button->convert_to_world({size.width * 0.5f, size.height * 0.9f});
        const int sx = static_cast<int>(point.x);
        const int sy = frame.height - 1 - static_cast<int>(point.y);
        ASSERT_GE(sx, 0);
        ASSERT_GE(sy, 0);
        ASSERT_LT(sx, frame.width);
        ASSERT_LT(sy, frame.height);
        EXPECT_PRED3(gf_close_colours, screen_pixel(frame, sx, sy), picture_pixel(button->picture(), 0.5f, 0.1f), 12)
            << button->picture();
        ++buttons_seen;
    }
    EXPECT_GE(buttons_seen, 3);
}

INSTANTIATE_TEST_SUITE_P(Orientations, Game_screen_render_test,
                         ::testing::Values(vx::Size{1280, 720}, vx::Size{720, 1280}),
                         [](const auto& info) { return info.param.width > info.param.height ? "landscape" : "portrait"; });

} // namespace
