#pragma once
// The game's launch in an open desktop window: frame rate, settings, backend app and plug-ins,
// then the main scene. The desktop game and the test players start the same way.
namespace vx {
class DesktopApp;
}

// Closing the window asks the tick for the exit; a new window size reaches the size handler.
void gf_launch_game(vx::DesktopApp& app);
