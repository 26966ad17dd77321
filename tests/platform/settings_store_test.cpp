#include "platform/engine/file_utils.h"
#include "platform/engine/settings_store.h"
#include "support/test_folder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>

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

    vx::settings_store_open_file(m_file);
    EXPECT_EQ(vx::settings_get_integer("visual_settings__AD_mode", 1), 0);
    EXPECT_EQ(vx::settings_get_integer("games_stat__starts_3", 0), -7);
    EXPECT_EQ(vx::settings_get_string("lang_code", ""), "de");
    EXPECT_EQ(vx::settings_get_string("note", ""), "Ăy \"quoted\"\n");
    EXPECT_EQ(vx::settings_get_integer("tutorial_shown", 5), 5);
    EXPECT_FALSE(vx::file_exists(m_file + ".tmp"));
}

TEST_F(SettingsStoreTest, ABrokenFileLoadsEmptyAndTheNextWriteReplacesIt)
{
    const std::string broken[] = {
        "{\"sound_enabled\": 0, \"lang_co", // cut off mid-write
        "",
        "\x01\xff garbage",
        "[1, 2, 3]",
        "{\"a\": 1}{",
    };
    for (const std::string& content : broken) {
        ASSERT_TRUE(vx::write_file(m_file, content));
        vx::SettingsStore store(m_file);
        EXPECT_EQ(store.get_integer("sound_enabled", 1), 1) << content;
        EXPECT_TRUE(store.set_integer("logging_enabled", 1));

        vx::SettingsStore reopened(m_file);
        EXPECT_EQ(reopened.get_integer("logging_enabled", 0), 1) << content;
        std::string text;
        ASSERT_TRUE(vx::read_file(m_file, text));
        EXPECT_TRUE(nlohmann::json::accept(text)) << content;
    }
}

TEST_F(SettingsStoreTest, StoredValuesOfTheWrongKindReadAsTheirDefault)
{
    ASSERT_TRUE(vx::write_file(m_file, R"({"sea": 128, "lang_code": 5, "big": 3000000000,
        "neg": -2147483648, "float": 1.5, "flag": true, "list": [1], "text": "en"})"));
    vx::SettingsStore store(m_file);
    EXPECT_EQ(store.get_integer("sea", 0), 128);
    EXPECT_EQ(store.get_string("lang_code", "xx"), "xx");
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
    ASSERT_TRUE(store.set_string("lang_code", "fr"));
    EXPECT_FALSE(store.set_string("lang_code", "\xC3"));      // cut UTF-8 sequence
    EXPECT_FALSE(store.set_string("lang_code", "\xC0\xAF"));  // overlong form
    EXPECT_FALSE(store.set_string("lang_code", "\xED\xA0\x80")); // surrogate
    EXPECT_FALSE(store.set_integer("", 1));
    EXPECT_FALSE(store.set_integer("bad\xFF", 1));
    EXPECT_EQ(store.get_string("lang_code", ""), "fr");
    EXPECT_FALSE(store.has(""));

    vx::SettingsStore reopened(m_file);
    EXPECT_EQ(reopened.get_string("lang_code", ""), "fr");
}

TEST_F(SettingsStoreTest, AFailedWriteKeepsTheValueForTheRunAndTheNextWriteStoresIt)
{
    const std::string folder = std::filesystem::path(m_file).parent_path().string() + "/later/";
    vx::SettingsStore store(folder + "settings.json");
    EXPECT_FALSE(store.set_integer("sound_enabled", 0)); // the folder does not exist yet
    EXPECT_EQ(store.get_integer("sound_enabled", 1), 0);

    ASSERT_TRUE(vx::create_folder(folder));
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
    EXPECT_EQ(vx::settings_get_integer("lang_code", -1), -1);
    EXPECT_TRUE(vx::settings_store()->file_path().empty());
    EXPECT_FALSE(vx::file_exists(m_file));
}

// A settings.json that is a pipe or a link to a device must not hang or flood the start: the store
// opens empty at once, and the next write puts a real file in its place.
TEST_F(SettingsStoreTest, APipeOrADeviceUnderTheNameOpensEmptyAndIsReplaced)
{
    const std::string zero_link = m_file + ".zero";
    ASSERT_EQ(::symlink("/dev/zero", zero_link.c_str()), 0);
    ASSERT_EQ(::mkfifo(m_file.c_str(), 0644), 0);
    for (const std::string& path : {m_file, zero_link}) {
        SCOPED_TRACE(path);
        vx::SettingsStore store(path);
        EXPECT_FALSE(store.has("snd_enabled"));
        EXPECT_TRUE(store.set_integer("snd_enabled", 0));
        EXPECT_TRUE(vx::file_exists(path));
        EXPECT_EQ(vx::SettingsStore(path).get_integer("snd_enabled", 1), 0);
    }
}
