#pragma once
// A generated game shown through the desktop backend offscreen: the main scene, the view
// scroller sized to the window, the play bar and the map renderer drawing the generated stand-in
// pictures, and the mouse's touches handed to the scroller, a tap becoming the pending tapped cell.
#include "common/screens.h"
#include "core/files_fixture.h"
#include "core/pending_input.h"
#include "desktop_fixture.h"
#include "shell/main_scene.h"
#include "view/game_screen_map.h"
#include "view/game_screen_play.h"
#include "view/scr_engine.h"

#include <array>
#include <memory>

#include <optional>
#include <string>

class Game_screen_test : public Files_test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Opens the window offscreen at `window` with a fresh engine, main scene and scroller.
    void open(vx::Size window);
    // A generated game of three players, player 1 human and local, on its current snapshot.
    void start_game();
    // Builds the play bar and draws the map until no layer waits for its rebuild.
    void show_game_screen();
    // Draws the map once more, renders the frame and runs the controller's tick.
    vx::RgbaImage render();

    // The pixel `picture` of the stand-in set holds at (u, v), fractions of its width and height.
    static vxt::Rgba picture_pixel(const std::string& picture, float u, float v);
    // The frame's pixel at a screen point (top-left origin, y down).
    static vxt::Rgba screen_pixel(const vx::RgbaImage& frame, int x, int y);
    // Where the scroller shows a cell's centre, in screen pixels.
    static std::array<int, 2> cell_on_screen(int x, int y);
    // Writes the frame as a PNG into the writable folder; returns its path, empty on failure.
    static std::string save(const vx::RgbaImage& frame, const std::string& name);

    std::optional<vxt::EngineDriver> driver;
    std::optional<vx::DesktopApp> app;
    std::shared_ptr<HelloWorld> main_scene;
};

// Colours within a few steps of each other in every channel.
bool gf_close_colours(const vxt::Rgba& a, const vxt::Rgba& b, int tolerance = 6);
