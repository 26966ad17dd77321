// Stories travelling between the devices of a room: versions, acknowledgements, removal and
// resend, and the acting on a story once every participant holds it.
#include "online_test_support.h"
#include "support/db_test_support.h"

#include <gtest/gtest.h>

namespace {

using vxt::OnlineDevice;
using vxt::OnlineWorld;

// The whole suite runs on each backend, with every device in one simulated world whose time passes
// only while the world is run.
class StoryChannel : public ::testing::TestWithParam<vxt::NamedBackend> {
protected:
    // Declared before the world, which is built on it and must be destroyed first.
    std::unique_ptr<vx::db::Backend> backend = GetParam().make();
    OnlineWorld world{*backend};
    // The devices belong to the world; these are only pointers to those of the current room.
    std::vector<OnlineDevice*> room;

    void form_room(int players)
    {
        for (int i = 0; i < players; ++i) {
            room.push_back(&world.add_device());
            room.back()->c().f_switch_to_M_N(3, players);
        }
        // State 5 alone is not enough: a device must also count all the players, or a story could
        // be sent before its partners are known. A fatal failure in here ends only this helper,
        // not the calling test.
        ASSERT_TRUE(world.run_until([&] {
            for (OnlineDevice* d : room)
                if (d->c().m_state != 5 || d->c().m_active_players_Q != players)
                    return false;
            return true;
        }));
    }
    // A story text as the message layer hands it over: a place for the version, then the content.
    static std::string story(const std::string& content) { return std::string("A") + content + '\0'; }
    // Returns the version the story was given; 0 would mean that it was not taken.
    uint8_t send(OnlineDevice& d, const std::string& content)
    {
        return d.c().f_try_to_send_my_new_story__1_127_bytes_only__first_1_byte_reserved(story(content));
    }
    bool sent_and_held(OnlineDevice& d, std::size_t acknowledged)
    {
        // all_have_mine grows by one for each story that everyone holds, so callers pass the total
        // so far and not the number of new ones.
        return world.run_until([&] { return d.all_have_mine.size() >= acknowledged; }, 3000);
    }
    std::string story_path(OnlineDevice& d) { return d.c().m_path_my_story; }
};

TEST_P(StoryChannel, ReachedEveryoneWithTwoAndThree)
{
    for (int players : {2, 3}) {
        SCOPED_TRACE(players);
        // The devices of the first round stay in the world; only the pointers to them are dropped.
        room.clear();
        form_room(players);
        OnlineDevice& sender = *room[0];
        // The first story of a room goes out as version 2.
        ASSERT_EQ(send(sender, "hello"), 2);
        ASSERT_TRUE(sent_and_held(sender, 1));
        EXPECT_EQ(sender.all_have_mine, std::vector<uint16_t>{2});
        // The result is not tested here, since the exact counts below report a device that was
        // left behind.
        world.run_until([&] {
            for (std::size_t i = 1; i < room.size(); ++i)
                if (room[i]->reached_everyone.empty())
                    return false;
            return true;
        }, 1000);
        for (std::size_t i = 1; i < room.size(); ++i) {
            ASSERT_EQ(room[i]->reached_everyone.size(), 1u);
            EXPECT_EQ(room[i]->reached_everyone[0].first, sender.c().m_my_seat);
            EXPECT_EQ(room[i]->reached_everyone[0].second, "hello");
        }
        // One more frame lets the sender remove the story after the last acknowledgement.
        world.frame();
        EXPECT_TRUE(vxt::read(world.writer(), story_path(sender)).value().is_null()) << "removed once all hold it";
        // These devices leave and stop, so that they take no part in the round with three players.
        for (OnlineDevice* d : room) {
            d->c().f_me_exit();
            d->ticking = false;
        }
        world.run_for(300);
    }
}

TEST_P(StoryChannel, WithThreeBothOthersMustAcknowledge)
{
    form_room(3);
    OnlineDevice& sender = *room[0];
    // A device that does not tick reads nothing and so acknowledges nothing.
    room[2]->ticking = false;
    send(sender, "x");
    world.run_for(1500);
    EXPECT_TRUE(sender.all_have_mine.empty());
    EXPECT_TRUE(room[1]->reached_everyone.empty()) << "a story is acted on only once everyone holds it";
    room[2]->ticking = true;
    ASSERT_TRUE(sent_and_held(sender, 1));
    EXPECT_TRUE(world.run_until([&] { return room[1]->reached_everyone.size() == 1; }, 1000));
}

TEST_P(StoryChannel, VersionsWrapAndRepeatedTextsGoAgain)
{
    form_room(2);
    OnlineDevice& a = *room[0];
    OnlineDevice& b = *room[1];
    std::vector<uint8_t> versions;
    // Versions begin at 2, so story 125 gets 127, story 126 starts again at 1 and story 127 gets
    // 2. The last two share one text to show that the version, not the text, marks a story as new.
    for (int i = 0; i < 128; ++i) {
        versions.push_back(send(a, i >= 126 ? "same" : "s" + std::to_string(i)));
        ASSERT_TRUE(sent_and_held(a, std::size_t(i) + 1)) << i;
    }
    EXPECT_EQ(versions[125], 127);
    EXPECT_EQ(versions[126], 1) << "the version after 127 is 1";
    EXPECT_EQ(versions[127], 2);
    ASSERT_TRUE(world.run_until([&] { return b.reached_everyone.size() == 128; }, 2000));
    EXPECT_EQ(b.reached_everyone[126].second, "same");
    EXPECT_EQ(b.reached_everyone[127].second, "same") << "the same text under a new version is handed on again";
}

TEST_P(StoryChannel, OneCharacterStoryIsNotTaken)
{
    form_room(2);
    OnlineDevice& a = *room[0];
    OnlineDevice& b = *room[1];
    // With its owner stopped, nothing replaces or removes the text written into a's place from
    // outside.
    a.ticking = false;
    // The text is a version byte with no content after it.
    world.writer().get_reference(story_path(a)).set_value(vx::db::Value(std::string("\x05"))).release();
    world.run_for(500);
    EXPECT_TRUE(b.c().m_seats[a.c().m_my_seat].m_story_received.empty());
    EXPECT_TRUE(b.reached_everyone.empty());
}

TEST_P(StoryChannel, StoryRemovedTooEarlyIsWrittenAgain)
{
    form_room(2);
    OnlineDevice& a = *room[0];
    OnlineDevice& b = *room[1];
    // While b is silent the story cannot be acknowledged, so a has no reason of its own to remove
    // it.
    b.ticking = false;
    send(a, "keep me");
    const auto stored = [&] { return vxt::read(world.writer(), story_path(a)).value().is_string(); };
    ASSERT_TRUE(world.run_until(stored, 2000));
    ASSERT_TRUE(vxt::wait_for(world.writer().get_reference(story_path(a)).remove_value()));
    // Read before the world runs again; once it does, a has to notice the loss and put the story
    // back.
    EXPECT_TRUE(vxt::read(world.writer(), story_path(a)).value().is_null());
    ASSERT_TRUE(world.run_until(stored, 2000));
    const vx::db::Value again = vxt::read(world.writer(), story_path(a)).value();
    ASSERT_TRUE(again.is_string());
    // The version byte is left out of the comparison; only the content and its final zero are held
    // to be the same.
    EXPECT_EQ(again.as_string().substr(1), std::string("keep me") + '\0');
    b.ticking = true;
    ASSERT_TRUE(sent_and_held(a, 1));
    EXPECT_EQ(b.reached_everyone.at(0).second, "keep me");
}

TEST_P(StoryChannel, TwoHundredStoriesEachWayOnceAndInOrder)
{
    form_room(2);
    OnlineDevice& a = *room[0];
    OnlineDevice& b = *room[1];
    // 200 stories take the versions past 127 once in each direction, with both devices sending and
    // acknowledging at the same time.
    for (int i = 0; i < 200; ++i) {
        ASSERT_NE(send(a, "a" + std::to_string(i)), 0);
        ASSERT_NE(send(b, "b" + std::to_string(i)), 0);
        ASSERT_TRUE(sent_and_held(a, std::size_t(i) + 1) && sent_and_held(b, std::size_t(i) + 1)) << i;
    }
    // Extra time for a story handed on twice to show up before the exact counts.
    world.run_for(500);
    ASSERT_EQ(a.reached_everyone.size(), 200u);
    ASSERT_EQ(b.reached_everyone.size(), 200u);
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(b.reached_everyone[i].second, "a" + std::to_string(i));
        EXPECT_EQ(a.reached_everyone[i].second, "b" + std::to_string(i));
    }
}

