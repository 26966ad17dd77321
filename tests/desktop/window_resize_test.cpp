// A resize of the running window: the program lays every screen out again and draws the whole
// window at its new size, as a window started at that size shows it.
#include "offscreen_shell_fixture.h"

#include "view/widget_registry.h"
#include "platform/engine/screen_capture.h"

#include <cstdlib>

namespace {

class Window_resize_test : public Offscreen_shell_test, public ::testing::WithParamInterface<std::pair<vx::Size, vx::Size>>
{
protected:
    // The main menu of a returning player in a window of `size`.
    void launch_main_menu(vx::Size size)
    {
        before_scene = [] { store_returning_player(); };
        ASSERT_NO_FATAL_FAILURE(launch(size));
        frames(30);
        ASSERT_EQ(g_Scene_now, 1);
    }
    vx::RgbaImage frame()
    {
        frames(3);
        vx::RgbaImage image;
        EXPECT_TRUE(app->renderer().read_frame(image));
        return image;
    }
    static int differing_pixels(const vx::RgbaImage& a, const vx::RgbaImage& b)
    {
        int differing = 0;
        for (std::size_t i = 0; i + 3 < a.pixels.size() && i + 3 < b.pixels.size(); i += 4)
            for (int c = 0; c < 3; ++c)
                if (std::abs(int(a.pixels[i + c]) - int(b.pixels[i + c])) > 8) {
                    ++differing;
                    break;
                }
        return differing;
    }
};

TEST_P(Window_resize_test, TheResizedMainMenuLooksAsInAWindowStartedAtThatSize)
{
    const auto [start, resized] = GetParam();
    launch_main_menu(start);
    SDL_SetWindowSize(app->window(), int(resized.width), int(resized.height));
    const vx::RgbaImage after_resize = frame();
    ASSERT_EQ(after_resize.width, int(resized.width));
    ASSERT_EQ(after_resize.height, int(resized.height));
    const std::shared_ptr<vx::Widget> play = gf_registered_widget(23);
    ASSERT_TRUE(play);
    EXPECT_NEAR(play->parent()->convert_to_world(play->position()).x, resized.width / 2, 1);
    if (const char* docs = std::getenv("VELONIX_DOCS_DIR"))
        vx::write_file(std::string(docs) + "/main_menu_resized_to_" + orientation_name(resized) + ".png", vx::encode_png(after_resize));
    quit();

    launch_main_menu(resized);
    const vx::RgbaImage started = frame();
    ASSERT_EQ(started.pixels.size(), after_resize.pixels.size());
    // Only the stand-in background's few rounding steps may differ.
    EXPECT_LT(differing_pixels(after_resize, started), int(resized.width * resized.height / 100));
}

INSTANTIATE_TEST_SUITE_P(Orientations, Window_resize_test,
                         ::testing::Values(std::pair{vx::Size{1280, 720}, vx::Size{720, 1280}},
                                           std::pair{vx::Size{720, 1280}, vx::Size{1280, 720}},
                                           std::pair{vx::Size{1280, 720}, vx::Size{1000, 600}}));

} // namespace
