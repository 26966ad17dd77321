/*
 * Checks the settings store, which keeps integers and strings in a JSON file. Some tests use the
 * shared store through the free functions, others build store objects of their own. A store writes
 * on each accepted change, so a second store opened on the same file shows what really reached the
 * disk. Files that cannot be used are moved aside and reported through a list that is emptied when
 * taken.
 */
#include "platform/engine/file_problems.h"
#include "platform/engine/file_utils.h"
#include "platform/engine/settings_store.h"
#include "support/test_folder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>

#include <sys/stat.h>
#include <unistd.h>

namespace {

class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::string folder = vxt::fresh_test_folder();
        ASSERT_FALSE(folder.empty());
        m_file = folder + "settings.json";
        // The shared store outlives a test, so one left open would bring its values and its file
        // along.
        vx::settings_store_close();
    }
    void TearDown() override { vx::settings_store_close(); }

    std::string m_file;
};

} // namespace

TEST_F(SettingsStoreTest, ValuesSurviveARestartOfTheStore)
{
    vx::settings_store_open_file(m_file);
    vx::settings_set_integer("visual_settings__AD_mode", 2);
    vx::settings_set_integer("games_stat__starts_3", -7);
    vx::settings_set_string("lang_code", "de");
    vx::settings_set_string("note", "Ăy \"quoted\"\n");
    vx::settings_set_integer("visual_settings__AD_mode", 0); // the last write wins
    vx::settings_store_close();

    // Opening again after the close forces the values to come from the file and not from memory.
    vx::settings_store_open_file(m_file);
    EXPECT_EQ(vx::settings_get_integer("visual_settings__AD_mode", 1), 0);
    EXPECT_EQ(vx::settings_get_integer("games_stat__starts_3", 0), -7);
    EXPECT_EQ(vx::settings_get_string("lang_code", ""), "de");
    EXPECT_EQ(vx::settings_get_string("note", ""), "Ăy \"quoted\"\n");
    // This key was never written, so the caller's default comes back.
    EXPECT_EQ(vx::settings_get_integer("tutorial_shown", 5), 5);
    EXPECT_FALSE(vx::file_exists(m_file + ".tmp"));
}

// A file that cannot be read is never written over: it is set aside whole (a pipe or a link to a
// device without hanging or flooding the start), the player is told, and the store starts empty.
TEST_F(SettingsStoreTest, AnUnreadableFileIsSetAsideAndReportedAndTheStoreStartsEmpty)
{
    const std::string folder = std::filesystem::path(m_file).parent_path().string() + "/";
    // The flag marks cases whose content can be read and compared; for a folder, pipe or device
    // link only the presence of the moved entry is checked.
    const struct {
        const char* name;
        std::function<void()> make;
        bool regular;
    } cases[] = {
        {"cut off mid-write", [&] { vx::write_file(m_file, "{\"sound_enabled\": 0, \"lang_co"); }, true},
        {"empty", [&] { vx::write_file(m_file, ""); }, true},
        {"garbage", [&] { vx::write_file(m_file, "\x01\xff garbage"); }, true},
        {"an array", [&] { vx::write_file(m_file, "[1, 2, 3]"); }, true},
        {"trailing bytes", [&] { vx::write_file(m_file, "{\"a\": 1}{"); }, true},
        {"larger than settings can be", [&] { vx::write_file(m_file, "{\"a\":\"" + std::string(2u << 20, 'x') + "\"}"); }, true},
        {"a folder", [&] { vx::create_folder(m_file); }, false},
        {"a pipe", [&] { ::mkfifo(m_file.c_str(), 0644); }, false},
        {"a link to /dev/zero", [&] { ::symlink("/dev/zero", m_file.c_str()); }, false},
    };
    ASSERT_TRUE(vx::write_file(folder + "user", "kept"));
    // Drops earlier reports, so that the single one expected per case belongs to that case.
    vx::take_file_problems();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The last case left a new settings file here. This call also removes folders, and a link
        // without touching its target.
        std::filesystem::remove_all(m_file);
        c.make();
        std::string before;
        if (c.regular) {
            // The oversized case is a little over 2 MiB, so the bound is raised to 8 MiB to read
            // it whole.
            ASSERT_TRUE(vx::read_file(m_file, before, 8u << 20));
        }
        vx::SettingsStore store(m_file);
        const auto problems = vx::take_file_problems();
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_EQ(problems[0].problem, vx::FileProblem::settings_set_aside);
        EXPECT_EQ(problems[0].path, store.set_aside_path());
        ASSERT_FALSE(store.set_aside_path().empty());
        std::string kept;
        // The other branch uses symlink_status, which looks at the link itself and does not follow
        // it to the device.
        if (c.regular)
            EXPECT_TRUE(vx::read_file(store.set_aside_path(), kept, 8u << 20) && kept == before) << "kept whole";
        else
            EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(store.set_aside_path())));
        EXPECT_FALSE(store.has("sound_enabled"));
        EXPECT_TRUE(store.set_integer("logging_enabled", 1));
        // Read through a second store while the first is still open, so the value must already be
        // on file.
        EXPECT_EQ(vx::SettingsStore(m_file).get_integer("logging_enabled", 0), 1);
        EXPECT_TRUE(vx::take_file_problems().empty()) << "the new file reads back";
        // An unrelated neighbour must survive both the move and the cleaning at opening.
        EXPECT_TRUE(vx::read_file(folder + "user", kept) && kept == "kept");
        std::filesystem::remove_all(store.set_aside_path());
    }
}

