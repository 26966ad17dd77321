// The game screen driven with synthetic mouse events through the desktop backend: a drag
// scrolls the map and a Ctrl-drag zooms it.
#include "game_screen_fixture.h"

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

    static void push_button(Uint32 type, int x, int y)
    {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
    }
    static void push_motion(int x, int y)
    {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x;
        e.motion.y = y;
        e.motion.state = SDL_BUTTON_LMASK;
        SDL_PushEvent(&e);
    }
    // Presses at (x, y), moves in steps by (dx, dy), lifts there, and lets a frame run.
    void drag(int x, int y, int dx, int dy)
    {
        push_button(SDL_MOUSEBUTTONDOWN, x, y);
        for (int i = 1; i <= 4; ++i)
            push_motion(x + dx * i / 4, y + dy * i / 4);
        push_button(SDL_MOUSEBUTTONUP, x + dx, y + dy);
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

} // namespace
