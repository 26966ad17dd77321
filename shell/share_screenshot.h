#pragma once
// Sharing a screenshot of the map through the social plug-in: the play bar's share button
// hides itself, the busy indicator waits for the network, the player logs in first when needed,
// the screen (without the indicator and the button) is captured into "screen.png" and the
// plug-in's photo dialog posts it. Main thread only.
#include "platform/social/social.h"

#include <cstdint>
#include <memory>
#include <string>

class Cmake_fb_photo : public vx::SocialListener, public std::enable_shared_from_this<Cmake_fb_photo>
{
public:
    Cmake_fb_photo() = default;
    ~Cmake_fb_photo() override;

    void on_login(bool succeed, const std::string& text) override;
    void on_share_succeeded(const std::string& text) override;
    void on_share_failed(const std::string& text) override;
    void on_share_cancelled() override;

    // Starts a share: the capture at once when logged in, else after the login.
    void f_post_a_screenshot();
    // Hides the busy indicator and asks for the capture.
    void onCaptureScreen();
    void afterCaptureScreen(bool succeed, const std::string& path);
    // Opens the photo dialog with the captured file; a missing file ends the share.
    void onDialogPhoto();

    int m_bl_share_wanted = 0;
    // Successful shares, and the count for which the photo sound was last played.
    int64_t m_share_results_seen_Q = 0;
    int64_t m_share_results_Q = 0;
    std::string m_s_screenshot_path;

private:
    void end_share();
};

// The play bar's share button: hides it, starts the wait and the share.
void gf_share_button_pressed();
// The in-game menus' "Share screenshot" entry: shows or hides the play bar's share button.
void gf_toggle_share_button();
// The main tick's step: the photo sound once after each new successful share.
void gf_tick_share_result_sound();