TEST_F(SettingsStoreTest, TemporaryFilesOfKilledWritesAreRemovedAtOpening)
{
    ASSERT_TRUE(vx::write_file(m_file, "{\"a\": 1}"));
    // Both names add a dot and six characters to the settings file name, as an interrupted write
    // would leave them.
    for (const char* leftover : {".Ab3xY9", ".000000"})
        ASSERT_TRUE(vx::write_file(m_file + leftover, "{\"a\""));
    ASSERT_TRUE(vx::write_file(m_file + ".notes", "mine"));
    vx::SettingsStore store(m_file);
    EXPECT_EQ(store.get_integer("a", 0), 1);
    EXPECT_FALSE(vx::file_exists(m_file + ".Ab3xY9"));
    EXPECT_FALSE(vx::file_exists(m_file + ".000000"));
    EXPECT_TRUE(vx::file_exists(m_file + ".notes")) << "only the write's own temporary names";
}

TEST_F(SettingsStoreTest, StoredValuesOfTheWrongKindReadAsTheirDefault)
{
    // 3000000000 is above the int limit of 2147483647 and is refused, while -2147483648 just fits.
    // Neither 1.5 nor true is converted.
    ASSERT_TRUE(vx::write_file(m_file, R"({"sea": 128, "lang_code": 5, "big": 3000000000,
        "neg": -2147483648, "float": 1.5, "flag": true, "list": [1], "text": "en"})"));
    vx::SettingsStore store(m_file);
    EXPECT_EQ(store.get_integer("sea", 0), 128);
    EXPECT_EQ(store.get_string("lang_code", "xx"), "xx");
    // The default of 9 matches no stored value, so a rounded, cut or converted number cannot pass
    // for it.
    EXPECT_EQ(store.get_integer("big", 9), 9);
    EXPECT_EQ(store.get_integer("neg", 0), -2147483648);
    EXPECT_EQ(store.get_integer("float", 9), 9);
    EXPECT_EQ(store.get_integer("flag", 9), 9);
    EXPECT_EQ(store.get_integer("list", 9), 9);
    EXPECT_EQ(store.get_integer("text", 9), 9);
    EXPECT_EQ(store.get_string("text", ""), "en");
}

TEST_F(SettingsStoreTest, RefusedWritesChangeNothing)
{
    vx::SettingsStore store(m_file);
    // A good value goes in first, so a refused write that cleared or changed it would be noticed.
    ASSERT_TRUE(store.set_string("lang_code", "fr"));
    EXPECT_FALSE(store.set_string("lang_code", "\xC3"));      // cut UTF-8 sequence
    EXPECT_FALSE(store.set_string("lang_code", "\xC0\xAF"));  // overlong form
    EXPECT_FALSE(store.set_string("lang_code", "\xED\xA0\x80")); // surrogate
    EXPECT_FALSE(store.set_integer("", 1));
    // Keys go into the same JSON text as values, so they must be valid UTF-8 as well.
    EXPECT_FALSE(store.set_integer("bad\xFF", 1));
    EXPECT_EQ(store.get_string("lang_code", ""), "fr");
    EXPECT_FALSE(store.has(""));

    // Memory could be right while the file is not, so the file is read on its own.
    vx::SettingsStore reopened(m_file);
    EXPECT_EQ(reopened.get_string("lang_code", ""), "fr");
}

TEST_F(SettingsStoreTest, AFailedWriteKeepsTheValueForTheRunAndTheNextWriteStoresIt)
{
    const std::string folder = std::filesystem::path(m_file).parent_path().string() + "/later/";
    vx::SettingsStore store(folder + "settings.json");
    // False means not stored on file; the value still counts for this run, as the next line shows
    // with a default of 1.
    EXPECT_FALSE(store.set_integer("sound_enabled", 0)); // the folder does not exist yet
    EXPECT_EQ(store.get_integer("sound_enabled", 1), 0);

    ASSERT_TRUE(vx::create_folder(folder));
    // Skipping the write because the value is the same would lose it for good, so the store has to
    // remember that the file is behind.
    EXPECT_TRUE(store.set_integer("sound_enabled", 0)); // unchanged value, but not yet on file
    vx::SettingsStore reopened(folder + "settings.json");
    EXPECT_EQ(reopened.get_integer("sound_enabled", 1), 0);
}

TEST_F(SettingsStoreTest, WithoutAStoreReadsGiveDefaultsAndWritesAreSkipped)
{
    ASSERT_EQ(vx::settings_store(), nullptr);
    vx::settings_set_integer("tutorial_shown", 1);
    vx::settings_set_string("lang_code", "de");
    EXPECT_EQ(vx::settings_get_integer("tutorial_shown", 0), 0);
    EXPECT_EQ(vx::settings_get_string("lang_code", ""), "");
    // Neither reading nor writing opens a store on its own.
    EXPECT_EQ(vx::settings_store(), nullptr);
}

TEST_F(SettingsStoreTest, AnInMemoryStoreKeepsValuesAndWritesNoFile)
{
    vx::settings_store_open_in_memory();
    ASSERT_NE(vx::settings_store(), nullptr);
    vx::settings_set_integer("mfsop_v_2", 31);
    vx::settings_set_string("lang_code", "ja");
    EXPECT_EQ(vx::settings_get_integer("mfsop_v_2", 0), 31);
    EXPECT_EQ(vx::settings_get_string("lang_code", ""), "ja");
    // The kind is checked in memory too: "ja" read as an integer gives the default.
    EXPECT_EQ(vx::settings_get_integer("lang_code", -1), -1);
    // An empty path is how a store without a file shows itself.
    EXPECT_TRUE(vx::settings_store()->file_path().empty());
    EXPECT_FALSE(vx::file_exists(m_file));
}
