#pragma once
// The end-to-end tests' fixture for online play: a Redis server of the suite's own on loopback
// with the access rules on, and game processes that each have their own writable folder and
// sign-in: players clicking the real widgets of the offscreen window
// (tests/programs/online_player.cpp) or a hostile peer that joins as a real partner
// (tests/programs/hostile_peer.cpp). Built only with the desktop backend, which the player needs.
#if defined(VELONIX_ONLINE_PLAYER) && defined(VELONIX_HOSTILE_PEER)
#include "online_test_support.h"
#include "platform/backend/redis/redis_server.h"
#include "support/child_process.h"
#include "support/real_time_wait.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <memory>
#include <string>
#include <vector>

namespace vxt {

// From the main menu through "Play..." and "Play online multiplayer game" to the connecting
// dialog, then the room's set-up: OK on the new game dialog and on the players order. With a
// picture name, the connecting dialog is written to that PNG.
inline std::string online_steps_to_the_set_up(const std::string& picture = {})
{
    return "screen=1,tap=23,screen=2,tap=32,screen=22," + (picture.empty() ? std::string() : "wait=300,png=" + picture + ",") +
           "screen=3,press=170,screen=20,press=171";
}

// The same set-up with one big province per player, a game that bots and automatic moves end
// soon: the first player chooses it, the second takes the first one's values before it presses.
inline std::string online_steps_to_a_quick_game(bool first)
{
    return std::string("screen=1,tap=23,screen=2,tap=32,screen=22,screen=3,") + (first ? "check=154," : "wait=6000,") +
           "press=170,screen=20,press=171,screen=4";
}

class Online_end_to_end : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "velonix-online-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        s_folder = pattern + "/";
        std::string why;
        vx::db::redis::ServerOptions options{s_folder + "redis", "127.0.0.1", 0, false};
        s_server = vx::db::redis::LocalServer::start(options, &why);
        ASSERT_TRUE(s_server) << why;
    }
    static void TearDownTestSuite()
    {
        s_server.reset();
        std::error_code ignored;
        std::filesystem::remove_all(s_folder, ignored);
    }
    void SetUp() override
    {
        ASSERT_TRUE(s_server);
        ASSERT_TRUE(s_server->clear());
        m_test_folder = s_folder + ::testing::UnitTest::GetInstance()->current_test_info()->name() + "/";
        std::error_code ignored;
        std::filesystem::remove_all(m_test_folder, ignored);
    }

    // A process's writable folder in this test.
    std::string data_folder(const std::string& name) const { return m_test_folder + name + "/"; }
    // The pictures go to VELONIX_ONLINE_PNG_DIR when it is set, else into the test's folder.
    std::string picture_folder() const
    {
        const char* dir = std::getenv("VELONIX_ONLINE_PNG_DIR");
        return dir && *dir ? std::string(dir) : m_test_folder;
    }
    std::vector<std::string> environment(const std::string& name) const
    {
        std::filesystem::create_directories(data_folder(name));
        return {"VELONIX_DATA_DIR=" + data_folder(name),
                "VELONIX_DATABASE=redis://" + std::string(vx::db::redis::LocalServer::client_user) + "@" +
                    s_server->host() + ":" + std::to_string(s_server->port()),
                "VELONIX_DATABASE_PASSWORD=" + s_server->client_password()};
    }
    ChildProcess& player(const std::string& name, const std::string& steps, const std::vector<std::string>& more = {})
    {
        std::vector<std::string> argv = {VELONIX_ONLINE_PLAYER, "--steps", steps, "--png-dir", picture_folder()};
        argv.insert(argv.end(), more.begin(), more.end());
        return started(ChildProcess::start_program(argv, environment(name)), name);
    }
    ChildProcess& hostile_peer(const std::string& name, const std::string& steps)
    {
        return started(ChildProcess::start_program({VELONIX_HOSTILE_PEER, "--steps", steps}, environment(name)), name);
    }
    bool until(const std::function<bool()>& done, int timeout_ms) { return poll_until(all(), done, timeout_ms); }
    // Every process's output, for a failure message.
    std::string outputs() const
    {
        std::string text;
        for (std::size_t i = 0; i < m_processes.size(); ++i)
            text += "--- process " + std::to_string(i) + "\n" + m_processes[i]->output();
        return text;
    }

    static inline std::string s_folder;
    static inline std::unique_ptr<vx::db::redis::LocalServer> s_server;

private:
    ChildProcess& started(std::unique_ptr<ChildProcess> process, const std::string& name)
    {
        if (!process)
            throw std::runtime_error("cannot start " + name);
        m_processes.push_back(std::move(process));
        return *m_processes.back();
    }
    std::vector<ChildProcess*> all() const
    {
        std::vector<ChildProcess*> out;
        for (const auto& p : m_processes)
            out.push_back(p.get());
        return out;
    }

    std::string m_test_folder;
    std::vector<std::unique_ptr<ChildProcess>> m_processes;
};

} // namespace vxt
#endif
