/*
 * Checks sound requests first without an output, where they are just recorded, and then with one
 * that notes what reaches it. Each test gets a resource folder holding one sound file, and names
 * are looked up there through the search path. Preload results are posted to the main thread, so a
 * test has to run the posts before it can see them. The request list, the posts, the search paths
 * and the output are shared by the whole process, so the fixture resets them around each test.
 */
#include "platform/engine/file_utils.h"
#include "platform/engine/main_thread.h"
#include "platform/engine/sound.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

namespace {

using Kind = vx::SoundRequest::Kind;

// Calls are noted even when `loadable` makes them fail, so a test can tell a failed load from a
// request that never arrived.
class RecordingOutput : public vx::SoundOutput {
public:
    bool preload(const std::string& path) override
    {
        preloaded.push_back(path);
        return loadable;
    }
    bool play(const std::string& path, bool, float) override
    {
        played.push_back(path);
        return loadable;
    }
    void stop_all() override { ++stops; }

    bool loadable = true;
    std::vector<std::string> preloaded;
    std::vector<std::string> played;
    int stops = 0;
};

class SoundTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // A folder named after the running test keeps the files of two tests apart.
        m_res = vx::writable_path() + test->test_suite_name() + "." + test->name() + "/res/";
        std::filesystem::remove_all(m_res);
        ASSERT_TRUE(vx::create_folder(m_res + "mp3"));
        // The content need not be real audio, since nothing here decodes it.
        ASSERT_TRUE(vx::write_file(m_res + "mp3/__snd__coin_long.mp3", "sound"));
        vx::clear_search_paths();
        vx::add_search_path(m_res);
        vx::clear_sound_requests();
        vx::clear_main_thread_posts();
    }
    void TearDown() override
    {
        // A test's output is a local of its body, so the pointer must not stay set for the next
        // test.
        vx::set_sound_output(nullptr);
        vx::clear_search_paths();
    }

    std::string m_res;
};

} // namespace

TEST_F(SoundTest, HeadlessEveryRequestIsRecordedInOrder)
{
    vx::sound_preload("mp3/__snd__coin_long.mp3");
    vx::sound_play("mp3/__snd__coin_long.mp3");
    vx::sound_play("mp3/__snd__coin_long.mp3"); // a second, overlapping playback
    vx::sound_play("mp3/__snd__missing.mp3", true, 0.5f);
    vx::sound_stop_all();

    // Names stand as they were asked for, not resolved, and the missing file is recorded like the
    // others.
    const std::vector<vx::SoundRequest> expected = {
        {Kind::preload, "mp3/__snd__coin_long.mp3"},
        {Kind::play, "mp3/__snd__coin_long.mp3"},
        {Kind::play, "mp3/__snd__coin_long.mp3"},
        {Kind::play, "mp3/__snd__missing.mp3", true, 0.5f},
        {Kind::stop_all, ""},
    };
    EXPECT_EQ(vx::sound_requests(), expected);
}

TEST_F(SoundTest, ThePreloadCompletesAtTheNextFrameWithWhetherTheSoundWasFound)
{
    // Empty means not answered yet, which a plain bool could not tell from an answer of false.
    std::optional<bool> found, missing;
    vx::sound_preload("mp3/__snd__coin_long.mp3", [&](bool ok) { found = ok; });
    vx::sound_preload("mp3/__snd__missing.mp3", [&](bool ok) { missing = ok; });
    EXPECT_FALSE(found);
    vx::run_main_thread_posts();
    EXPECT_EQ(found, true);
    EXPECT_EQ(missing, false);
}

TEST_F(SoundTest, AnOutputGetsResolvedFilesAndFailuresStaySilent)
{
    RecordingOutput output;
    vx::set_sound_output(&output);
    std::optional<bool> preloaded;
    output.loadable = false;
    vx::sound_preload("mp3/__snd__coin_long.mp3", [&](bool ok) { preloaded = ok; });
    // Set back before the posts run: the false expected below shows that the load was tried inside
    // the preload call.
    output.loadable = true;
    vx::sound_play("mp3/__snd__coin_long.mp3");
    vx::sound_play("mp3/__snd__coin_long.mp3");
    vx::sound_play("mp3/__snd__missing.mp3");
    vx::sound_stop_all();
    vx::run_main_thread_posts();

    const std::string coin = m_res + "mp3/__snd__coin_long.mp3";
    EXPECT_EQ(preloaded, false); // found, but the output could not load it
    EXPECT_EQ(output.preloaded, (std::vector<std::string>{coin}));
    // Two entries for three plays: the missing sound never reaches the output.
    EXPECT_EQ(output.played, (std::vector<std::string>{coin, coin}));
    EXPECT_EQ(output.stops, 1);
}
