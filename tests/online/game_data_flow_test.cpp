// Game data through the frame loop: this device with the message layer and the main scene's
// online steps, and a scripted peer that writes its seat's stories. Hostile turns leave the game
// with nothing written; the new game's map goes from the fastest device to the others.
#include "common/app_globals.h"
#include "common/screens.h"
#include "core/current_turn.h"
#include "core/game_info.h"
#include "core/game_rules.h"
#include "core/game_step_changes.h"
#include "core/map.h"
#include "game_story_texts.h"
#include "online/map_story_game.h"
#include "online/online_game_players.h"
#include "online_test_support.h"
#include "shell/game_start_steps.h"
#include "shell/online_game_data.h"
#include "shell/online_hand_over.h"
#include "support/db_test_support.h"
#include "tests/support/generated_game.h"
#include "view/game_screen_map.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <set>

namespace {

// What a received turn may change: the history, the map statics, the level, the colours, the
// current player and the moves list.
struct Game_view {
    // Two layers for each history entry, owners first and units second, so a changed number of
    // entries also makes two views differ.
    std::vector<std::vector<uint8_t>> layers;
    std::vector<std::map<uint16_t, int>> money;
    std::vector<int> statics;
    int player = 0, level = 0, shift = 0;
    std::size_t moves = 0;

    // Copies the globals by value. A test takes one view before the stories are sent and one
    // after, and compares the two.
    static Game_view now()
    {
        Game_view v;
        for (const CGame_Step_Full& e : g_GS_Changes.m_steps_history) {
            // The whole cell array is copied, not just the part within the current width and
            // height, so a write outside the visible map is noticed too.
            v.layers.emplace_back(std::begin(e.m_step.m_map_color.m_cells), std::end(e.m_step.m_map_color.m_cells));
            v.layers.emplace_back(std::begin(e.m_step.m_map_units.m_cells), std::end(e.m_step.m_map_units.m_cells));
            auto& money = v.money.emplace_back();
            for (const auto& [id, p] : e.m_countries_list)
                money[id] = p.m_money;
        }
        v.statics = {CMap::m_w,        CMap::m_h,        CMap::m_max_1w,       CMap::m_max_1h,
                     CMap::m_usable_w, CMap::m_usable_h, CMap::m_x_shift,      CMap::m_land_tiles_Q,
                     CMap::m_creep_type};
        v.player = g_current_Player_nr;
        v.level = g_level_nr;
        v.shift = g_map_marks.m_colors_shift;
        v.moves = g_GS_Changes.m_moves_list.size();
        return v;
    }
    // Compares member by member, so a field added to this struct joins the comparison by itself
    // once now() fills it.
    bool operator==(const Game_view&) const = default;
};

// Reads entry 0 column by column within the current map size. The result depends on CMap::m_w and
// CMap::m_h at the time of the call, so maps of different size give lists of different length.
std::vector<uint8_t> owners_of_entry_0()
{
    const CMap& owners = g_GS_Changes.m_steps_history.at(0).m_step.m_map_color;
    std::vector<uint8_t> out;
    for (int x = 0; x < CMap::m_w; ++x)
        for (int y = 0; y < CMap::m_h; ++y)
            out.push_back(owners.f_at(x, y));
    return out;
}

// Two devices in a room on the embedded store: this one, with the main scene's callbacks, and a
// scripted peer. Player k of the game sits on seat k.
class Online_pair {
public:
    // Both devices ask for the same kind of room and the frames run until both are in state 5. A
    // constructor cannot use ASSERT macros, so the outcome is kept and each test asserts formed()
    // first.
    Online_pair()
    {
        me.c().f_switch_to_M_N(3, 2);
        peer.c().f_switch_to_M_N(3, 2);
        m_formed = world.run_until([&] { return me.c().m_state == 5 && peer.c().m_state == 5; });
    }
    ~Online_pair()
    {
        // The global points into a device owned by `world`, which is destroyed right after this
        // body. Without the reset the pointer would dangle into the next test.
        g_p_nmpe_2 = nullptr;
        g__TD__fastest_participant_0 = -1;
        g__TD__I_am_the_fastest_participant = false;
        g_network_game_status__OLD = 0;
        g__md___online_game_players_Q = 0;
        // The game state is global and outlives this object, so the next pair has to start from
        // reset globals.
        gf_reset_core_globals();
        g_Scene_now = 0;
    }
    bool formed() const { return m_formed; }
    // Seats count from 1, as players do, so the seat number serves directly as the player number.
    int my_player() const { return me.c().m_my_seat; }
    int peer_player() const { return peer.c().m_my_seat; }

