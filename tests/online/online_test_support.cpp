/*
 * Drives several controllers against one shared store, with test code deciding when time passes.
 * The world installs its own fake clock globally and gives each device a separate client.
 * Everything then moves through frame(), which advances the clock, lets a networked store catch up
 * and runs the main-thread posts around the controller ticks. The last two functions end real game
 * processes and search their output.
 */
#include "online_test_support.h"

#include "platform/engine/main_thread.h"
#include "support/db_test_support.h"

#include <gtest/gtest.h>

namespace vxt {

std::string OnlineDevice::uid() const
{
    // Empty until a user is signed in; add_device waits on that.
    auto user = client.auth->current_user();
    return user ? user->uid : std::string();
}

namespace {

// Null for a store that is not Redis, which is how the world learns that it need not wait in real
// time.
vx::db::redis::RedisClient* networked(const vx::db::Client& client)
{
    return dynamic_cast<vx::db::redis::RedisClient*>(client.database.get());
}

} // namespace

OnlineWorld::OnlineWorld(vx::db::Backend& backend) : m_backend(backend)
{
    vx::set_clock(&m_clock);
    vx::clear_main_thread_posts();
    m_writer = fixture_writer(m_backend);
    m_networked = networked(m_writer) != nullptr;
}

OnlineWorld::~OnlineWorld()
{
    // Devices go first, while the clock they ran on is still installed. The global clock pointer
    // is reset last, because m_clock dies with this object.
    devices.clear();
    m_writer = {};
    vx::clear_main_thread_posts();
    vx::set_clock(nullptr);
}

OnlineDevice& OnlineWorld::add_device()
{
    auto device = std::make_unique<OnlineDevice>();
    device->client = m_backend.new_client();
    device->controller = std::make_unique<NMPE2>();
    NMPE2& c = *device->controller;
    c.m_auth = device->client.auth.get();
    c.m_database = device->client.database.get();
    EXPECT_TRUE(c.f_backend_init());
    // The callbacks keep this raw pointer. It survives growth of the devices vector, which moves
    // the unique_ptr and not the device.
    OnlineDevice* d = device.get();
    c.m_cb_some_player_left_the_game = [d] { ++d->players_left; };
    c.m_cb_all_P_said_they_got_my_Story = [d](uint16_t version) { d->all_have_mine.push_back(version); };
    c.m_cb_I_recieved_a_new_Story__and_all_others = [d](uint8_t seat, const std::string& text) {
        d->reached_everyone.emplace_back(seat, text);
    };
    devices.push_back(std::move(device));
    pump_until([d] { return d->c().m_bl_connected && !d->uid().empty(); });
    return *d;
}

bool OnlineWorld::wait_for_the_server()
{
    // After one timeout later frames return at once, so a long run reports a single failure.
    if (!m_networked || m_server_lost)
        return !m_server_lost;
    // The clients the server can reach: the test's writer and every device whose link is up.
    std::vector<std::pair<std::string, vx::db::redis::RedisClient*>> clients{{"the test's writer", networked(m_writer)}};
    for (std::size_t i = 0; i < devices.size(); ++i)
        if (!devices[i]->link_cut)
            clients.emplace_back("device " + std::to_string(i), networked(devices[i]->client));
    const auto gave_up = [&](const std::string& what) {
        m_server_lost = true;
        ADD_FAILURE() << "waited " << k_generous_wait.count() << " ms of real time for " << what;
        return false;
    };
    // Each stage finishes for every client before the next begins: a listener checked earlier
    // could miss a write that a later client still had under way.
    for (const auto& [name, client] : clients)
        if (!client->wait_connected(k_generous_wait))
            return gave_up(name + " to connect to the server");
    for (const auto& [name, client] : clients)
        if (!client->wait_answered(k_generous_wait))
            return gave_up("the server's answers to what " + name + " issued");
    for (const auto& [name, client] : clients)
        if (!client->wait_heard(k_generous_wait))
            return gave_up("the listeners of " + name + " to hear the server");
    return true;
}

void OnlineWorld::frame(int ms)
{
    m_clock.advance(ms);
    wait_for_the_server();
    vx::run_main_thread_posts();
    for (auto& device : devices)
        if (device->ticking)
            device->c().f_OnTimer();
    vx::run_main_thread_posts();
}

void OnlineWorld::run_for(int ms, int step_ms)
{
    // Rounds up to whole steps: 250 ms in steps of 100 runs three frames, 300 ms.
    for (int passed = 0; passed < ms; passed += step_ms)
        frame(step_ms);
}

bool OnlineWorld::run_until(const std::function<bool()>& done, int max_ms, int step_ms)
{
    // The condition is tested before the first frame, so one that already holds costs no fake
    // time.
    for (int passed = 0; passed <= max_ms; passed += step_ms) {
        if (done())
            return true;
        frame(step_ms);
    }
    return done();
}

void OnlineWorld::write_waiting_player(int players, const std::string& id, const std::string& group_text)
{
    ++m_scripted_counter;
    const std::string path = "v2/waiting_for_game/" + std::to_string(players) + "/" + id;
    const vx::db::Value word(int64_t(gf_heartbeat_word(m_scripted_counter, 0xFF00000000ull)));
    writer().get_reference(path + "/n").set_value(word).release();
    // An empty text leaves any earlier "f" in place.
    if (!group_text.empty())
        writer().get_reference(path + "/f").set_value(vx::db::Value(group_text)).release();
    vx::run_main_thread_posts();
}

bool sanitizer_reported(const ChildProcess& process)
{
    const std::string out = process.output();
    return out.find("Sanitizer") != std::string::npos || out.find("runtime error:") != std::string::npos;
}

void end_without_sanitizer_reports(std::initializer_list<ChildProcess*> processes)
{
    // All are killed before any output is judged, so none runs on reacting to a partner's death.
    for (ChildProcess* process : processes)
        process->kill_now();
    for (ChildProcess* process : processes)
        EXPECT_FALSE(sanitizer_reported(*process)) << process->output();
}

} // namespace vxt
