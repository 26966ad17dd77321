/*
 * Takes a share from the button press to the plug-in's answer. The press leads to
 * f_post_a_screenshot, which captures at once or waits for on_login; the capture's completion
 * opens the photo dialog, and the plug-in's share callbacks finish through end_share. The busy
 * indicator is hidden around the capture, and the main tick turns a raised success count into a
 * sound.
 */
#include "shell/share_screenshot.h"

#include "common/sounds.h"
#include "platform/engine/file_utils.h"
#include "platform/engine/screen_capture.h"
#include "shell/busy_indicator.h"
#include "shell/main_scene.h"
#include "view/game_screen_play.h"

namespace {

const char* const kScreenshot_file = "screen.png";
const char* const kShare_title = "capture screen";

void start_social_wait()
{
    if (gp_this)
        gp_this->f_progress_bar__count_Ratio_from_Step__Start(true, true);
}

void end_busy_indicator()
{
    if (gp_this)
        gp_this->f_progress_bar__count_Ratio_from_Step__End();
}

} // namespace

Cmake_fb_photo::~Cmake_fb_photo()
{
    // The plug-in is given a raw pointer, so it must be withdrawn before the object dies; the
    // comparison leaves a newer listener in place.
    if (vx::social_listener() == this)
        vx::social_set_listener(nullptr);
}

void Cmake_fb_photo::end_share()
{
    m_bl_share_wanted = 0;
    end_busy_indicator();
}

void Cmake_fb_photo::f_post_a_screenshot()
{
    if (!g_bl_waiting_for_Facebook_response)
        end_busy_indicator();
    m_bl_share_wanted = 1;
    if (vx::social_is_logged_in()) {
        start_social_wait();
        onCaptureScreen();
    } else {
        vx::social_login();
    }
}

void Cmake_fb_photo::on_login(bool succeed, const std::string&)
{
    // The wait may have been ended by the back key or the stop button meanwhile.
    if (!g_bl_waiting_for_Facebook_response || !succeed) {
        end_busy_indicator();
        return;
    }
    // A login can also succeed with no share asked for; nothing is captured then.
    if (!m_bl_share_wanted)
        return;
    start_social_wait();
    onCaptureScreen();
}

void Cmake_fb_photo::onCaptureScreen()
{
    // Must precede the capture, or the busy indicator could be in the picture; afterCaptureScreen
    // brings it back before it looks at the result.
    if (gp_this)
        gp_this->f_making_screenshot_for_share__just_before();
    // The completion comes at a later frame: a sharer gone by then takes nothing.
    vx::capture_screen(kScreenshot_file, [self = weak_from_this()](bool ok, const std::string& path) {
        if (const std::shared_ptr<Cmake_fb_photo> sharer = self.lock())
            sharer->afterCaptureScreen(ok, path);
    });
}

void Cmake_fb_photo::afterCaptureScreen(bool succeed, const std::string& path)
{
    if (gp_this)
        gp_this->f_making_screenshot_for_share__just_after();
    if (!succeed) {
        end_share();
        return;
    }
    m_s_screenshot_path = path;
    onDialogPhoto();
}

void Cmake_fb_photo::onDialogPhoto()
{
    if (m_s_screenshot_path.empty() || !vx::file_exists(m_s_screenshot_path)) {
        end_share();
        return;
    }
    vx::SocialShareInfo info;
    info.kind = vx::SocialShareKind::photo;
    info.title = kShare_title;
    info.image_path = m_s_screenshot_path;
    vx::social_share_dialog(info);
}

void Cmake_fb_photo::on_share_succeeded(const std::string&)
{
    // Counted up on success alone, so gf_tick_share_result_sound stays silent after a failure or a
    // cancel.
    ++m_share_results_Q;
    end_share();
}

void Cmake_fb_photo::on_share_failed(const std::string&)
{
    end_share();
}

void Cmake_fb_photo::on_share_cancelled()
{
    end_share();
}

void HelloWorld::f_create_share_listener()
{
    // Ownership by shared_ptr is what makes weak_from_this work in onCaptureScreen. The listener
    // is set after the assignment, because an earlier sharer destroyed by it clears the listener.
    m_p_fb_photo = std::make_shared<Cmake_fb_photo>();
    vx::social_set_listener(m_p_fb_photo.get());
}

void HelloWorld::f_making_screenshot_for_share__just_before()
{
    m_bl_hidden_for_capture = 1;
    if (m_p_busy_node)
        m_p_busy_node->set_visible(false);
}

void HelloWorld::f_making_screenshot_for_share__just_after()
{
    m_bl_hidden_for_capture = 0;
    if (m_p_busy_node)
        m_p_busy_node->set_visible(true);
}

void gf_share_button_pressed()
{
    CGameScreen_Play& bar = g_G_Screen_Play;
    // Hidden before the capture is asked for, to keep the button out of the screenshot.
    bar.m_bl_button_shown[bar.m_share_button_nr] = 0;
    bar.m_bl_refresh_buttons_visibility__asked = 1;
    bar.f_refresh_buttons_visibility(true);
    start_social_wait();
    if (gp_this && gp_this->m_p_fb_photo) {
        gf_playSound(E_SOUND_ID::e_ticking);
        gp_this->m_p_fb_photo->f_post_a_screenshot();
    }
}

void gf_toggle_share_button()
{
    CGameScreen_Play& bar = g_G_Screen_Play;
    unsigned char& shown = bar.m_bl_button_shown[bar.m_share_button_nr];
    shown = !shown;
    bar.m_bl_refresh_buttons_visibility__asked = 1;
    bar.m_relayout_countdown = 2;
}

void gf_tick_share_result_sound()
{
    Cmake_fb_photo* sharer = gp_this ? gp_this->m_p_fb_photo.get() : nullptr;
    // With 1 result against 0 seen the sound plays once; two successes between two ticks, 3
    // against 1, also give one sound, as the seen count jumps to the total.
    if (!sharer || sharer->m_share_results_Q == sharer->m_share_results_seen_Q || sharer->m_share_results_Q == 0)
        return;
    sharer->m_share_results_seen_Q = sharer->m_share_results_Q;
    gf_playSound(E_SOUND_ID::e_make_a_photo);
}
