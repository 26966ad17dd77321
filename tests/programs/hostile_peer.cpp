// A hostile peer for the end-to-end tests: the game's own online controller on the store from
// the environment (VELONIX_DATA_DIR, VELONIX_DATABASE), so it passes the waiting list and joins
// a room as a real partner; then it writes what a fair client never would. One line per event:
// "room" once seated, "<step> refused" or "<step> accepted" per write, "done", or "fail WHY".
//
//   velonix_hostile_peer --steps "big_story,other_seat,hold"
//
// Steps: big_story writes a 600 KiB story into its own seat; other_seat writes a story into the
// partner's seat; story=TEXT publishes TEXT as its next story through the story channel;
// wait=MS keeps the room alive that long; hold keeps it alive until the process is ended.
#include "online/nmpe2.h"
#include "platform/backend/backend_app.h"
#include "platform/engine/main_thread.h"
#include "platform/engine/settings_store.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

[[noreturn]] void fail(const std::string& why)
{
    std::printf("fail %s\n", why.c_str());
    std::fflush(stdout);
    std::_Exit(1);
}

std::vector<std::string> parse_steps(int argc, char** argv)
{
    if (argc != 3 || std::string(argv[1]) != "--steps")
        fail("usage: --steps STEPS");
    std::vector<std::string> steps;
    std::stringstream in(argv[2]);
    std::string item;
    while (std::getline(in, item, ','))
        if (!item.empty())
            steps.push_back(item);
    return steps;
}

class Peer
{
public:
    void frame()
    {
        const auto start = Clock::now();
        vx::run_main_thread_posts();
        if (m_c.m_bl_initialised && m_c.m_bl_idle)
            m_c.f_OnTimer();
        std::this_thread::sleep_until(start + std::chrono::milliseconds(16));
    }
    bool frames_until(const std::function<bool()>& done, int seconds)
    {
        const auto end = Clock::now() + std::chrono::seconds(seconds);
        while (!done()) {
            if (Clock::now() > end)
                return false;
            frame();
        }
        return true;
    }

    void join_a_room()
    {
        if (!frames_until([this] { return m_c.f_backend_init(); }, 20))
            fail("no database");
        m_c.m_error = NMPE2::e_all_ok;
        m_c.f_switch_to_M_N(NMPE2::e_looking, 2);
        m_c.m_players_requested = 2;
        if (!frames_until([this] { return m_c.m_state == NMPE2::e_in_room; }, 90))
            fail("no room");
        std::printf("room\n");
    }

    void run(const std::string& step)
    {
        if (step == "big_story")
            report(step, write(m_c.m_path_my_story, std::string(600 * 1024, 'A')));
        else if (step == "other_seat")
            report(step, write(m_c.m_path_room + "/g" + std::to_string(partner_seat()), std::string(64, 'A')));
        else if (step.rfind("story=", 0) == 0)
            publish(step.substr(6));
        else if (step.rfind("wait=", 0) == 0)
            frames_for(std::atoi(step.c_str() + 5));
        else if (step == "hold")
            frames_until([] { return false; }, 24 * 3600);
        else
            fail("unknown step " + step);
    }

private:
    int partner_seat() const { return m_c.m_my_seat == 1 ? 2 : 1; }

    vx::db::Error write(const std::string& path, std::string text)
    {
        auto done = m_c.m_database->get_reference(path).set_value(vx::db::Value(std::move(text)));
        if (!frames_until([&] { return done.status() != vx::db::FutureStatus::pending; }, 20))
            fail("no answer to a write of " + path);
        return done.error();
    }

    static void report(const std::string& step, vx::db::Error error)
    {
        std::printf("%s %s\n", step.c_str(), error == vx::db::Error::refused ? "refused" : error == vx::db::Error::none ? "accepted" : "failed");
    }

    void publish(const std::string& story)
    {
        if (!frames_until([this] { return m_c.f_bl_is_all_active_participants_have_my_last_story(); }, 30))
            fail("the partner never took my last story");
        if (m_c.f_try_to_send_my_new_story__1_127_bytes_only__first_1_byte_reserved(story) == 0)
            fail("the story was not sent");
        std::printf("story sent\n");
    }

    void frames_for(int ms)
    {
        const auto end = Clock::now() + std::chrono::milliseconds(ms);
        frames_until([&] { return Clock::now() > end; }, ms / 1000 + 2);
    }

    NMPE2 m_c;
};

} // namespace

int main(int argc, char** argv)
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const std::vector<std::string> steps = parse_steps(argc, argv);
    vx::settings_store_open();
    vx::backend_app_create();
    {
        Peer peer;
        peer.join_a_room();
        for (const std::string& step : steps)
            peer.run(step);
        std::printf("done\n");
    }
    vx::backend_app_destroy();
    return 0;
}
