// A hostile peer for the end-to-end tests: the game's own online controller on the store from
// the environment (VELONIX_DATA_DIR, VELONIX_DATABASE), so it passes the waiting list and joins
// a room as a real partner; then it writes what a fair client never would. One line per event:
// "room" once seated, "<step> refused" or "<step> accepted" per write, "room ended" with
// "lost the server" or "partner gone" when its controller leaves the room, "done", or
// "fail WHY".
//
//   velonix_hostile_peer --steps "big_story,other_seat,hold"
//
// Steps: big_story writes a 600 KiB story into its own seat; other_seat writes a story into the
// partner's seat; agree from then on answers the partner's set-up as a fair partner would (each
// set-up row sent back unchanged, a map creation slower than any, so the partner makes the map);
// got=TYPE waits for the partner's story of that type ("got TYPE turn T player P"); then, once
// the partner made the map (its start map received), as this peer's turn: bad_map sends a map
// story with land outside the playable area, bad_money one with a province's money beyond what
// the game holds, off_grid_move the map unchanged with a move to a tile off the grid; wait=MS
// keeps the room alive that long; hold keeps it alive until the process is ended.
#include "online/game_data_codec.h"
#include "online/map_story.h"
#include "online/nmpe2.h"
#include "online/story_wrapper.h"
#include "platform/backend/backend_app.h"
#include "platform/engine/main_thread.h"
#include "platform/engine/settings_store.h"

#include <chrono>
#include <deque>
#include <map>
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
        report_room_end();
        publish_next();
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
        m_c.m_cb_I_recieved_a_new_Story__and_all_others = [this](uint8_t, const std::string& text) { take(text); };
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
        else if (step == "agree")
            m_bl_agree = true;
        else if (step == "bad_map" || step == "bad_money" || step == "off_grid_move")
            send_my_turn(step);
        else if (step.rfind("got=", 0) == 0)
            wait_for_story(std::atoi(step.c_str() + 4));
        else if (step.rfind("wait=", 0) == 0)
            frames_for(std::atoi(step.c_str() + 5));
        else if (step == "hold")
            frames_until([] { return false; }, 24 * 3600);
        else
            fail("unknown step " + step);
    }

