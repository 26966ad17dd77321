// Online play end to end: a Redis server of the test's own on loopback with the access rules on,
// and game processes that each have their own writable folder and sign-in, clicking the real
// widgets of the offscreen window (tests/programs/online_player.cpp), or a hostile peer that
// joins as a real partner (tests/programs/hostile_peer.cpp).
// Built only with the desktop backend, which the player program needs.
#if defined(VELONIX_ONLINE_PLAYER) && defined(VELONIX_HOSTILE_PEER)
#include "platform/backend/redis/redis_server.h"
#include "support/child_process.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using vxt::ChildProcess;

// From the main menu through "Play..." and "Play online multiplayer game" to the connecting
// dialog, then the room's set-up: OK on the new game dialog and on the players order.
// With a picture name, the connecting dialog is written to that PNG.
std::string to_the_set_up(const std::string& picture = {})
{
    return "screen=1,tap=23,screen=2,tap=32,screen=22," + (picture.empty() ? std::string() : "wait=300,png=" + picture + ",") +
           "screen=3,press=170,screen=20,press=171";
}

class Online_play_end_to_end : public ::testing::Test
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
    }

    // The pictures go to VELONIX_ONLINE_PNG_DIR when it is set, else into the test's folder.
    static std::string picture_folder()
    {
        const char* dir = std::getenv("VELONIX_ONLINE_PNG_DIR");
        return dir && *dir ? std::string(dir) : s_folder;
    }
    static std::vector<std::string> environment(const std::string& name)
    {
        const std::string data = s_folder + name + "/";
        std::filesystem::create_directories(data);
        return {"VELONIX_DATA_DIR=" + data,
                "VELONIX_DATABASE=redis://" + std::string(vx::db::redis::LocalServer::client_user) + "@" +
                    s_server->host() + ":" + std::to_string(s_server->port()),
                "VELONIX_DATABASE_PASSWORD=" + s_server->client_password()};
    }
    ChildProcess& player(const std::string& name, const std::string& steps)
    {
        m_processes.push_back(ChildProcess::start(
            {VELONIX_ONLINE_PLAYER, "--steps", steps, "--png-dir", picture_folder()}, environment(name)));
        EXPECT_TRUE(m_processes.back()) << name;
        return *m_processes.back();
    }
    ChildProcess& hostile_peer(const std::string& name, const std::string& steps)
    {
        m_processes.push_back(ChildProcess::start({VELONIX_HOSTILE_PEER, "--steps", steps}, environment(name)));
        EXPECT_TRUE(m_processes.back()) << name;
        return *m_processes.back();
    }
    std::vector<ChildProcess*> all() const
    {
        std::vector<ChildProcess*> out;
        for (const auto& p : m_processes)
            out.push_back(p.get());
        return out;
    }
    bool until(const std::function<bool()>& done, int timeout_ms) { return vxt::poll_until(all(), done, timeout_ms); }
    // Every process's output, for a failure message.
    std::string outputs() const
    {
        std::string text;
        for (std::size_t i = 0; i < m_processes.size(); ++i)
            text += "--- process " + std::to_string(i) + "\n" + m_processes[i]->output();
        return text;
    }
    static bool sanitizer_reported(const ChildProcess& p)
    {
        const std::string out = p.output();
        return out.find("Sanitizer") != std::string::npos || out.find("runtime error:") != std::string::npos;
    }

    static std::string s_folder;
    static std::unique_ptr<vx::db::redis::LocalServer> s_server;
    std::vector<std::unique_ptr<ChildProcess>> m_processes;
};

std::string Online_play_end_to_end::s_folder;
std::unique_ptr<vx::db::redis::LocalServer> Online_play_end_to_end::s_server;

TEST_F(Online_play_end_to_end, TwoPlayersFindEachOtherAgreeOnTheSetUpAndOnTheMapMaker)
{
    ChildProcess& a = player("a", to_the_set_up("online_connecting") + ",screen=12|13|14|15|4,hold");
    // The second comes a little later, so the first one's connecting dialog waits alone.
    ChildProcess& b = player("b", "wait=2500," + to_the_set_up() + ",screen=12|13|14|15|4,hold");
    const auto reached_the_map_hand_out = [](const ChildProcess& p) {
        for (const char* line : {"screen 12", "screen 13", "screen 14", "screen 15", "screen 4"})
            if (p.has_line(line))
                return true;
        return false;
    };
    ASSERT_TRUE(until([&] { return (reached_the_map_hand_out(a) && reached_the_map_hand_out(b)) || !a.running() || !b.running(); }, 150000))
        << outputs();
    ASSERT_TRUE(a.running() && b.running()) << outputs();
    for (ChildProcess* p : {&a, &b}) {
        EXPECT_TRUE(p->has_line("screen 22")) << p->output();
        EXPECT_TRUE(p->has_line("screen 3")) << p->output();
        EXPECT_TRUE(p->has_line("screen 20")) << p->output();
    }
    // One device makes the map (12), the other waits for it (14).
    EXPECT_NE(a.has_line("screen 12") || a.has_line("screen 13"), b.has_line("screen 12") || b.has_line("screen 13"))
        << outputs();
    a.kill_now();
    b.kill_now();
    EXPECT_FALSE(sanitizer_reported(a)) << a.output();
    EXPECT_FALSE(sanitizer_reported(b)) << b.output();
}

TEST_F(Online_play_end_to_end, TheServerRefusesAHostilePeersOversizedStoryAndItsWriteOfTheOthersSeat)
{
    ChildProcess& a = player("a", "screen=1,tap=23,screen=2,tap=32,screen=3,hold");
    ChildProcess& peer = hostile_peer("peer", "big_story,other_seat,wait=1000");
    ASSERT_TRUE(until([&] { return !peer.running(); }, 120000)) << outputs();
    EXPECT_EQ(peer.exit_status(), 0) << outputs();
    EXPECT_TRUE(peer.has_line("room")) << outputs();
    EXPECT_TRUE(peer.has_line("big_story refused")) << outputs();
    EXPECT_TRUE(peer.has_line("other_seat refused")) << outputs();
    EXPECT_TRUE(a.running()) << outputs();
    a.kill_now();
    EXPECT_FALSE(sanitizer_reported(a)) << a.output();
    EXPECT_FALSE(sanitizer_reported(peer)) << peer.output();
}

TEST_F(Online_play_end_to_end, APeerThatAgreesLikeAFairPartnerLeavesTheMapToThePlayer)
{
    ChildProcess& a = player("a", to_the_set_up() + ",screen=12|13|14|15|4,hold");
    ChildProcess& peer = hostile_peer("peer", "agree,got=10,hold");
    ASSERT_TRUE(until([&] { return a.has_line("screen 12") || a.has_line("screen 13") || !a.running() || !peer.running(); }, 120000))
        << outputs();
    EXPECT_TRUE(a.running() && peer.running()) << outputs();
    EXPECT_TRUE(peer.line_starting("got 1 ") != "" && peer.line_starting("got 3 ") != "") << outputs();
    a.kill_now();
    peer.kill_now();
    EXPECT_FALSE(sanitizer_reported(a)) << a.output();
}

} // namespace
#endif
