/*
 * Checks the busy wheel and the message panel of the main scene against a clock that the test
 * moves itself. The wheel tests turn elapsed milliseconds into a progress ratio and the ratio into
 * segment opacities. The message tests go through whole ticks, comparing the scene's m_s_Msg with
 * what the panel shows while messages time out, are hidden, are tapped away or wait their turn.
 */
#include "main_scene_fixture.h"

#include "platform/engine/clock.h"
#include "platform/engine/file_problems.h"
#include "view/scr_engine.h"

namespace {

TEST(Busy_wheel, SegmentsVanishOneAfterTheOtherAndTheLastNeverEmpties)
{
    using A = std::array<std::uint8_t, 10>;
    EXPECT_EQ(gf_busy_segment_opacities(0), A({180, 180, 180, 180, 180, 180, 180, 180, 180, 180}));
    // A ratio of 0.25 is 2.5 of ten segments: two are gone, the third is at half of 180, the rest
    // are untouched.
    EXPECT_EQ(gf_busy_segment_opacities(0.25f), A({0, 0, 90, 180, 180, 180, 180, 180, 180, 180}));
    const A at_most = gf_busy_segment_opacities(0.98f);
    EXPECT_EQ(at_most[8], 0);
    // 9.8 segments are used up, so the last keeps 0.2 of 180, which is 36; the tolerance takes up
    // float rounding.
    EXPECT_NEAR(at_most[9], 36, 1);
    // Past a full turn all ten are 0. This function does not hold the ratio back; the scene does,
    // as the 0.98 in the wheel test below shows.
    EXPECT_EQ(gf_busy_segment_opacities(1.1f), A({}));
}

class Busy_and_messages : public Main_scene_test
{
protected:
    void SetUp() override
    {
        Main_scene_test::SetUp();
        start_returning_player();
        tick();
    }
    // Calls the scene's ratio step directly instead of running a whole tick, so a test can jump
    // any number of milliseconds at once.
    float ratio_after(int64_t ms)
    {
        driver->clock().advance(ms);
        scene->f_progress_bar__count_Ratio_from_Step();
        return scene->m_progress_ratio;
    }
};

TEST_F(Busy_and_messages, WheelFillsByTimeThenRepeatsItsLastTenthUntilEnded)
{
    scene->f_progress_bar__count_Ratio_from_Step__Start(true, false);
    EXPECT_TRUE(scene->m_p_busy_node->visible());
    EXPECT_FALSE(scene->m_p_stop_button->visible());
    // The full run is 15000 ms, so 3750 ms is a quarter of it.
    EXPECT_NEAR(ratio_after(3750), 0.25f, 1e-4);
    // The sprites run against the opacities: sprite 10 shows segment 0, already gone, and sprite 8
    // shows segment 2 at half.
    EXPECT_EQ(scene->m_p_busy_wheel[10]->opacity(), 0);
    EXPECT_EQ(scene->m_p_busy_wheel[8]->opacity(), 90);
    EXPECT_NEAR(ratio_after(11250), 0.9f, 1e-4); // the deadline passed: 1500 ms more from 0.9
    // 1200 of the 1500 ms add 0.08 to 0.9. The next 200 ms would give about 0.993, but the ratio
    // is held at 0.98, so the wheel never looks finished before End is called.
    EXPECT_NEAR(ratio_after(1200), 0.98f, 1e-4);
    EXPECT_NEAR(ratio_after(200), 0.98f, 1e-4);
    EXPECT_TRUE(scene->m_p_busy_node->visible());
    scene->f_progress_bar__count_Ratio_from_Step__End();
    EXPECT_FALSE(scene->m_p_busy_node->visible());
    EXPECT_EQ(scene->m_progress_deadline_ms, 0);
}

TEST_F(Busy_and_messages, WheelPetalsStandRoundTheCentreWithTheStopButtonAtSevenTenths)
{
    // The smaller quotient wins: 1280 / 90 is about 14.2 and 720 / 30 is 24, so the width decides.
    const float scale = std::min(1280.0f / 90, 720.0f / 30);
    for (size_t j = 0; j < 11; ++j) {
        const vx::Sprite& petal = *scene->m_p_busy_wheel[j];
        EXPECT_FLOAT_EQ(petal.scale_x(), scale);
        EXPECT_FLOAT_EQ(petal.position().x, 640);
        EXPECT_FLOAT_EQ(petal.position().y, 360);
        // Sprite 0 has no angle to check; the other ten stand 36 degrees apart and close the
        // circle.
        if (j >= 1) {
            EXPECT_FLOAT_EQ(petal.rotation(), float(j - 1) * 36);
        }
    }
    EXPECT_FLOAT_EQ(scene->m_p_stop_button->scale_x(), 0.7f * scale);
    EXPECT_EQ(scene->m_p_busy_node->local_z(), 9500);
    EXPECT_EQ(g_Message_panel.m_root_node->local_z(), 9600);
}

TEST_F(Busy_and_messages, MessageHidesByItselfAndAnEarlyHideWithTheMinimumKeepsIt)
{
    gf_set_new_Msg(317, false);
    tick();
    EXPECT_TRUE(g_Message_panel.m_root_node->visible());
    EXPECT_EQ(g_Message_panel.m_title, "Capture all territory to win");
    // With true the minimum show time is respected, so a hide this soon after the message appeared
    // changes nothing.
    gf_hide_and_clean_error_msg(0, true);
    EXPECT_EQ(scene->m_s_Msg, "Capture all territory to win");
    tick(1900); // 30.4 s
    EXPECT_EQ(scene->m_s_Msg, "");
    EXPECT_FALSE(g_Message_panel.m_root_node->visible());
}

class Touch_after_message : public Busy_and_messages
{
protected:
    void SetUp() override
    {
        Busy_and_messages::SetUp();
        start_generated_game();
        ASSERT_EQ(scene->m_s_Msg, "Capture all territory to win");
        // The game start has put this message up. Without the wait, the minimum show time could
        // keep it on screen when the test taps.
        tick(100); // longer than the message's minimum show time
    }
};

TEST_F(Touch_after_message, TouchThatTakesTheMessageAwayLiftsItsFingerSoTheNextTapCounts)
{
    // Kept to prove that the first tap did not reach the game: it may neither set a tapped tile
    // nor restart the animation time.
    const float anim_ms = g_GS_Changes.m_anim_base_ms_others;
    driver->tap(640, 360);
    EXPECT_EQ(scene->m_s_Msg, "");
    EXPECT_EQ(g_tapped_new_x_get, -1);
    EXPECT_EQ(gpSE->m_fingers_down_Q, 0);
    EXPECT_EQ(g_GS_Changes.m_anim_base_ms_others, anim_ms);
    tick();
    driver->tap(640, 360);
    EXPECT_GE(g_tapped_new_x_get, 0);
    EXPECT_GE(g_tapped_new_y_get, 0);
}

} // namespace

