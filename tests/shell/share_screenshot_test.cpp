// Sharing a screenshot headless: the real main scene and tick, the social plug-in's stand-in
// scripted, the captured frame read from the recording renderer.
#include "main_scene_fixture.h"

#include "core/game_step_changes.h"
#include "platform/engine/file_utils.h"
#include "platform/engine/screen_capture.h"
#include "platform/engine/sound.h"
#include "platform/social/social.h"
#include "shell/share_screenshot.h"

#include <algorithm>

namespace {

// Hands the capture a small picture and remembers what the captured frame drew.
class Recorded_frame : public vx::FrameSource
{
public:
    explicit Recorded_frame(vx::RecordingRenderer& renderer) : m_renderer(renderer) {}
    bool read_frame(vx::RgbaImage& out) override
    {
        // Taken at the moment of the read and before the failure check, so a capture that fails is
        // counted and recorded too.
        m_drawn = m_renderer.drawn_names();
        ++m_reads;
        if (m_fail)
            return false;
        out.width = out.height = 4;
        // Four bytes for each of the 4 by 4 pixels, 64 in all.
        out.pixels.assign(4 * 4 * 4, 200);
        return true;
    }
    // Tells about the latest read only, and is false before the first one. A check that something
    // was not drawn therefore means little unless m_reads shows that a frame was taken.
    bool drew(const std::string& name) const { return std::count(m_drawn.begin(), m_drawn.end(), name) > 0; }

    vx::RecordingRenderer& m_renderer;
    std::vector<std::string> m_drawn;
    int m_reads = 0;
    bool m_fail = false;
};

const std::string kTicking = "mp3/__snd__ticking.mp3";
const std::string kPhoto = "mp3/__snd__make_a_photo.mp3";
const std::string kShare_picture = "png/b_fbp2_s.png";
const std::string kWheel_centre = "png/center.png";

class Share_screenshot : public Main_scene_test
{
protected:
    void SetUp() override
    {
        Main_scene_test::SetUp();
        add_picture(kShare_picture, 64, 64);
        start_returning_player();
        start_generated_game();
        // Built here and not as a plain member, because it holds a reference to the renderer,
        // which can only be had from the driver once the base SetUp has run.
        m_frame.emplace(driver->renderer());
        vx::set_frame_source(&*m_frame);
        // The in-game menu's "Share screenshot" puts the button on the bar.
        g_Scene_now = 5;
        tick(2);
        press(155);
        tick(2);
        ASSERT_EQ(g_Scene_now, 4);
        ASSERT_TRUE(share_button().visible_in_tree());
    }
    void TearDown() override
    {
        // The capture code holds a raw pointer to m_frame, which dies with the fixture after
        // TearDown, so the pointer is withdrawn first. Captures still waiting are dropped as well,
        // so that none is carried over into the next test.
        vx::set_frame_source(nullptr);
        vx::clear_pending_captures();
        Main_scene_test::TearDown();
    }
    static vx::Button& share_button() { return *g_G_Screen_Play.m_buttons[CGameScreen_Play::e_share]; }
    // Names the button as the sender and lets one tick handle the press. The sound requests are
    // cleared in between, so played() reports only what was asked for since this press.
    void press_share()
    {
        g_pSender_for_react = g_G_Screen_Play.m_buttons[CGameScreen_Play::e_share];
        vx::clear_sound_requests();
        tick();
    }
    // The busy node may still be null; that counts as not shown.
    bool wheel_shown() const { return scene->m_p_busy_node && scene->m_p_busy_node->visible(); }
    static bool played(const std::string& name)
    {
        for (const vx::SoundRequest& r : vx::sound_requests())
            if (r.kind == vx::SoundRequest::Kind::play && r.name == name)
                return true;
        return false;
    }
    std::string screenshot() const { return g_s_WritablePath + "screen.png"; }