    // The game's players are humans on their seats; the fastest device is given by its player.
    void go_online(int fastest_player)
    {
        g_p_nmpe_2 = &me.c();
        // The callbacks tie the message layer to the game: they are how an arrived or acknowledged
        // story reaches the online steps run by run_until().
        me.c().m_cb_some_player_left_the_game = &gf_cb_some_player_left_the_game;
        me.c().m_cb_all_P_said_they_got_my_Story = &gf_cb_all_P_said_they_got_my_Story;
        me.c().m_cb_I_recieved_a_new_Story__and_all_others = &gf_cb_I_recieved_a_new_Story__and_all_others;
        me.c().m_active_players_Q = 2;
        me.c().m_my_player_index = my_player() - 1;
        // The story state is cleared before the globals below describe the game. What a test wants
        // set in g__SW has to come after this call, as in play_a_game().
        g__SW.f_reset_data__all(true);
        g_network_game_status__OLD = 5;
        g_new_game_asked_network = 1;
        g__md___online_game_players_Q = 2;
        for (int i = 0; i < 2; ++i) {
            // The loop counts from 0 and participants from 1. On seat 2 this gives player 1
            // participant 1 and not local, and player 2 participant 2 and local.
            gpGI->m_players[size_t(i)].m_participant_index = i + 1;
            gpGI->m_players[size_t(i)].m_bl_local = i + 1 == my_player();
        }
        // Stored counting from 0: player 1 becomes 0, and the destructor puts back -1.
        g__TD__fastest_participant_0 = fastest_player - 1;
        g__TD__I_am_the_fastest_participant = fastest_player == my_player();
    }
    // A running game (screen 4) whose current player is the peer's.
    void play_a_game()
    {
        // A failed ASSERT returns from this helper only, so the calling test runs on with the
        // failure recorded.
        ASSERT_TRUE(vxt::gf_start_generated_game({0, 0}, 30001));
        go_online(my_player());
        g__SW.m_bl_online_game = 1;
        // With the peer's player to move, this device is the one waiting for a turn, which is the
        // state in which the peer's stories are sent.
        g_current_Player_nr = peer_player();
        g_Scene_now = 4;
    }
    // A new game made here and waiting on `screen` for the map hand-out.
    void make_a_new_game(int level_nr, int fastest_player, int screen)
    {
        vxt::gf_begin_fresh_game();
        vxt::gf_set_players({0, 0});
        ASSERT_TRUE(gpGI->create_campaign_game(level_nr, false, "", false));
        // The archive entry takes the start turn before it is loaded below. The stories of the
        // tests read their turn number from the game afterwards.
        gpGI->m_p_GSA_archive[0]->m_turn_nr = g_p_GSS_start->m_turn_nr;
        g_current_archive_nr = g_change_nr_previou = g_change_nr_current_A = 0;
        g_GS_Changes.m_bl_game_start_pending = 1;
        g_GS_Changes.m_bl_game_running = 1;
        g_GS_Changes.f_load_current_map_from_archive();
        go_online(fastest_player);
        // The screen chooses where the hand-out begins: 12 for the device that sends its map, 14
        // for one waiting for the map, 15 for the last step before play.
        g_Scene_now = screen;
    }
    // The peer writes a received text as its next story and waits until this device has taken it
    // (or has left the room over it).
    void peer_sends(const std::string& text)
    {
        // The leading letter fills the byte reserved for the version. The final zero is added as a
        // one-character string, because appending the literal "\0" would add nothing.
        const std::string story = "A" + text + std::string(1, '\0');
        // The returned version is the mark to wait for: the story counts as taken once this device
        // has handed over that same version for the peer's seat.
        const uint8_t version = peer.c().f_try_to_send_my_new_story__1_127_bytes_only__first_1_byte_reserved(story);
        const auto taken = [&] {
            const auto& seats = me.c().m_seats;
            const std::size_t seat = std::size_t(peer_player());
            // Leaving the room ends the wait at once, since a refused story is never followed by
            // others. The seat index is checked against the size before use because the list may
            // have changed by then.
            return me.c().m_state != 5 || (seat < seats.size() && seats[seat].m_version_handed_over == version);
        };
        // An EXPECT, not an ASSERT, so that the remaining stories of a turn are still sent after
        // one has made this device leave.
        EXPECT_TRUE(run_until(taken)) << "the story reaches this device";
    }
    // Frames of the world with the main tick's online steps; the screens passed are noted.
    bool run_until(const std::function<bool()>& done, int max_ms = 10000)
    {
        // The online steps run inside the condition handed to the world, so they are made each
        // time it is checked, and `done` sees the state they left.
        return world.run_until(
            [&] {
                for (void (*step)() : {gf_tick_received_game_data, gf_tick_start_map_hand_out,
                                       gf_tick_online_story_sending, gf_tick_map_creation_steps}) {
                    step();
                    // Noted after each step and not once a frame, since two steps of one frame may
                    // each change the screen and the one in between would be lost.
                    screens.insert(g_Scene_now);
                }
                return done();
            },
            max_ms);
    }
    // The condition never holds, so the frames run for the full time; the false result is of no
    // interest.
    void run_for(int ms) { run_until([] { return false; }, ms); }