private:
    void report_room_end()
    {
        const bool in_room = m_c.m_state == NMPE2::e_in_room;
        if (m_bl_was_in_room && !in_room)
            std::printf("room ended %s\n", m_c.m_bl_lost_the_server ? "lost the server" : "partner gone");
        m_bl_was_in_room = in_room;
    }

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

    struct Received {
        int turn = 0;
        int player = 0;
        std::string text; // without the version byte
    };

    // A story of the partner that reached everyone: [protocol 2, type, turn 2, player, flag, body].
    void take(const std::string& text)
    {
        if (text.size() < k_story_header_bytes - 1)
            return;
        const int type = uint8_t(text[2]);
        Received& r = m_received[type];
        r.turn = (uint8_t(text[3]) - 1) * 126 + (uint8_t(text[4]) - 1);
        r.player = uint8_t(text[5]) - 1;
        r.text = text;
        std::printf("got %d turn %d player %d\n", type, r.turn, r.player);
        if (type >= e_story_map_01 && type <= e_story_units_moves) {
            ++m_game_data_stories;
            m_last_game_data = r;
        }
        if (!m_bl_agree)
            return;
        if (type >= e_story_panel_1 && type <= e_story_panel_last)
            queue("A" + text);
        else if (type == e_story_speed)
            queue(slowest_speed_story(text));
    }

    // Every player's map creation as slow as a human's can be: the partner makes the map.
    static std::string slowest_speed_story(const std::string& partners)
    {
        std::vector<uint16_t> speeds;
        const std::string body = partners.substr(k_story_header_bytes - 1, partners.find('\0') - (k_story_header_bytes - 1));
        for (int players = 2; players <= 8 && speeds.empty(); ++players)
            if (!gf_read_speed_story_text(body, players, speeds))
                speeds.clear();
        for (uint16_t& speed : speeds)
            speed = 65000;
        const auto header = gf_story_header(e_story_speed, 0, 0, 0);
        return std::string(header.begin(), header.end()) + gf_speed_story_text(speeds) + '\0';
    }

    void queue(std::string story)
    {
        if (story.back() != '\0')
            story.push_back('\0');
        m_outbox.push_back(std::move(story));
    }

    // One story at a time, once the partner holds the one before.
    void publish_next()
    {
        if (m_outbox.empty() || m_c.m_state != NMPE2::e_in_room || !m_c.f_bl_is_all_active_participants_have_my_last_story())
            return;
        if (m_c.f_try_to_send_my_new_story__1_127_bytes_only__first_1_byte_reserved(m_outbox.front()) != 0)
            m_outbox.pop_front();
    }

    // The start map as the partner sent it; fails without one.
    C_map_story partners_start_map() const
    {
        const auto it = m_received.find(e_story_map_01_start);
        if (it == m_received.end())
            fail("no start map to play on");
        std::string text = it->second.text;
        if (!text.empty() && text.back() == '\0')
            text.pop_back();
        C_map_story map;
        if (!gf_read_map_story(text, C_map_story_limits{8, 0, 0}, map))
            fail("the partner's start map does not read");
        return map;
    }

    // My turn: the first one when I am player 1; else after the partner's turn has ended (its
    // first game data after the start map), the turn that follows it.
    std::pair<int, int> my_turn()
    {
        const int me = m_c.m_my_seat;
        if (me == 1)
            return {1, me};
        if (!frames_until([this] { return m_game_data_stories >= 2; }, 120))
            fail("the partner never ended its turn");
        return {m_last_game_data.player < me ? m_last_game_data.turn : m_last_game_data.turn + 1, me};
    }

    void send_my_turn(const std::string& kind)
    {
        const auto [turn, player] = my_turn();
        C_map_story map = partners_start_map();
        map.m_type = e_story_map_01;
        map.m_turn = turn;
        map.m_player = player;
        const int h = map.m_fields[1];
        if (kind == "bad_map")
            map.m_owners[0] = uint8_t(player); // tile (0, 0) lies outside the playable area
        if (kind == "bad_money" && !map.m_money.empty())
            map.m_money[0].second = 2'000'000'000;
        if (kind == "bad_money" && map.m_money.empty())
            map.m_money.emplace_back(uint16_t(1 * 256 + h / 2), 2'000'000'000);
        map.m_fields[16] = int(map.m_money.size());
        const bool with_moves = kind == "off_grid_move";
        map.m_flag = with_moves ? 1 : 0; // an odd flag: more parts follow
        const std::vector<uint8_t> bytes = gf_map_story_bytes(map);
        queue(std::string(bytes.begin(), bytes.end()));
        if (with_moves) {
            // A whole turn: the map at its end, at its start, then the moves between them.
            map.m_type = e_story_map_01_start;
            const std::vector<uint8_t> start = gf_map_story_bytes(map);
            queue(std::string(start.begin(), start.end()));
            CCell_changes_Move_Wave move;
            move.m_from_x = 1;
            move.m_from_y = int8_t(h / 2);
            move.m_to_x = 127; // beyond the grid's 125 columns and 90 rows
            move.m_to_y = 100;
            move.m_owner_after = uint8_t(player);
            const auto header = gf_story_header(e_story_units_moves, turn, player, 0);
            queue(std::string(header.begin(), header.end()) + gf_moves_story_text({move}) + '\0');
        }
        frames_until([this] { return m_outbox.empty(); }, 30);
        std::printf("%s sent for turn %d player %d\n", kind.c_str(), turn, player);
    }

    void wait_for_story(int type)
    {
        if (!frames_until([&] { return m_received.count(type) != 0; }, 120))
            fail("no story of type " + std::to_string(type));
    }

    void frames_for(int ms)
    {
        const auto end = Clock::now() + std::chrono::milliseconds(ms);
        frames_until([&] { return Clock::now() > end; }, ms / 1000 + 2);
    }

    NMPE2 m_c;
    bool m_bl_agree = false;
    bool m_bl_was_in_room = false;
    std::map<int, Received> m_received;
    int m_game_data_stories = 0;
    Received m_last_game_data;
    std::deque<std::string> m_outbox;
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
