// The five sound effects as the engine's sound interface sees them.
#include "common/app_switches.h"
#include "common/sounds.h"
#include "platform/engine/sound.h"
#include "support/shell_reset.h"

#include <gtest/gtest.h>

namespace {

using Kind = vx::SoundRequest::Kind;

// The sound switch, the set of preloaded ids and the request list are global, so they are reset on
// both sides of a test. The tests compare whole request lists and would fail on requests left by
// an earlier one.
class Sounds : public ::testing::Test
{
protected:
    void SetUp() override { gf_reset_app_switches_and_sounds(); }
    void TearDown() override { gf_reset_app_switches_and_sounds(); }
};

TEST_F(Sounds, EachIdPlaysItsFileAfterOnePreload)
{
    const std::pair<int, const char*> table[] = {
        {2091, "mp3/__snd__ticking.mp3"},
        {2092, "mp3/__snd__make_a_photo.mp3"},
        {9900, "mp3/__snd__the_game_very_start.mp3"},
        {9910, "mp3/__snd__coin_long.mp3"},
        {9920, "mp3/__snd__coin_short.mp3"},
    };
    for (const auto& [id, file] : table) {
        // Dropping the previous row's requests lets the whole list be compared. Each id is new in
        // this test, so each row still brings its own preload before the play.
        vx::clear_sound_requests();
        gf_playSound(id);
        const std::vector<vx::SoundRequest> expected{{Kind::preload, file}, {Kind::play, file, false, 1.0f}};
        EXPECT_EQ(vx::sound_requests(), expected) << id;
    }
}

TEST_F(Sounds, TheSameSoundTwiceOverlapsAndIsPreloadedOnce)
{
    gf_playSound(9910);
    gf_playSound(9910);
    const std::string coin = "mp3/__snd__coin_long.mp3";
    const std::vector<vx::SoundRequest> expected{{Kind::preload, coin}, {Kind::play, coin}, {Kind::play, coin}};
    EXPECT_EQ(vx::sound_requests(), expected);
    EXPECT_EQ(g_preloaded_sounds_map, (std::set<int>{9910}));
}

TEST_F(Sounds, UnknownIdsAndSoundOffDoNothing)
{
    // 2093 and 9911 lie one past the real ids 2092 and 9910, so a check by range instead of by
    // exact id would show here.
    for (const int id : {0, 2093, -1, 9911})
        gf_playSound(id);
    EXPECT_TRUE(vx::sound_requests().empty());

    g_app_sets_bl_Sound_allowed = 0;
    for (const int id : {2091, 2092, 9910, 9920})
        gf_playSound(id);
    EXPECT_TRUE(vx::sound_requests().empty());
    // An id noted as preloaded while sound was off would make its first audible play skip the
    // preload.
    EXPECT_TRUE(g_preloaded_sounds_map.empty());

    // Switched on again, the first play preloads.
    g_app_sets_bl_Sound_allowed = 1;
    gf_playSound(9920);
    EXPECT_EQ(vx::sound_requests().front().kind, Kind::preload);
}

TEST_F(Sounds, StoppingTheGroupStopsAllOnlyWhenAsked)
{
    gf_stop_Sound_group(false, true);
    EXPECT_TRUE(vx::sound_requests().empty());
    gf_stop_Sound_group(true, false);
    EXPECT_EQ(vx::sound_requests(), (std::vector<vx::SoundRequest>{{Kind::stop_all, ""}}));
}

} // namespace