    // The order of these members matters: the world refers to the backend, and both devices are
    // references into the world. They are built from top to bottom and destroyed in reverse.
    std::set<int> screens;
    std::unique_ptr<vx::db::Backend> backend = vxt::test_backends().front().make();
    vxt::OnlineWorld world{*backend};
    vxt::OnlineDevice& me = world.add_device();
    vxt::OnlineDevice& peer = world.add_device();

private:
    bool m_formed = false;
};

using Map_change = std::function<void(C_map_story&)>;

// Returns an index that fits the owners and the units alike. An owner without land gives 0, the
// same as a hit on the first tile, so callers ask for an owner who has land.
int first_tile_of_owner(const C_map_story& s, int owner)
{
    for (std::size_t i = 0; i < s.m_owners.size(); ++i)
        if (s.m_owners[i] == owner)
            return int(i);
    return 0;
}

// The money entry of a province (the list also holds the start money under id 0).
std::pair<uint16_t, int32_t>& a_province(C_map_story& s)
{
    // Returns a reference into the story, so the caller's assignment changes the story that is
    // sent.
    for (auto& entry : s.m_money)
        if (entry.first != 0)
            return entry;
    // The function returns a value, so ASSERT cannot be used here. The failure is recorded and the
    // first entry returned; on an empty list at() throws.
    ADD_FAILURE() << "no province";
    return s.m_money.at(0);
}

TEST(GameDataFlow, HostileTurnsLeaveTheGameWithNothingWritten)
{
    // A move with a kind that is also used by the valid move, so only the tile (100, 100) is wrong
    // with it.
    CCell_changes_Move_Wave off_grid;
    off_grid.m_kind = 1;
    off_grid.m_from_x = off_grid.m_to_x = 100;
    off_grid.m_from_y = off_grid.m_to_y = 100;
    // Three records of 13 bytes are 39 bytes, or 52 base64 characters without padding. 333333 such
    // groups make 999999 records in about 17 million characters, well formed but far too many.
    const std::string a_million_moves(1'000'000 / 3 * 52, 'A');
    // The ways in: all three stories through the channel with a wait after each, the end map alone
    // without a wait, or a direct call of the dispatcher.
    enum Sent { all_three, end_map_alone, past_the_channel };
    // `stays` differs from `applied` in that the game goes on but the turn has changed nothing,
    // because the channel did not carry the story.
    enum Outcome { leaves, stays, applied };
    // Each row spoils one thing and leaves the rest valid. Rows with another width or height also
    // resize both layers, so the size itself has to be refused and not a wrong length.
    const struct {
        const char* what;
        Map_change end_map;
        std::string moves_text = {}; // empty: a valid move
        int player = 0;              // 0: the peer's
        Sent sent = all_three;
        Outcome outcome = leaves;
    } table[] = {
        {"a valid turn, for contrast", {}, "", 0, all_three, applied},
        {"w 126", [](C_map_story& s) { s.m_fields[0] = 126; s.m_owners.assign(126 * size_t(s.m_fields[1]), 125); s.m_units.assign(s.m_owners.size(), 1); }},
        {"h 91", [](C_map_story& s) { s.m_fields[1] = 91; s.m_owners.assign(91 * size_t(s.m_fields[0]), 125); s.m_units.assign(s.m_owners.size(), 1); }},
        {"owner 9 (a game holds eight player records)", [](C_map_story& s) { s.m_owners[size_t(first_tile_of_owner(s, 1))] = 9; }},
        {"unit 60", [](C_map_story& s) { s.m_units[size_t(first_tile_of_owner(s, 1))] = 60; }},
        {"unit 200: not a story byte, the channel refuses it", [](C_map_story& s) { s.m_units[size_t(first_tile_of_owner(s, 1))] = 200; }, "", 0, end_map_alone, stays},
        {"colour shift 9", [](C_map_story& s) { s.m_fields[e_story_colours_shift] = 9; }},
        {"header player 9", {}, "", 9},
        {"a money tile outside the map", [](C_map_story& s) { a_province(s).first = uint16_t((s.m_fields[0] + 3) << 8 | 1); }},
        {"money 2^31 - 1", [](C_map_story& s) { a_province(s).second = INT_MAX; }},
        {"a move off the grid", {}, gf_moves_story_text({off_grid})},
        {"broken base64", {}, "BQYD!AQGBQYFAQUCAQ=="},
        {"a million moves, handed past the channel's size bound", {}, a_million_moves, 0, past_the_channel},
    };
    for (const auto& k : table) {
        SCOPED_TRACE(k.what);
        // A new pair for each row, since most rows end with this device out of the room and the
        // game over.
        Online_pair pair;
        ASSERT_TRUE(pair.formed());
        pair.play_a_game();
        const int turn = gf__get_current_turn_nr();
        const int player = k.player != 0 ? k.player : pair.peer_player();
        const std::string moves =
            k.moves_text.empty() ? gf_moves_story_text({vxt::gf_stay_on_a_capital(pair.peer_player())}) : k.moves_text;
        // The map after the turn goes first, then the map before it, then the moves. Rows with bad
        // moves thus show that two good maps received earlier are not written on their own.
        const std::vector<std::string> stories = {
            vxt::gf_map_story_text(0, e_story_map_01, turn, player, 1, k.end_map),
            vxt::gf_map_story_text(0, e_story_map_01_start, turn, player, 1),
            vxt::gf_moves_story_text(turn, player, moves)};
        // Taken after the stories are built and before anything is sent, so a difference can only
        // come from receiving them.
        const Game_view before = Game_view::now();
        if (k.sent == end_map_alone)
            pair.peer.c().f_try_to_send_my_new_story__1_127_bytes_only__first_1_byte_reserved("A" + stories[0] + '\0');
        // For end_map_alone neither branch applies and the loop does nothing: its one story was
        // offered above, without a wait, since it never arrives.
        for (const std::string& story : stories) {
            if (k.sent == all_three)
                pair.peer_sends(story);
            else if (k.sent == past_the_channel)
                g__SW.f_get_story_data___make_call(uint8_t(pair.peer_player()), story);
        }
        // Gives the steps time to apply the turn or to leave, and in the refused cases time for a
        // late write to show.
        pair.run_for(5000);
        // The two views must be equal in every case but the applied one, where they must differ;
        // otherwise the refusals would prove nothing.
        EXPECT_EQ(Game_view::now() == before, k.outcome != applied) << "the history, the statics and the moves";
        EXPECT_EQ(g__SW.f_online_game_in_progress(), k.outcome != leaves);
        EXPECT_EQ(pair.me.c().m_state == 0, k.outcome == leaves) << "this device left the room";
    }
}

TEST(GameDataFlow, TheNewGameMapFromTheFastestPeerIsPlayedHere)
{
    Online_pair pair;
    ASSERT_TRUE(pair.formed());
    // This first game only supplies the peer's map. The story and the owners are copied out before
    // make_a_new_game() replaces the global state.
    ASSERT_TRUE(vxt::gf_start_generated_game({0, 0}, 30002));
    C_map_story peer_map;
    ASSERT_TRUE(gf_map_story_of_entry(0, true, peer_map));
    const std::vector<uint8_t> peer_owners = owners_of_entry_0();

    pair.make_a_new_game(30009, pair.peer_player(), 14);
    // If both levels gave the same map, the later comparison would hold without any map being
    // taken over.
    ASSERT_NE(owners_of_entry_0(), peer_owners) << "another map was made here";
    // The story was made in the earlier game, so its turn is set to that of the game now waiting.
    peer_map.m_turn = gf__get_current_turn_nr();
    peer_map.m_player = 1;
    pair.peer_sends(vxt::gf_received_text(peer_map));
    ASSERT_TRUE(pair.run_until([] { return g_Scene_now == 4; }));
    // The screens go from 14 through 15 to 4; screen 15 may last less than a frame, hence the
    // noted set.
    EXPECT_TRUE(pair.screens.count(15));
    EXPECT_EQ(CMap::m_w, peer_map.m_fields[0]);
    EXPECT_EQ(owners_of_entry_0(), peer_owners) << "the peer's map is on screen";
    EXPECT_TRUE(g__SW.f_online_game_in_progress());
}

TEST(GameDataFlow, ABrokenNewGameMapLeavesForThePlayMenu)
{
    Online_pair pair;
    ASSERT_TRUE(pair.formed());
    pair.make_a_new_game(30009, pair.peer_player(), 14);
    // The view holds the map made here. It must be unchanged after the refusal, even though the
    // game is left for screen 2.
    const Game_view before = Game_view::now();
    pair.peer_sends(vxt::gf_map_story_text(0, e_story_map_01_start, gf__get_current_turn_nr(), 1, 0,
                                           [](C_map_story& s) { s.m_owners[size_t(first_tile_of_owner(s, 1))] = 9; }));
    ASSERT_TRUE(pair.run_until([] { return g_Scene_now == 2; }));
    EXPECT_TRUE(Game_view::now() == before);
    EXPECT_FALSE(g__SW.f_online_game_in_progress());
}

TEST(GameDataFlow, TheFastestDeviceHandsOutItsMapAndPlaysOnceThePeerHoldsIt)
{
    // Nothing is scripted for the peer here: screen 4 is reached through the exchange of the two
    // message layers alone.
    Online_pair pair;
    ASSERT_TRUE(pair.formed());
    pair.make_a_new_game(30009, pair.my_player(), 12);
    const std::vector<uint8_t> my_owners = owners_of_entry_0();
    ASSERT_TRUE(pair.run_until([] { return g_Scene_now == 4; }));
    EXPECT_TRUE(pair.screens.count(13) && pair.screens.count(15)) << "12, 13, 15, then the map";
    EXPECT_TRUE(g__SW.f_online_game_in_progress());
    ASSERT_FALSE(pair.peer.reached_everyone.empty());
    C_map_story got;
    // The last story that reached the peer is read with limits for two players and no fixed map
    // size, as for a new game.
    ASSERT_TRUE(gf_read_map_story(pair.peer.reached_everyone.back().second, {2, 0, 0}, got));
    EXPECT_EQ(got.m_type, e_story_map_01_start);
    EXPECT_EQ(got.m_player, 1);
    // The new game's map carries flag 0, while the maps of a played turn in the tests above carry
    // 1.
    EXPECT_EQ(got.m_flag, 0);
    EXPECT_EQ(got.m_owners, my_owners);
}

TEST(GameDataFlow, TheMapsPlantIsShownAsOnTheDeviceThatMadeIt)
{
    // Which plant a level gets is not known beforehand, so up to twelve levels are made until both
    // kinds have been seen. The final check keeps the test from passing with one kind only.
    std::set<int> plants;
    for (int level = 30001; level <= 30012 && plants.size() < 2; ++level) {
        SCOPED_TRACE(level);
        Online_pair pair;
        ASSERT_TRUE(pair.formed());
        pair.make_a_new_game(level, pair.my_player(), 12);
        const bool palm = CMap::m_creep_type == 1;
        plants.insert(CMap::m_creep_type);
        EXPECT_EQ(g_Game_Rules__current.m_pictures[EM::e_tree], palm ? "palm" : "tree") << "on the maker";
        C_map_story handed_out;
        ASSERT_TRUE(gf_map_story_of_entry(0, true, handed_out));
        // Cleared after the story is made, so the next check can hold only if taking the map sets
        // the picture again.
        g_Game_Rules__current.m_pictures[EM::e_tree] = "";
        gf_take_map_story(handed_out, g_GS_Changes.m_steps_history[0]);
        EXPECT_EQ(g_Game_Rules__current.m_pictures[EM::e_tree], palm ? "palm" : "tree") << "on the receiver";
    }
    EXPECT_EQ(plants.size(), 2u) << "maps of both plants were made";
}

TEST(GameDataFlow, ScreenFifteenStartsTheOnlineGameOnlyInAFullRoom)
{
    for (const bool room_lost : {false, true}) {
        SCOPED_TRACE(room_lost ? "the room is gone" : "the room holds");
        Online_pair pair;
        ASSERT_TRUE(pair.formed());
        pair.make_a_new_game(30009, pair.peer_player(), 15);
        // The room is left before the step runs, while the game is still set up on screen 15. The
        // step has to notice the loss by itself.
        if (room_lost)
            pair.me.c().f_me_exit();
        // Called once and directly, without frames of the world, so the result is the decision of
        // this single step.
        gf_tick_map_creation_steps();
        EXPECT_EQ(g_Scene_now, room_lost ? 2 : 4);
        EXPECT_EQ(g__SW.f_online_game_in_progress(), !room_lost);
    }
}

} // namespace