namespace {

// Files that could not be used reach the player one message each, in the order reported, each
// as the panel comes free; the crash log gets every one.
TEST_F(Busy_and_messages, FileProblemsAreToldOnceEachInTurn)
{
    gf_hide_and_clean_error_msg(0, false);
    tick();
    // Both problems are reported before a tick, so the second has to wait behind the first. The
    // message names only the last part of the path and leaves out the detail text.
    vx::report_file_problem(vx::FileProblem::settings_set_aside, "/data/settings.json.corrupt-1", "settings: ...");
    vx::report_file_problem(vx::FileProblem::save_failed, "/data/games/local/last_game.vlx", "game save: ...");
    tick();
    EXPECT_EQ(scene->m_s_Msg, "The settings could not be read. \n They were kept as “settings.json.corrupt-1”; new "
                              "settings were started.");
    // The waiting second problem must not push the first one off the panel.
    tick(5);
    EXPECT_NE(scene->m_s_Msg.find("settings.json.corrupt-1"), std::string::npos) << "shown until it is hidden";
    gf_hide_and_clean_error_msg(0, false);
    tick();
    EXPECT_EQ(scene->m_s_Msg, "The game could not be saved (“last_game.vlx”). \n The last save is kept.");
    gf_hide_and_clean_error_msg(0, false);
    tick(3);
    EXPECT_EQ(scene->m_s_Msg, "") << "each once";
}

} // namespace