TEST_P(StoryChannel, LostPartnerIsReportedWithinTheSilenceLimit)
{
    form_room(2);
    OnlineDevice& a = *room[0];
    OnlineDevice& b = *room[1];
    // A spell of normal running, so that the silence is measured from a partner that was alive.
    world.run_for(5000);
    b.ticking = false;
    b.cut_link(true);
    const int64_t lost_at = vx::engine_ms();
    // The wait is longer than the limit checked below, so a late report fails with its measured
    // time.
    ASSERT_TRUE(world.run_until([&] { return a.players_left == 1; }, 20000));
    EXPECT_GE(vx::engine_ms() - lost_at, 10000);
    EXPECT_LE(vx::engine_ms() - lost_at, 14000);
}

TEST_P(StoryChannel, AcknowledgementStringKnownAnswer)
{
    form_room(2);
    NMPE2& c = room[0]->c();
    // Both devices stand still, so no regular write can replace the string sent by hand.
    for (OnlineDevice* d : room)
        d->ticking = false;
    c.m_seats[1].m_version_taken = 3;
    c.m_seats[2].m_version_taken = 0;
    // The characters follow the seats from 1 upwards. Seat 1's version 3 stays 3; seat 2 has
    // nothing taken yet, and its 0 is written as 1 so that the string has no zero byte.
    c.f_send_to_server_my_stories_versions();
    // Another client reads it: a networked store may take a moment to hold the write.
    const vx::db::Value expected(std::string("\x03\x01"));
    EXPECT_TRUE(vxt::pump_until([&] { return vxt::read(world.writer(), c.m_path_my_acknowledgements).value() == expected; }));
    EXPECT_EQ(vxt::read(world.writer(), c.m_path_my_acknowledgements).value(), expected);
}

