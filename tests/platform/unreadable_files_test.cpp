// The player's files when they exist but refuse to be read (no read permission): the store and
// the settings are set aside, the player id is left as it is and the game runs without a
// database. The tests run as root, whom permissions do not stop, so each opening runs in a
// process of its own that gives up root's privileges first.
#include "platform/engine/file_utils.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// What the opener printed, or "" when it could not run.
std::string run_opener(const std::string& what, const std::string& path)
{
    // The leak check cannot look into a process that changed its user.
    const std::string command = "ASAN_OPTIONS=detect_leaks=0 '" + std::string(VELONIX_FILE_OPENER) + "' " + what +
                                " '" + path + "' 2>&1";
    std::string out;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, pipe) != nullptr)
            out += buffer;
        if (::pclose(pipe) != 0)
            out += "(exit status)";
    }
    return out;
}

class UnreadableFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        char name[] = "/tmp/velonix-unreadable-XXXXXX";
        ASSERT_NE(::mkdtemp(name), nullptr);
        folder = std::string(name) + "/";
        ::chmod(name, 0777);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // A file of `content` that only its owner (root) may open: mode 000.
    std::string unreadable(const std::string& name, const std::string& content)
    {
        const std::string path = folder + name;
        EXPECT_TRUE(vx::write_file(path, content));
        ::chmod(path.c_str(), 0);
        return path;
    }

    std::string content(const std::string& path)
    {
        std::string text;
        vx::read_file(path, text);
        return text;
    }

    std::string folder;
};

TEST_F(UnreadableFiles, AnUnreadablePlayerIdIsNeverWrittenOverAndTheGameRunsWithoutADatabase)
{
    const std::string id = "AbCdEfGhIjKlMnOpQrStUvWxYz01";
    ASSERT_TRUE(vx::create_folder(folder + "rtdb"));
    ::chmod((folder + "rtdb").c_str(), 0777);
    const std::string user = unreadable("rtdb/user", id);
    const std::string out = run_opener("game", folder);
    EXPECT_NE(out.find("problem 3 " + user), std::string::npos) << out;
    EXPECT_NE(out.find("no database"), std::string::npos) << out;
    EXPECT_EQ(content(user), id);
    EXPECT_FALSE(vx::file_exists(folder + "rtdb/tree.db")) << "the store stays closed";

    ::chmod(user.c_str(), 0644);
    EXPECT_NE(run_opener("game", folder).find("database " + id), std::string::npos) << "readable again, the same player";
}

TEST_F(UnreadableFiles, UnreadableSettingsAndStoreFilesAreSetAsideWhole)
{
    const std::string settings = unreadable("settings.json", R"({"k": "kept"})");
    std::string out = run_opener("settings", settings);
    EXPECT_NE(out.find("problem 1 " + settings + ".corrupt-"), std::string::npos) << out;
    EXPECT_NE(out.find("value \n"), std::string::npos) << out;
    ASSERT_EQ(std::filesystem::directory_iterator(folder) == std::filesystem::directory_iterator(), false);
    std::vector<std::string> aside;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        aside.push_back(entry.path().string());
    ASSERT_EQ(aside.size(), 1u) << out;
    EXPECT_EQ(content(aside[0]), R"({"k": "kept"})");
    std::filesystem::remove(aside[0]);

    const std::string store = unreadable("tree.db", "a store that cannot be opened");
    out = run_opener("store", store);
    EXPECT_NE(out.find("problem 0 " + store + ".corrupt-"), std::string::npos) << out;
    const auto at = out.find("set aside ");
    ASSERT_NE(at, std::string::npos) << out;
    const std::string moved = out.substr(at + 10, out.find('\n', at) - at - 10);
    EXPECT_EQ(content(moved), "a store that cannot be opened");
}

} // namespace