    std::optional<Recorded_frame> m_frame;
};

TEST_F(Share_screenshot, LoggedInTheMapIsCapturedWithoutWheelAndButtonThenShared)
{
    const auto drawn = [this](const std::string& name) {
        const std::vector<std::string> names = driver->renderer().drawn_names();
        return std::count(names.begin(), names.end(), name) > 0;
    };
    // Shows that the button's picture is part of a normal frame; otherwise its absence from the
    // captured one would prove nothing.
    ASSERT_TRUE(drawn(kShare_picture));
    // The share takes three ticks. The press hides the button and reads the frame in the same
    // tick, before any wheel is drawn; the next tick opens the dialog with the wheel; the third
    // delivers the answer, hides the wheel and plays the photo sound.
    press_share();
    EXPECT_FALSE(share_button().visible_in_tree());
    EXPECT_TRUE(played(kTicking));
    EXPECT_EQ(g_bl_waiting_for_Facebook_response, 1);
    EXPECT_EQ(m_frame->m_reads, 1);
    EXPECT_FALSE(m_frame->drew(kWheel_centre));
    EXPECT_FALSE(m_frame->drew(kShare_picture));

    // The capture's completion opens the dialog; the wheel shows with its stop button meanwhile.
    tick();
    EXPECT_TRUE(wheel_shown());
    EXPECT_TRUE(drawn(kWheel_centre));
    EXPECT_TRUE(scene->m_p_stop_button->visible());
    ASSERT_EQ(vx::social_share_requests().size(), 1u);
    const vx::SocialShareInfo& info = vx::social_share_requests()[0];
    EXPECT_EQ(info.kind, vx::SocialShareKind::photo);
    EXPECT_EQ(info.title, "capture screen");
    EXPECT_EQ(info.image_path, screenshot());
    EXPECT_EQ(info.link, "");
    EXPECT_EQ(info.text, "");

    tick();
    EXPECT_FALSE(wheel_shown());
    EXPECT_EQ(g_bl_waiting_for_Facebook_response, 0);
    EXPECT_TRUE(played(kPhoto));
    ASSERT_EQ(vx::social_shared_pictures().size(), 1u);
    // The files are compared byte by byte, so what was shared is the very picture that was
    // captured.
    std::string shared, captured;
    ASSERT_TRUE(vx::read_file(vx::social_shared_pictures()[0], shared));
    ASSERT_TRUE(vx::read_file(screenshot(), captured));
    EXPECT_EQ(shared, captured);
    // The button stays hidden until the menu entry is chosen again.
    tick(3);
    EXPECT_FALSE(share_button().visible_in_tree());
}

// Here the wheel is already up while the login is awaited, so it has to be taken off again before
// the frame is read. The press itself must not read a frame.
TEST_F(Share_screenshot, LoggedOutTheLoginComesFirstAndTheCaptureFollows)
{
    vx::social_set_script({.logged_in = false});
    press_share();
    EXPECT_EQ(m_frame->m_reads, 0);
    EXPECT_TRUE(wheel_shown());
    tick(4);
    EXPECT_EQ(m_frame->m_reads, 1);
    EXPECT_FALSE(m_frame->drew(kWheel_centre));
    EXPECT_EQ(vx::social_shared_pictures().size(), 1u);
    EXPECT_FALSE(wheel_shown());
}

TEST_F(Share_screenshot, EveryFailedStepEndsTheShare)
{
    struct Case
    {
        const char* what;
        vx::SocialScript script;
        bool capture_fails;
        bool file_removed;
    };
    const Case table[] = {
        {"failed login", {.logged_in = false, .login_succeeds = false}, false, false},
        {"failed capture", {}, true, false},
        {"missing file", {}, false, true},
        {"failed share", {.share_answer = vx::SocialShareAnswer::fail}, false, false},
        {"cancelled share", {.share_answer = vx::SocialShareAnswer::cancel}, false, false},
    };
    for (const Case& c : table) {
        // Removes the picture left by the row before, which could otherwise be shared in place of
        // a missing one and would spoil the file check for a failed login.
        std::remove(screenshot().c_str());
        vx::social_set_script(c.script);
        m_frame->m_fail = c.capture_fails;
        gf_toggle_share_button();
        tick(2);
        press_share();
        // The press has already captured the frame, and the dialog opens only in the next tick, so
        // the file vanishes exactly between the two steps.
        if (c.file_removed)
            std::remove(screenshot().c_str());
        tick(4);
        EXPECT_FALSE(wheel_shown()) << c.what;
        EXPECT_EQ(g_bl_waiting_for_Facebook_response, 0) << c.what;
        // A failed login leaves m_bl_share_wanted at 1, as the share never got as far as the
        // capture; the failures after the login leave it at 0.
        EXPECT_EQ(scene->m_p_fb_photo->m_bl_share_wanted, c.script.login_succeeds ? 0 : 1) << c.what;
        EXPECT_TRUE(vx::social_shared_pictures().empty()) << c.what;
        EXPECT_FALSE(played(kPhoto)) << c.what;
        if (!c.script.login_succeeds) {
            EXPECT_FALSE(vx::file_exists(screenshot())) << c.what;
        }
    }
}

TEST_F(Share_screenshot, TheBackKeyEndsTheWaitAtOnceALaterLoginOnlyEndsItAgain)
{
    vx::social_set_script({.logged_in = false});
    press_share();
    ASSERT_TRUE(wheel_shown());
    scene->onKeyReleased(vx::Key::back);
    EXPECT_FALSE(wheel_shown());
    EXPECT_EQ(g_bl_waiting_for_Facebook_response, 0);
    // Gives the login that was already asked for time to answer. The late answer may neither bring
    // the wheel back nor start a capture, so m_reads stays 0.
    tick(4);
    EXPECT_FALSE(wheel_shown());
    EXPECT_EQ(m_frame->m_reads, 0);
}

TEST_F(Share_screenshot, TheStopButtonEndsTheWaitAndLeavesTheAutomaticMovesAlone)
{
    vx::social_set_script({.logged_in = false});
    press_share();
    // Noted before the stop, to compare with after the ticks. The stop button also serves the
    // automatic moves: its press sets m_auto_move_kind_asked to 6, and the ticks that handle this
    // must not disturb a run or a replay when only the share was being waited for.
    const int running = g_GS_Changes.m_auto_move_kind_running;
    const int replay_from = g_GS_Changes.m_replay_from_change;
    scene->menuButtonCallback(*scene->m_p_stop_button, vx::TouchEventType::ended);
    EXPECT_FALSE(wheel_shown());
    EXPECT_EQ(g_bl_waiting_for_Facebook_response, 0);
    EXPECT_EQ(g_GS_Changes.m_auto_move_kind_asked, 6);
    tick(3);
    EXPECT_EQ(g_GS_Changes.m_auto_move_kind_running, running);
    EXPECT_EQ(g_GS_Changes.m_replay_from_change, replay_from);
    EXPECT_EQ(g_GS_Changes.m_animation_mode, 0);
}

} // namespace