// The backend's name ends the test's name, so gtest needs it to be unique.
INSTANTIATE_TEST_SUITE_P(Backends, StoryChannel, ::testing::ValuesIn(vxt::game_backends()),
                         [](const auto& info) { return info.param.name; });

// What the room listener records from peers' children, on hand-made seat records.
class RoomListener : public ::testing::Test {
protected:
    NMPE2 c;
    void SetUp() override
    {
        c.m_state = 5;
        c.m_seats.resize(3);
        for (int seat = 1; seat <= 2; ++seat) {
            c.m_seats[seat].m_bl_active = 1;
            // m_acks of a seat is indexed by the seat that acknowledged: it holds the version of
            // this seat's story that the other has confirmed.
            c.m_seats[seat].m_acks.assign(3, 1);
        }
        c.m_my_seat = 1;
    }
};

TEST_F(RoomListener, AcknowledgementsShorterOrLongerThanTheSeats)
{
    struct Case {
        std::string text;
        std::vector<myBYTE> seat_1_acks, seat_2_acks;
    };
    const std::vector<Case> table = {
        {"\x07", {1, 1, 7}, {1, 1, 1}},
        {"\x07\x09\x0b\x0d", {1, 1, 7}, {1, 1, 9}},
    };
    // "v2" comes from seat 2, so its characters land at index 2: the first, 7, in seat 1's record
    // and the second, 9, in seat 2's. Characters beyond the last seat are dropped, and seats
    // without a character keep their value.
    for (const Case& k : table) {
        SetUp();
        c.f_room_child_changed("v2", vx::db::Value(k.text));
        EXPECT_EQ(c.m_seats[1].m_acks, k.seat_1_acks);
        EXPECT_EQ(c.m_seats[2].m_acks, k.seat_2_acks);
    }
}

TEST_F(RoomListener, HostileChildrenAreIgnored)
{
    const std::string big(k_story_bytes_max + 1, 'a');
    // The literals are split after a hex escape because the compiler would read a following "a",
    // "b" or "c" as more hex digits. Texts with a zero inside give their length, or they would end
    // there.
    const std::vector<std::pair<std::string, vx::db::Value>> table = {
        {"g2", vx::db::Value(std::string("\x05" "ab\x80" "c"))},
        {"g2", vx::db::Value(std::string("\x05" "a\0b", 4))},
        {"g2", vx::db::Value(big)},
        {"v2", vx::db::Value(std::string(8, '\x03'))},
        {"v2", vx::db::Value(std::string("\x03\x00", 2))},
        {"o2", vx::db::Value(int64_t(0x100050005))},
        {"o2", vx::db::Value(1.5)},
        {"g9", vx::db::Value(std::string("\x05" "ab"))},
        {"gg2", vx::db::Value(std::string("\x05" "ab"))},
    };
    for (const auto& [key, value] : table) {
        // This restores the acknowledgements and the active marks but not m_story_received, so a
        // story taken by one row would also fail the rows after it.
        SetUp();
        c.f_room_child_changed(key, value);
        EXPECT_TRUE(c.m_seats[2].m_story_received.empty()) << key;
        EXPECT_EQ(c.m_seats[1].m_acks, (std::vector<myBYTE>{1, 1, 1})) << key;
        EXPECT_TRUE(c.m_seats[1].m_bl_active) << key;
    }
    // A well-formed story from the same seat is taken, which shows that the rows above failed for
    // their content.
    c.f_room_child_changed("g2", vx::db::Value(std::string("\x05" "ab") + '\0'));
    EXPECT_EQ(c.m_seats[2].m_story_received, "ab") << "the final zero is stripped";
    EXPECT_EQ(c.m_seats[2].m_version_received, 5);
}

TEST_F(RoomListener, HeartbeatClearingMyBitMakesMeInactive)
{
    // With only bit 33 set in the mask, seat 2 stays active, while seat 1, whose bit is missing,
    // does not. A partner's word is enough to end my own part.
    c.f_room_child_changed("o2", vx::db::Value(int64_t(gf_heartbeat_word(3, 1ull << 33))));
    EXPECT_FALSE(c.m_seats[1].m_bl_active);
    EXPECT_TRUE(c.m_seats[2].m_bl_active);
}

} // namespace
