#pragma once
// Simulated devices for the online controller: each its own client of one store and its own
// controller, ticked frame by frame on a fake clock; scripted waiting players written straight
// into the tree; and the end of the game processes of an end-to-end test.
#include "online/nmpe2.h"
#include "platform/backend/db_backend.h"
#include "platform/engine/clock.h"
#include "support/child_process.h"

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace vxt {

// A room of two active seats in which this device holds `my_seat`.
inline void gf_seat_in_a_room_of_two(NMPE2& c, int my_seat)
{
    c.m_seats.resize(3);
    c.m_seats[1].m_bl_active = c.m_seats[2].m_bl_active = 1;
    c.m_my_seat = my_seat;
}

struct OnlineDevice {
    vx::db::Client client;
    std::unique_ptr<NMPE2> controller;
    int players_left = 0;
    std::vector<uint16_t> all_have_mine;
    std::vector<std::pair<int, std::string>> reached_everyone;
    bool ticking = true;

    bool link_cut = false;

    NMPE2& c() { return *controller; }
    std::string uid() const;
    void cut_link(bool cut)
    {
        link_cut = cut;
        client.hooks->set_link_up(!cut);
    }
};

class OnlineWorld {
public:
    explicit OnlineWorld(vx::db::Backend& backend);
    ~OnlineWorld();

    OnlineDevice& add_device();
    // One frame: deliveries, then every ticking device's controller tick, then deliveries. On a
    // networked store the frame first waits in real time until the server has answered what
    // every client issued and every listener has heard what the server then held, so the fake
    // clock never runs ahead of the server, however loaded the machine.
    void frame(int ms = 100);
    void run_for(int ms, int step_ms = 100);
    // Frames until `done` holds; false when `max_ms` of fake time pass first.
    bool run_until(const std::function<bool()>& done, int max_ms = 30000, int step_ms = 100);

    vx::FakeClock& clock() { return m_clock; }
    // The test's own client: it writes as other players would, even what the rules refuse.
    vx::db::Database& writer() { return *m_writer.database; }
    // A waiting player written by the test: "n" counts up on every call, "f" as given.
    void write_waiting_player(int players, const std::string& id, const std::string& group_text);

    std::vector<std::unique_ptr<OnlineDevice>> devices;

private:
    // False (and the failure reported) when the server did not catch up within the generous
    // limit; no later frame waits then.
    bool wait_for_the_server();

    vx::FakeClock m_clock;
    vx::db::Backend& m_backend;
    vx::db::Client m_writer;
    bool m_networked = false;
    bool m_server_lost = false;
    int64_t m_scripted_counter = 0;
};

// Whether a game process's output holds a report of AddressSanitizer or UBSan.
bool sanitizer_reported(const ChildProcess& process);
// Kills every one of an end-to-end test's game processes still running, as when the device dies,
// and expects that none of them reported a sanitizer finding (the output shows it if one did).
void end_without_sanitizer_reports(std::initializer_list<ChildProcess*> processes);

} // namespace vxt
