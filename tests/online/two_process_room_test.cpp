// Two game processes on the Redis store with its access rules, each with its own writable
// folder, controller and the engine's real clock: they find each other, share one room, pass a
// story each way, and the one left notices the other's death.
#include "online/nmpe2.h"
#include "platform/backend/backend_app.h"
#include "platform/backend/redis/redis_server.h"
#include "platform/engine/clock.h"
#include "platform/engine/main_thread.h"
#include "support/child_process.h"
#include "support/db_test_support.h"
#include "support/test_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <sstream>
#include <thread>

namespace {

// The partner's seat record of a two-player room.
const CPI2* partner_seat(const NMPE2& c)
{
    for (int seat = 1; seat < int(c.m_seats.size()); ++seat)
        if (seat != c.m_my_seat)
            return &c.m_seats[std::size_t(seat)];
    return nullptr;
}

// Run by TwoRoomProcesses in each child: one device's controller ticked about 60 times a second.
// It tells the parent "room <path> <seat>" once in the room, "got <text>" for the partner's
// story, "held" when the partner holds its own, and "left <ms since the partner's last sign>".
TEST(RoomDeviceProcess, LooksForAPartnerAndReports)
{
    if (std::getenv("VELONIX_ROOM_DEVICE") == nullptr)
        GTEST_SKIP() << "runs only as another test's child process";
    vx::clear_main_thread_posts();
    vx::backend_app_create();
    {
        NMPE2 c;
        bool left = false;
        c.m_cb_some_player_left_the_game = [&] {
            const CPI2* partner = partner_seat(c);
            vxt::tell_parent("left " + std::to_string(partner ? vx::engine_ms() - partner->m_ms_last_sign : -1));
            left = true;
        };
        c.m_cb_I_recieved_a_new_Story__and_all_others = [](uint8_t, const std::string& text) {
            vxt::tell_parent("got " + text);
        };
        c.m_cb_all_P_said_they_got_my_Story = [](uint16_t) { vxt::tell_parent("held"); };
        ASSERT_TRUE(c.f_backend_init());
        ASSERT_TRUE(vxt::pump_until([&] { return c.m_bl_connected && c.m_auth->current_user().has_value(); }));
        const std::string uid = c.m_auth->current_user()->uid;
        c.f_switch_to_M_N(3, 2);
        bool in_room = false;
        const int64_t end = vx::engine_ms() + 60000;
        while (!left && vx::engine_ms() < end) {
            vx::run_main_thread_posts();
            c.f_OnTimer();
            if (c.m_state == 5 && !in_room) {
                in_room = true;
                vxt::tell_parent("room " + c.m_path_room + " " + std::to_string(c.m_my_seat));
                c.f_try_to_send_my_new_story__1_127_bytes_only__first_1_byte_reserved("Afrom " + uid + '\0');
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(16));
        }
        EXPECT_TRUE(left);
    }
    vx::backend_app_destroy();
    vx::clear_main_thread_posts();
}

TEST(TwoRoomProcesses, FindEachOtherShareARoomAndNoticeADeath)
{
    const auto& server = vxt::redis_rules_server();
    ASSERT_TRUE(server.clear());
    const std::string folder = vxt::fresh_test_folder();
    ASSERT_FALSE(folder.empty());
    auto device = [&](const std::string& name) {
        std::vector<std::string> environment = vxt::database_environment(server);
        environment.push_back("VELONIX_ROOM_DEVICE=1");
        environment.push_back("VELONIX_DATA_DIR=" + folder + name + "/"); // its own kept player
        return vxt::ChildProcess::start("RoomDeviceProcess.*", environment);
    };
    auto a = device("a");
    auto b = device("b");
    ASSERT_TRUE(a && b);

    std::string room[2];
    int seat[2] = {0, 0};
    int index = 0;
    for (auto* device : {a.get(), b.get()}) {
        const auto line = device->read_line_starting("room ", 30000);
        ASSERT_TRUE(line.has_value()) << "device " << index << " reached no room";
        std::istringstream words(line->substr(5));
        words >> room[index] >> seat[index];
        ++index;
    }
    EXPECT_EQ(room[0], room[1]) << "one room";
    EXPECT_NE(seat[0], seat[1]);
    // Each device hears the partner's story and the partner's acknowledgement of its own, in
    // either order.
    for (auto* device : {a.get(), b.get()}) {
        bool got = false, held = false;
        while (!(got && held)) {
            const auto line = device->read_line(10000);
            ASSERT_TRUE(line.has_value()) << "story " << got << ", acknowledged " << held;
            got = got || line->rfind("got from ", 0) == 0;
            held = held || *line == "held";
        }
    }

    b->kill_now();
    const auto killed = std::chrono::steady_clock::now();
    const auto left = a->read_line_starting("left ", 20000);
    const auto after_kill = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - killed);
    ASSERT_TRUE(left.has_value()) << "the player-left callback ran";
    const long after_last_sign = std::stol(left->substr(5));
    // Silent for 12 s after its last heartbeat seen, which came at most one 2 s period before the
    // kill; a tick or a delivery late.
    EXPECT_GE(after_last_sign, 12000);
    EXPECT_LE(after_last_sign, 14000);
    EXPECT_GE(after_kill.count(), 9800);
    EXPECT_LE(after_kill.count(), 14000);
    RecordProperty("ms_from_kill_to_player_left", int(after_kill.count()));
    RecordProperty("ms_from_last_sign_to_player_left", int(after_last_sign));
    EXPECT_TRUE(a->exited_well(5000));
}

} // namespace

