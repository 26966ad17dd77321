// The set-up stories: the panel and speed codecs, the checks on received values, the agreement
// of the participants and the choice of the fastest device.
#include "common/screens.h"
#include "core/game_info.h"
#include "core/map_generator.h"
#include "online/nmpe2.h"
#include "online/story_wrapper.h"

#include <gtest/gtest.h>

namespace {

using Bytes = std::vector<uint8_t>;

// The range constructor copies byte for byte, so a zero among the bytes does not cut the text
// short.
std::string text_of(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

TEST(SetupStoryCodec, KnownAnswers)
{
    // A value goes out as two digits to base 126, each raised by one: 200 = 1 * 126 + 74 gives 2
    // and 75 (0x4B), and 127 = 1 * 126 + 1 gives 2 and 2. The digits stay within 1 to 126, so the
    // body never holds the zero byte that closes a story.
    const Bytes values = {0, 2, 200, 127};
    const Bytes body = gf_panel_story_body(values);
    EXPECT_EQ(body, (Bytes{0x01, 0x01, 0x01, 0x03, 0x02, 0x4B, 0x02, 0x02}));
    Bytes back;
    ASSERT_TRUE(gf_read_panel_story_body(text_of(body), back));
    EXPECT_EQ(back, values);
    // The loop passes both places where the upper digit changes, 125 to 126 and 251 to 252.
    for (int v = 0; v < 256; ++v) {
        ASSERT_TRUE(gf_read_panel_story_body(text_of(gf_panel_story_body({uint8_t(v)})), back));
        EXPECT_EQ(back, Bytes{uint8_t(v)});
    }
    // Speeds travel as 16-bit numbers, high byte first, in base64: 500 is 01 F4 and 0xFFFE is FF
    // FE, four bytes that fill eight characters with padding.
    EXPECT_EQ(gf_speed_story_text({500, 0xFFFE}), "AfT//g==");
    std::vector<uint16_t> speeds;
    // The text carries no count of its own, so the reader has to be told how many speeds to
    // expect.
    ASSERT_TRUE(gf_read_speed_story_text("AfT//g==", 2, speeds));
    EXPECT_EQ(speeds, (std::vector<uint16_t>{500, 0xFFFE}));
}

TEST(SetupStoryCodec, RefusesMalformedBodies)
{
    // The 9 is a mark: a refused body must leave the caller's vector as it was.
    Bytes values = {9};
    const struct {
        const char* what;
        Bytes body;
    } panels[] = {
        {"odd count", {1, 1, 1}},
        {"digit 127", {127, 1}},
        {"value above 255", {3, 5}},
    };
    // In the last row the digits 3 and 5 mean 2 * 126 + 4 = 256, the first number that no longer
    // fits a byte.
    for (const auto& k : panels) {
        EXPECT_FALSE(gf_read_panel_story_body(text_of(k.body), values)) << k.what;
        EXPECT_EQ(values, Bytes{9}) << k.what;
    }
    std::vector<uint16_t> speeds;
    // Two speeds need exactly four bytes. "AfT/" decodes to three, the next two texts go on after
    // the padding, and "!" is outside the base64 alphabet.
    for (const char* text : {"AfT/", "AfT//g==AA", "AfT//g==AfT//g==", "", "A!T//g=="})
        EXPECT_FALSE(gf_read_speed_story_text(text, 2, speeds)) << text;
}

// Two participants sit in seats 1 and 2 and this device holds seat 1. The wrapper, the panel
// table, the game pointer and the screen number are globals, so they are set before each test and
// put back after it.
class SetupStories : public ::testing::Test {
protected:
    NMPE2 controller;
    CGame_Info* game = nullptr;
    void SetUp() override
    {
        g__SW = C_story_wrapper();
        // TearDown empties the panel table, so this reset has to run before entry() indexes it.
        g__SW.f_reset_data__all(true);
        g_p_nmpe_2 = &controller;
        // Seats are counted from 1; record 0 stays inactive and stands for no participant.
        controller.m_seats.resize(3);
        controller.m_seats[1].m_bl_active = 1;
        controller.m_seats[2].m_bl_active = 1;
        controller.m_seats[1].m_user_id = "me";
        controller.m_seats[2].m_user_id = "peer";
        controller.m_my_seat = 1;
        controller.m_active_players_Q = 2;
        controller.m_state = NMPE2::e_in_room;
        g_Scene_now = 11;
    }
    void TearDown() override
    {
        // The controller is a member of the fixture and dies with it, so the global must let go of
        // it here.
        g_p_nmpe_2 = nullptr;
        g__SW = C_story_wrapper();
        g__TD_start_panels_v_v_v.clear();
        // Tests that never call make_game get here with a null pointer, which delete accepts.
        delete gpGI;
        gpGI = nullptr;
        g_ms_map_creation_my_time = 0;
        g_Scene_now = 0;
    }
    // A game of two seated humans and `bots` players without a seat; I am player 0.
    void make_game(int bots)
    {
        // The global owns the game. A second call would overwrite the pointer, so a test that
        // builds several games deletes each one itself.
        gpGI = new CGame_Info();
        for (int i = 0; i < 2 + bots; ++i) {
            CPlayer_Info p;
            p.m_bl_human = i < 2;
            // A human's participant index is the seat number, player 0 in seat 1 and player 1 in
            // seat 2; 0 marks a player without a seat.
            p.m_participant_index = i < 2 ? i + 1 : 0;
            gpGI->m_players.push_back(p);
        }
        controller.m_my_player_index = 0;
    }
    static std::string panel_story(int panel, const Bytes& values)
    {
        // The header's first byte is only the place for the version. It is dropped here, and no
        // final zero is added, because a receiver is handed the story without either.
        auto header = gf_story_header(panel, 0, 0, 0);
        Bytes story(header.begin() + 1, header.end());
        const Bytes body = gf_panel_story_body(values);
        story.insert(story.end(), body.begin(), body.end());
        return text_of(story);
    }
    static std::string speed_story(const std::vector<uint16_t>& speeds)
    {
        auto header = gf_story_header(e_story_speed, 0, 0, 0);
        return text_of(Bytes(header.begin() + 1, header.end())) + gf_speed_story_text(speeds);
    }
    // Returned by reference, so tests fill entries through it as well as read them. Neither index
    // is checked.
    Bytes& entry(int panel, int seat) { return g__TD_start_panels_v_v_v[panel][seat]; }
};

TEST_F(SetupStories, SentPanelCarriesMyEntryAndTheReceiverTakesItWhole)
{
    entry(1, 1).assign(4, 127);
    g__SW.f___panel_1___send(1, {0, 2, 200, 127});
    // Place for the version, two protocol bytes, type 1, two turn digits, player and flag (each 0
    // raised to 1), then the eight body bytes of the codec test and the closing zero.
    Bytes expected = {'A', 5, 1, 1, 1, 1, 1, 1, 0x01, 0x01, 0x01, 0x03, 0x02, 0x4B, 0x02, 0x02, 0};
    EXPECT_EQ(g__SW.m_send_sets[0].m_by_type[1], expected);
    EXPECT_EQ(entry(1, 1), (Bytes{0, 2, 200, 127}));

    const Bytes row = {0, 2, 200, 127};
    // The result is the type of the story that was dispatched. Seat 2's entry was empty until now,
    // so its length comes from the story, while my own entry sets the length that is accepted.
    EXPECT_EQ(g__SW.f_get_story_data___make_call(2, panel_story(1, row)), 1);
    EXPECT_EQ(entry(1, 2), row);
    EXPECT_EQ(g__SW.m_panel_last_sender[1], 2);
}

TEST_F(SetupStories, ReceivedPanelIsRefusedWhenItDoesNotFit)
{
    // My four values are the measure for the table below: a partner's story has to bring four as
    // well.
    entry(1, 1).assign(4, 0);
    const struct {
        const char* what;
        uint8_t seat;
        std::string story;
    } table[] = {
        {"longer than my entry", 2, panel_story(1, {1, 2, 3, 4, 5})},
        {"shorter than my entry", 2, panel_story(1, {1, 2, 3})},
        {"my own seat", 1, panel_story(1, {1, 2, 3, 4})},
        {"an inactive seat", 3, panel_story(1, {1, 2, 3, 4})},
        {"a panel I hold no entry of", 2, panel_story(3, {1, 2, 3, 4})},
        {"an odd body", 2, panel_story(1, {1, 2, 3, 4}) + "\x01"},
    };
    // Seat 3 now exists but is not active, so its row is refused for the inactivity and not for a
    // seat number out of range.
    controller.m_seats.resize(4);
    for (const auto& k : table) {
        // The handler is called directly, past the dispatcher. With the version place gone, the
        // type is the third byte of the story.
        g__SW.f___panel_1___recieved(k.seat, k.story, k.story[2]);
        // Panels 1 and 3 are the ones used in the table; a sum of 0 means that neither has
        // recorded a sender.
        EXPECT_EQ(g__SW.m_panel_last_sender[1] + g__SW.m_panel_last_sender[3], 0) << k.what;
        EXPECT_TRUE(entry(1, 2).empty() && entry(3, 2).empty()) << k.what;
        EXPECT_EQ(entry(1, 1).size(), 4u) << k.what;
    }
}

TEST_F(SetupStories, AgreementComparesThePanelsPositions)
{
    const Bytes base = {10, 11, 12, 13, 14, 15, 16, 17, 18, 19};
    const struct {
        int panel;
        int position;
        uint8_t theirs;
        bool agreed;
    } table[] = {
        {1, 0, 99, true},   {1, 4, 99, true},    {1, 8, 99, true},   {1, 9, 99, true},
        {1, 1, 99, false},  {1, 7, 99, false},   {1, 5, 127, false}, {3, 0, 99, true},
        {3, 9, 99, false},  {4, 0, 99, true},    {4, 2, 99, false},  {2, 1, 99, true},
        {3, -1, 0, true},
    };
    // Both entries start equal in each row and one position of the partner's is changed. Panel 1
    // ignores positions 0, 4, 8 and 9 but compares 1, 5 and 7; panels 3 and 4 ignore 0; panel 2
    // ignores 1.
    for (const auto& k : table) {
        entry(k.panel, 1) = base;
        entry(k.panel, 2) = base;
        // Position -1 leaves the two entries identical.
        if (k.position >= 0)
            entry(k.panel, 2)[k.position] = k.theirs;
        EXPECT_EQ(g__SW.f_are_all_players_has_same_panel_1_settings(k.panel), k.agreed) << k.panel << " " << k.position;
    }
    entry(1, 1) = entry(1, 2) = base;
    // 127 stands for a value not chosen yet, so two equal entries still do not agree while they
    // hold it at a compared position.
    entry(1, 1)[2] = 127;
    entry(1, 2)[2] = 127;
    EXPECT_FALSE(g__SW.f_are_all_players_has_same_panel_1_settings(1)) << "unset on both sides";
    entry(1, 1) = base;
    entry(1, 2) = Bytes(base.begin(), base.end() - 1);
    EXPECT_FALSE(g__SW.f_are_all_players_has_same_panel_1_settings(1)) << "different lengths";
    // The entries are equal here too; they fail because they are too short to be compared.
    entry(2, 1) = entry(2, 2) = Bytes{1};
    EXPECT_FALSE(g__SW.f_are_all_players_has_same_panel_1_settings(2)) << "fewer values than seat records";
}

TEST_F(SetupStories, SpeedsChooseTheFastestDevice)
{
    const struct {
        const char* what;
        int my_time;
        uint16_t peer;
        int fastest;
        int screen;
    } table[] = {
        {"mine smaller", 400, 500, 0, 12},
        {"theirs smaller", 600, 500, 1, 14},
        {"equal: the lower index", 500, 500, 0, 12},
    };
    for (const auto& k : table) {
        make_game(1);
        // The reset clears the fastest participant left by the row before; without it the -1
        // expected below would fail.
        g__SW.f_reset_data__all(true);
        g_Scene_now = 11;
        g_ms_map_creation_my_time = k.my_time;
        // Sending also stores my own time and runs the check, which has to wait while a human's
        // speed is missing.
        g__SW.f___a__game_data__players_speed___send();
        EXPECT_EQ(g__TD__fastest_participant_0, -1) << k.what << ": the peer's speed is not known yet";
        EXPECT_EQ(g_Scene_now, 11) << k.what;
        // The story names a speed for all three players, but only the sender's own is taken. The 1
        // for me and the 3 for the seatless player are both smaller than the real times and would
        // win if they counted.
        EXPECT_EQ(g__SW.f_get_story_data___make_call(2, speed_story({1, k.peer, 3})), 10) << k.what;
        EXPECT_EQ(uint16_t(gpGI->m_players[0].m_speed), k.my_time) << k.what << ": my speed is never overwritten";
        EXPECT_EQ(g__TD__fastest_participant_0, k.fastest) << k.what;
        EXPECT_EQ(g__TD__I_am_the_fastest_participant, k.fastest == 0) << k.what;
        EXPECT_EQ(g_Scene_now, k.screen) << k.what;
        const CPlayer_Info& seatless = gpGI->m_players[2];
        EXPECT_FALSE(seatless.m_bl_human) << k.what;
        EXPECT_EQ(seatless.m_bl_local, k.fastest == 0) << k.what << ": a seatless player runs on the fastest device";
        // A seatless player holds 0xFFFE in place of the 3 that was sent. The cast makes the
        // comparison independent of the field's sign.
        EXPECT_EQ(uint16_t(seatless.m_speed), 0xFFFE) << k.what;
        EXPECT_FALSE(gpGI->m_players[1].m_bl_local) << k.what;
        delete gpGI;
        gpGI = nullptr;
    }
}

TEST_F(SetupStories, SpeedStoryOfTheWrongSizeOrValueChangesNothing)
{
    make_game(0);
    g_ms_map_creation_my_time = 400;
    g__SW.f___a__game_data__players_speed___send();
    // The game has two players, so three speeds or one are refused for their number, and 0 and
    // 0xFFFF for their value.
    for (const std::vector<uint16_t>& speeds :
         {std::vector<uint16_t>{1, 500, 3}, std::vector<uint16_t>{1}, std::vector<uint16_t>{1, 0}, std::vector<uint16_t>{1, 0xFFFF}})
        g__SW.f___a__game_data__players_speed___recieved(2, speed_story(speeds));
    // -1 is the mark of a speed not known yet; while it stands no fastest device is chosen.
    EXPECT_EQ(gpGI->m_players[1].m_speed, -1);
    EXPECT_EQ(g__TD__fastest_participant_0, -1);
    EXPECT_EQ(g_Scene_now, 11);
}

TEST_F(SetupStories, SpeedCheckLeavesWithoutPartnersOrOwnPlayer)
{
    make_game(0);
    // The count m_active_players_Q still says 2, so the check has to look at the seats themselves.
    controller.m_seats[2].m_bl_active = 0;
    g__SW.f___a__game_data__players_speed___check___after_send_or_recieve();
    EXPECT_EQ(g_Scene_now, 2) << "fewer than two active participants";
    // The game has players 0 and 1 only. Nothing here brings the partner back, so the missing own
    // player takes precedence over the missing partner.
    controller.m_my_player_index = 5;
    g__SW.f___a__game_data__players_speed___check___after_send_or_recieve();
    EXPECT_EQ(g_Scene_now, 15) << "no own player";
}

TEST_F(SetupStories, LeaverBecomesABotOfTheRemainingFastestDevice)
{
    make_game(0);
    gpGI->m_bot_level_setting = 3;
    // The peer is faster at first. Its 500 stays smaller than my 800 after it has left, so the
    // second call must pass over it to choose me.
    gpGI->m_players[0].m_speed = 800;
    gpGI->m_players[1].m_speed = 500;
    g__SW.f_manage_fastest_online_players_list();
    ASSERT_EQ(g__TD__fastest_participant_0, 1);
    controller.m_seats[2].m_bl_active = 0;
    controller.m_active_players_Q = 1;
    g__SW.f_manage_fastest_online_players_list();
    const CPlayer_Info& left = gpGI->m_players[1];
    EXPECT_FALSE(left.m_bl_human);
    EXPECT_TRUE(left.m_bl_local);
    // The level comes from the game's bot setting.
    EXPECT_EQ(left.m_bot_level, 3);
    EXPECT_NE(left.m_name, "-");
    EXPECT_TRUE(g__TD__I_am_the_fastest_participant);
}

} // namespace
