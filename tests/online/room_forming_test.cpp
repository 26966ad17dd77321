// Devices finding each other in the waiting list, forming one room and keeping it alive, on
// both stores with a fake clock. The networked store delivers in real time: each frame waits
// for it, so the fake clock cannot outrun the server.
#include "online_test_support.h"
#include "support/db_test_support.h"

#include <gtest/gtest.h>

namespace {

using vxt::OnlineDevice;
using vxt::OnlineWorld;

// Runs whole devices against one store, once for each backend, and watches their controllers go
// through m_state: 0 is out, 3 looking, 4 forming a room and 5 in a complete room. Devices meet
// only through the store, and time passes only as the world runs its frames. Tests stop a device
// with ticking, which silences it, or with cut_link, which takes its connection.
class OnlineRoom : public ::testing::TestWithParam<vxt::NamedBackend> {
protected:
    // Declared before the world, which holds a reference to it: members are destroyed in reverse
    // order, so the store outlives its user.
    std::unique_ptr<vx::db::Backend> backend = GetParam().make();
    OnlineWorld world{*backend};

    // Adds a device and starts it looking for a game of this many players. Tests hold several of
    // these references at once, so the world must keep earlier devices in place as it adds more.
    OnlineDevice& looking_device(int players = 2)
    {
        OnlineDevice& d = world.add_device();
        d.c().f_switch_to_M_N(3, players);
        return d;
    }
    bool both_in_room(OnlineDevice& a, OnlineDevice& b)
    {
        return world.run_until([&] { return a.c().m_state == 5 && b.c().m_state == 5; });
    }
};

TEST(OnlineWords, KnownAnswers)
{
    // The low 16 bits hold the counter, the next 16 the fixed 0x0105, and the bits from 32 up the
    // seat mask: FF, 0105, 0001.
    EXPECT_EQ(gf_heartbeat_word(1, 0xFF00000000ull), 0xFF01050001ull);
    EXPECT_EQ(gf_heartbeat_word(2, (1ull << 32) | (1ull << 33)), 0x301050002ull);
    // The counter wraps at 16 bits: 65536 becomes 0 and must not spill into the fixed part above
    // it.
    EXPECT_EQ(gf_heartbeat_word(65536, 1ull << 32), 0x101050000ull);
    // The ids are sorted, so two devices that chose the same group write the same text and can
    // compare it directly.
    EXPECT_EQ(gf_group_text({"uidB", "uidA"}), " uidA uidB ");
    EXPECT_EQ(gf_group_words(" uidA uidB "), 2);
    // The folder is the first two letters of the id, or the whole id when it is shorter.
    EXPECT_EQ(gf_room_path("abcdef"), "v2/GR/ab/abcdef");
    EXPECT_EQ(gf_room_path("a"), "v2/GR/a/a");
}

TEST(OnlineWords, ErrorNames)
{
    // Codes without a name come back as their number, as 4 and 7 show.
    const std::vector<std::pair<int, std::string>> table = {
        {0, "ALL_OK"}, {1, "NO_INTERNET_CONNECTION"}, {2, "TIMEOUT_WAITING_FOR_PLAYERS"},
        {3, "ALL_PLAYERS_LEFT_THE_GAME"}, {4, "4"}, {7, "7"}};
    for (const auto& [code, name] : table)
        EXPECT_EQ(NMPE2::f_return_str_error_by_code(code), name);
}

TEST(OnlineWords, PeerValuesChecked)
{
    EXPECT_TRUE(gf_valid_online_user_id("Ab_9-z"));
    EXPECT_FALSE(gf_valid_online_user_id(""));
    EXPECT_FALSE(gf_valid_online_user_id(std::string(129, 'a')));
    EXPECT_FALSE(gf_valid_online_user_id("a b"));
    EXPECT_EQ(gf_checked_group_text(vx::db::Value(std::string(" a b c d e f g h "))), " a b c d e f g h ");
    // Eight ids are the most a group text may hold; with a ninth the whole text is dropped, not
    // cut short.
    EXPECT_EQ(gf_checked_group_text(vx::db::Value(std::string(" a b c d e f g h i "))), "");
    // One bad id is enough to empty the whole text.
    EXPECT_EQ(gf_checked_group_text(vx::db::Value(std::string(" a %b "))), "");
    EXPECT_EQ(gf_checked_group_text(vx::db::Value(int64_t(5))), "");
    EXPECT_TRUE(gf_heartbeat_word_well_formed(0xFF01050001ll));
    EXPECT_FALSE(gf_heartbeat_word_well_formed(0xFF01060001ll));
    // 0x1FF sets a ninth mask bit, one more than there are seats.
    EXPECT_FALSE(gf_heartbeat_word_well_formed(0x1FF01050001ll));
}

TEST_P(OnlineRoom, TwoDevicesFormOneRoom)
{
    OnlineDevice& a = looking_device();
    OnlineDevice& b = looking_device();
    // Set once a looking device has its partner in the list with no change of heartbeat seen yet,
    // which proves that the unconfirmed stage was really passed through.
    bool seen_unconfirmed = false;
    bool agreed_on_read_back = true;
    int a_was = 3, b_was = 3;
    const bool done = world.run_until([&] {
        for (OnlineDevice* d : {&a, &b}) {
            OnlineDevice& other = d == &a ? b : a;
            NMPE2& c = d->c();
            auto partner = c.m_waiting_players.find(other.uid());
            if (c.m_state == 3 && partner != c.m_waiting_players.end() && partner->second.m_ms_last_change == 0)
                seen_unconfirmed = true;
            // Holds the device's state in the previous frame, so the check below runs only in the
            // frame in which it stops looking.
            int& was = d == &a ? a_was : b_was;
            if (was == 3 && c.m_state >= 4) {
                // The device's own entry is taken from the list as well: it must have read its own
                // group text back from the store, equal to its partner's, before it may leave
                // state 3.
                auto mine = c.m_waiting_players.find(d->uid());
                agreed_on_read_back = agreed_on_read_back && partner != c.m_waiting_players.end() &&
                                      mine != c.m_waiting_players.end() && partner->second.m_ms_last_change != 0 &&
                                      mine->second.m_group_text == partner->second.m_group_text;
            }
            was = c.m_state;
        }
        return a.c().m_state == 5 && b.c().m_state == 5;
    });
    ASSERT_TRUE(done);
    EXPECT_TRUE(seen_unconfirmed) << "a partner counts as alive only after its second heartbeat";
    EXPECT_TRUE(agreed_on_read_back);
    // The smaller user id owns the room: it names the path and takes seat 1, so both devices reach
    // the same answer without asking each other.
    const std::string smaller = std::min(a.uid(), b.uid());
    for (OnlineDevice* d : {&a, &b}) {
        EXPECT_EQ(d->c().m_path_room, gf_room_path(smaller));
        EXPECT_EQ(d->c().m_seats.at(1).m_user_id, smaller);
        EXPECT_EQ(d->c().m_my_player_index, d->c().m_my_seat - 1);
        EXPECT_EQ(d->c().m_error, 0);
    }
    EXPECT_NE(a.c().m_my_seat, b.c().m_my_seat);
    // The room keeps itself alive well past the silence limit.
    world.run_for(30000);
    EXPECT_EQ(a.c().m_state, 5);
    EXPECT_EQ(b.c().m_state, 5);
    EXPECT_EQ(a.players_left + b.players_left, 0);
    EXPECT_FALSE(vxt::read(world.writer(), a.c().m_path_room).value().is_null());
    // This is the entry the device wrote while looking, under the number of players it wanted.
    EXPECT_TRUE(vxt::read(world.writer(), "v2/waiting_for_game/2/" + a.uid()).value().is_null())
        << "the waiting entry goes once the room has been complete a while";
}

// The server seats a device at its first write into the room, by the waiting entries that
// paired it. A device cut off as the room forms, before its first heartbeat there, still takes
// its seat after an outage within the offline limit, though its partner has been in the room
// past the time at which the waiting entries go; the owner's clearing of the room, made late,
// takes away no seat for good either.
TEST_P(OnlineRoom, ADeviceCutOffAsTheRoomFormsTakesItsSeatAfterTheOutage)
{
    // Seat 2 is the partner and seat 1 the owner, who also clears the room, so each side of the
    // pairing is cut off once.
    for (const int cut_seat : {2, 1}) {
        SCOPED_TRACE(cut_seat);
        // Each round gets its own store and world, so nothing of the first room is left for the
        // second.
        std::unique_ptr<vx::db::Backend> store = GetParam().make();
        OnlineWorld room{*store};
        OnlineDevice& a = room.add_device();
        OnlineDevice& b = room.add_device();
        OnlineDevice* cut = nullptr;
        for (OnlineDevice* d : {&a, &b}) {
            // The link is cut inside the status callback, at the moment of state 4, because a
            // frame later the first heartbeat may already be written. The test for nullptr keeps
            // it to one cut.
            d->c().m_cb_game_status_changed = [d, &cut, cut_seat] {
                if (cut == nullptr && d->c().m_state == 4 && d->c().m_my_seat == cut_seat) {
                    cut = d;
                    d->cut_link(true);
                }
            };
            d->c().f_switch_to_M_N(3, 2);
        }
        ASSERT_TRUE(room.run_until([&] { return a.c().m_state == 5 && b.c().m_state == 5; }));
        // Without this the test could pass with no device ever cut off.
        ASSERT_NE(cut, nullptr);
        OnlineDevice& other = cut == &a ? b : a;
        // Six seconds lie within the offline limit, which OfflineLimitWhileLooking places between
        // 9 and 11 seconds.
        room.run_for(6000);
        cut->cut_link(false);
        ASSERT_TRUE(room.run_until([&] { return cut->c().m_bl_connected != 0; }, 4000));
        const std::string story = "after the outage";
        // The first byte is reserved and the last is the closing zero, so the other device gets
        // just the text between them.
        ASSERT_NE(cut->c().f_try_to_send_my_new_story__1_127_bytes_only__first_1_byte_reserved("A" + story + '\0'), 0);
        EXPECT_TRUE(room.run_until(
            [&] { return !other.reached_everyone.empty() && other.reached_everyone.back().second == story; }, 5000));
        // Long enough for a seat missing on the server, or taken away by a late clearing, to show
        // as a player who left.
        room.run_for(12000);
        for (OnlineDevice* d : {&a, &b}) {
            EXPECT_EQ(d->c().m_state, 5);
            EXPECT_EQ(d->c().m_active_players_Q, 2);
            EXPECT_FALSE(d->c().m_bl_lost_the_server);
            EXPECT_TRUE(vxt::read(room.writer(), d->c().m_path_my_room_heartbeat).exists()) << "seated on the server";
            EXPECT_TRUE(vxt::read(room.writer(), "v2/waiting_for_game/2/" + d->uid()).value().is_null())
                << "the waiting entries go once every seat is held";
        }
        EXPECT_EQ(a.players_left + b.players_left, 0);
    }
}

// Only the owner of the room clears what an earlier game of the pair left in it: no device of
// the formed room has a refused write to make again.
TEST_P(OnlineRoom, NoWriteOfADeviceInAFormedRoomIsRefused)
{
    OnlineDevice& a = looking_device();
    OnlineDevice& b = looking_device();
    const std::string room = gf_room_path(std::min(a.uid(), b.uid()));
    // A well-formed word with counter 7 and both seats set, as a finished game of the same pair
    // would leave it.
    const auto earlier_heartbeat = vx::db::Value(int64_t(gf_heartbeat_word(7, 0x300000000ull)));
    for (const char* seat : {"/o1", "/o2"})
        ASSERT_TRUE(vxt::wait_for(world.writer().get_reference(room + seat).set_value(earlier_heartbeat)));
    // The partner forms the room once the owner is in it.
    OnlineDevice& owner = a.uid() < b.uid() ? a : b;
    OnlineDevice& partner = &owner == &a ? b : a;
    // Both devices must have chosen each other before the partner is stopped, or the owner would
    // have no pair to form a room with.
    ASSERT_TRUE(world.run_until([&] { return owner.c().m_group.size() == 2 && partner.c().m_group.size() == 2; }));
    partner.ticking = false;
    ASSERT_TRUE(world.run_until([&] { return owner.c().m_state == 5; }, 5000));
    world.frame();
    partner.ticking = true;
    ASSERT_TRUE(both_in_room(a, b));
    // Looks at both traces of a refusal, the writes waiting to be made again and the time since
    // which they were refused, on either device.
    const auto a_write_refused = [&] {
        for (OnlineDevice* d : {&a, &b})
            if (!d->c().m_writes->m_to_retry.empty() || d->c().m_writes->m_ms_refused_since != 0)
                return true;
        return false;
    };
    // Checked at every frame for the full five seconds, since a refused write may be made good
    // again and leave no trace at the end.
    EXPECT_FALSE(world.run_until(a_write_refused, 5000));
    // The owner's clearing must not have removed the room itself.
    EXPECT_TRUE(vxt::read(world.writer(), room).value().is_map());
}

TEST_P(OnlineRoom, FullGroupElsewhereIsNotProposed)
{
    OnlineDevice& me = looking_device();
    // X and Y are written again every 250 ms for ten seconds, because an entry counts as alive
    // only while its heartbeat keeps changing.
    for (int i = 0; i < 40; ++i) {
        world.write_waiting_player(2, "X", " X Y ");
        world.write_waiting_player(2, "Y", " X Y ");
        world.frame(250);
    }
    EXPECT_EQ(me.c().m_waiting_players.count("X"), 1u);
    EXPECT_TRUE(me.c().m_waiting_players["X"].m_bl_alive);
    EXPECT_EQ(me.c().m_group, std::set<std::string>{me.uid()});
    EXPECT_EQ(me.c().m_state, 3);
}

TEST_P(OnlineRoom, PartnerAgreeingElsewhereLeavesMyGroupAtOnce)
{
    OnlineDevice& me = looking_device();
    const std::string x = "0x"; // sorts before every signed-in user id
    // Naming me makes x worth joining, while the three ids keep the agreement from being reached,
    // so my device stays in state 3 with x in its group.
    const std::string named_me = gf_group_text({x, me.uid(), "zz"}); // three ids: never agreed for two
    ASSERT_TRUE(world.run_until(
        [&] {
            // Written again at each step, so that x becomes and stays alive until my device takes
            // it in.
            world.write_waiting_player(2, x, named_me);
            return me.c().m_group.count(x) == 1;
        },
        10000, 250));
    // Now x names a full pair without me, though its heartbeat is still fresh; silence would take
    // far longer to remove it.
    world.write_waiting_player(2, x, " " + x + " Y ");
    ASSERT_TRUE(world.run_until([&] { return me.c().m_waiting_players[x].m_group_text == " " + x + " Y "; }, 3000));
    // One more frame gives my device a tick that starts with the new text known.
    world.frame();
    EXPECT_EQ(me.c().m_group, std::set<std::string>{me.uid()});
}

TEST_P(OnlineRoom, OfflineLimitWhileLooking)
{
    struct Case {
        int offline_ms;
        int state;
        int error;
    };
    // The two cases lie on either side of the offline limit: at 9 seconds the device still looks,
    // at 11 it has given up with error 1.
    for (const Case& k : {Case{9000, 3, 0}, Case{11000, 0, 1}}) {
        OnlineDevice& d = looking_device();
        world.run_for(2000);
        ASSERT_EQ(d.c().m_state, 3);
        d.cut_link(true);
        world.run_for(k.offline_ms);
        EXPECT_EQ(d.c().m_state, k.state) << k.offline_ms;
        EXPECT_EQ(d.c().m_error, k.error) << k.offline_ms;
        d.cut_link(false);
        // Leaving and stopping keeps this device from pairing with the one of the next case, which
        // shares the world.
        d.c().f_me_exit();
        d.ticking = false;
    }
}

TEST_P(OnlineRoom, LookingEndsAfterItsLimit)
{
    OnlineDevice& d = looking_device();
    // 59900 ms lies just under the limit of a minute, and the 300 ms below carry it past.
    world.run_for(59900);
    EXPECT_EQ(d.c().m_state, 3);
    world.run_for(300);
    EXPECT_EQ(d.c().m_state, 0);
    EXPECT_EQ(d.c().m_error, 2);
}

TEST_P(OnlineRoom, FormingLimitCountsFromTheStartOfLooking)
{
    // Device a looks for 3 seconds alone, so that the start of looking and the start of forming
    // lie well apart.
    OnlineDevice& a = looking_device();
    world.run_for(3000);
    OnlineDevice& b = looking_device();
    int64_t forming_since = 0;
    // No seat counts as alive any more, so a's room never completes and a stays in state 4.
    a.c().m_cb_game_status_changed = [&] {
        // Only the first forming counts; a may try again after it falls back to looking.
        if (a.c().m_state == 4 && forming_since == 0) {
            forming_since = vx::engine_ms();
            a.c().m_ms_silence_limit = -1;
        }
    };
    const int64_t looking_since = a.c().m_ms_state_3_start;
    ASSERT_TRUE(world.run_until([&] { return forming_since != 0; }, 9000));
    ASSERT_TRUE(world.run_until([&] { return a.c().m_state != 4; }, 5000));
    // A room that fails to form sends the device back to looking, with error 3 as the trace of it.
    EXPECT_EQ(a.c().m_state, 3);
    EXPECT_EQ(a.c().m_error, 3);
    // Counted from the start of looking, a gives up at 10000 ms. Counted from the start of forming
    // it would be later than 13000, since b joined only after 3 seconds.
    EXPECT_GE(vx::engine_ms(), looking_since + 10000);
    EXPECT_LT(vx::engine_ms(), looking_since + 10300);
    (void)b;
}

TEST_P(OnlineRoom, SilentPartnerIsDroppedOnce)
{
    OnlineDevice& a = looking_device();
    OnlineDevice& b = looking_device();
    ASSERT_TRUE(both_in_room(a, b));
    world.run_for(5000);
    // Device b only stops ticking: its link is never cut, so the missing heartbeats are all that a
    // can notice.
    b.ticking = false;
    const uint8_t b_seat = uint8_t(b.c().m_my_seat);
    int64_t last_sign = 0;
    ASSERT_TRUE(world.run_until(
        [&] {
            // Noted while the seat is still active, so the value left is the last sign before the
            // drop.
            if (a.c().f_if_player_P_is_active(b_seat))
                last_sign = a.c().m_seats[b_seat].m_ms_last_sign;
            return !a.c().f_if_player_P_is_active(b_seat);
        },
        20000));
    // The limit is 12 seconds of silence; the 200 ms above it leave room for the frame in which it
    // is noticed.
    EXPECT_GT(vx::engine_ms() - last_sign, 12000);
    EXPECT_LE(vx::engine_ms() - last_sign, 12200);
    world.run_for(1000);
    // Still 1 a second later: the drop is reported once and not in each frame.
    EXPECT_EQ(a.players_left, 1);
    // With its only partner gone the room has ended for a as well.
    EXPECT_EQ(a.c().m_state, 0);
}

TEST_P(OnlineRoom, HeartbeatWithoutMyBitMakesMeLeave)
{
    OnlineDevice& a = looking_device();
    OnlineDevice& b = looking_device();
    ASSERT_TRUE(both_in_room(a, b));
    world.run_for(1000);
    // Stopped so that its own next heartbeat cannot replace the word written below.
    b.ticking = false;
    const int b_seat = b.c().m_my_seat;
    // The mask holds b's seat alone. To a this says that b has already dropped it, and a must
    // accept that or the two would play on with different players.
    const uint64_t word = gf_heartbeat_word(999, b.c().m_seat_masks[b_seat - 1]);
    world.writer().get_reference(a.c().m_path_room + "/o" + std::to_string(b_seat)).set_value(vx::db::Value(int64_t(word))).release();
    EXPECT_TRUE(vxt::pump_until([&] { return !a.c().f_if_player_P_is_active(uint8_t(a.c().m_my_seat)); }));
    // The word alone makes a see its own seat as inactive; it leaves in the frame that follows.
    world.frame();
    EXPECT_EQ(a.c().m_state, 0);
    EXPECT_EQ(a.players_left, 1);
}

TEST_P(OnlineRoom, SwitchRightAfterExitIsRefused)
{
    OnlineDevice& d = looking_device();
    world.run_for(1000);
    d.c().f_me_exit();
    // Leaving sets the state to 0 at once, but the exit is handled only in the next frame. Until
    // then a new search is refused without a word, so a caller has to try again later.
    d.c().f_switch_to_M_N(3, 2);
    EXPECT_EQ(d.c().m_state, 0);
    world.frame();
    // m_state_handled has caught up with m_state, and from here a switch is taken.
    EXPECT_EQ(d.c().m_state_handled, 0);
    d.c().f_switch_to_M_N(3, 2);
    EXPECT_EQ(d.c().m_state, 3);
}

TEST_P(OnlineRoom, OnePlayerRoomFailsWithError4)
{
    // A group of one agrees with itself at once, so the failure comes when the room is formed and
    // not from the time limit.
    OnlineDevice& d = looking_device(1);
    ASSERT_TRUE(world.run_until([&] { return d.c().m_error != 0; }, 5000));
    EXPECT_EQ(d.c().m_state, 0);
    EXPECT_EQ(d.c().m_error, 4);
    // Seat 0 and player -1 both mean none, as seats count from 1 and players from 0.
    EXPECT_EQ(d.c().m_my_seat, 0);
    EXPECT_EQ(d.c().m_my_player_index, -1);
}

TEST_P(OnlineRoom, HostileWaitingListIsIgnoredOrCapped)
{
    // The server's rules refuse such entries from players; the test's writer stands for a
    // server that took them.
    std::string json = R"({"v2":{"waiting_for_game":{"2":{)"
                       R"("bad%key":{"n":1095233765377,"f":" a b "},)"
                       R"("nine":{"n":1095233765377,"f":" a b c d e f g h i "},)"
                       R"("nomagic":{"n":1095233830913},)"
                       R"("realn":{"n":1095233765377.0},)";
    // 129 letters, a length that gf_valid_online_user_id refuses.
    std::string key = std::string(129, 'k');
    // 1095233765377 is 0xFF01050001, a well-formed heartbeat. The "nomagic" value is 65536 more,
    // which turns 0x0105 into 0x0106, and "realn" has the right value but as a real number.
    json += "\"" + key + "\":{\"n\":1095233765377}";
    for (int i = 0; i < 10000; ++i)
        json += ",\"f" + std::to_string(i) + "\":{\"n\":1095233765377}";
    json += "}}}}";
    vxt::seed(world.writer(), json);
    OnlineDevice& a = looking_device();
    OnlineDevice& b = looking_device();
    // Waits for the first read of the list, so that the two checks below see the cap at work on a
    // single read.
    ASSERT_TRUE(world.run_until([&] { return a.c().m_ms_last_list_result != 0; }, 3000));
    EXPECT_GE(a.c().m_waiting_players.size(), 500u) << "the flooded list was read";
    // The 2 above 500 leave room for the entries of a and b themselves.
    EXPECT_LE(a.c().m_waiting_players.size(), 502u) << "at most 500 new entries join per read";
    // Two seconds short of the limit on looking: the flood may slow the pairing down but must not
    // prevent it.
    ASSERT_TRUE(world.run_until([&] { return a.c().m_state == 5 && b.c().m_state == 5; }, 58000));
    const auto& seen = a.c().m_waiting_players;
    EXPECT_EQ(seen.count("bad%key"), 0u);
    EXPECT_EQ(seen.count(key), 0u);
    EXPECT_EQ(seen.count("nomagic"), 0u);
    EXPECT_EQ(seen.count("realn"), 0u);
    // The cap may have kept this entry out so far; if it did join, its text of nine ids was
    // emptied while the entry itself stayed.
    if (seen.count("nine")) {
        EXPECT_EQ(seen.at("nine").m_group_text, "");
    }
}

// Runs every TEST_P above once for each backend and puts the backend's name into the test's name.
INSTANTIATE_TEST_SUITE_P(Backends, OnlineRoom, ::testing::ValuesIn(vxt::game_backends()),
                         [](const auto& info) { return info.param.name; });

} // namespace
