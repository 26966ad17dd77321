/*
 * Builds a game in the core's globals, turns it into the bytes of a game file, changes those bytes
 * or the globals, and checks what loading gives back or refuses. Most tests go through two
 * helpers: one takes the plain bytes from the save wrapper's memory buffer, the other writes bytes
 * to the test's own folder and loads them by name. Saving reads the snapshot that
 * g_change_nr_current_A points at together with map size, players and rules, so these must be in
 * place before bytes are taken. Loading fills the start position and the transfer globals, not
 * that snapshot. The last tests call the colour, file name and money helpers directly, without the
 * fixture.
 */
#include "core/game_file.h"
#include "core/scan_band.h"

#include "core/current_turn.h"
#include "core/map_marks.h"
#include "core/shown_message.h"
#include "files_fixture.h"
#include "platform/engine/file_problems.h"
#include "platform/engine/file_utils.h"
#include "platform/engine/main_thread.h"
#include "support/bot_game_runner.h"

#include <climits>
#include <filesystem>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

class Game_file_test : public Files_test
{
protected:
    // The snapshot that saving reads while g_change_nr_current_A is 0. Tests that do not call
    // f_start_game write into it directly, so they rely on the reset leaving an entry at index 0.
    static CGame_Step_Full& step() { return g_GS_Changes.m_steps_history[0]; }

    // A generated game of three players (player 1 human) on 30 x 20 with a current snapshot holding
    // its provinces, some money and units able to act.
    static void f_start_game()
    {
        // The players must exist first, because the game creation below is a call on the game info
        // made here.
        f_make_setup(3, 1);
        g_map_size_scale = 2;
        ASSERT_TRUE(gpGI->create_campaign_game(31234, false, "", false));
        g_GS_Changes.m_steps_history.resize(1);
        g_change_nr_current_A = 0;
        step().m_step = *gpGI->m_p_GSA_archive[0];
        // The province list is built from the map layers just copied, so this has to follow the
        // copy, and the money below has to follow this.
        step().m_countries_id_map.refresh_countries_list(E_update_provinces_money::e_keep);
        // Gives provinces differing money from -10 to 39, so both signs go through the file: id
        // 0x0603 is 1539, which gets 39 - 10 = 29.
        for (auto& [id, province] : step().m_countries_list)
            province.m_money = id % 50 - 10;
        // The second number is the moves left: this unit is stored with 2, while the next one,
        // with 0, is dropped by the save.
        step().m_units_able_to_act[CBPT(10, 5)] = CAM_pts{1, 2};
        step().m_units_able_to_act[CBPT(11, 6)] = CAM_pts{1, 0};
        g_Game_Rules__current.m_switches[e_rule_fog_of_war] = 1;
        // Player 2 rather than 1, so a test can tell a loaded current player from the fallback to
        // player 1.
        g_current_Player_nr = 2;
    }

    static std::string f_path(const std::string& name) { return g_s_WritablePath + "games/local/vlx_files/" + name + ".vlx"; }

    // Returns the file as built in memory, header included and with storage byte 0, so tests can
    // edit fields by offset. Saving also changes the snapshot: it drops units without moves and
    // adds the start money to the province list under id 0.
    static Bytes f_plain_file()
    {
        g__LS.f___save___current_game_to_memory();
        Bytes plain = g__LS.m_buffer;
        // Empties the buffer shared with loading, so that a later load cannot pass on bytes left
        // over from this save.
        g__LS.m_buffer.clear();
        return plain;
    }

    // Goes through a real file, so the size and read checks run as well as the parsing. It uses
    // EXPECT because gtest's ASSERT macros need a function that returns void. A successful load
    // replaces the globals, and the next call starts from those.
    static bool f_load_bytes(const Bytes& bytes)
    {
        EXPECT_TRUE(vx::create_folder(g_s_WritablePath + "games/local/vlx_files/"));
        EXPECT_TRUE(vx::write_file(f_path("test_file_name"), bytes));
        g__LS.m_s_file_name = "test_file_name";
        return g__LS.f___load___current_game(false);
    }
};

TEST_F(Game_file_test, round_trip_resumes_inside_the_turn)
{
    f_start_game();
    ASSERT_TRUE(g__LS.f___save___current_game(E_save_file_name_type::e_last_game));
    Bytes file;
    ASSERT_TRUE(vx::read_file(g_s_WritablePath + "games/local/last_game.vlx", file));
    const game_file::C_header header = game_file::gf_read_header(file.data());
    // Counted after the save, which has added the start money entry under id 0; a count taken
    // before would be one short.
    const size_t provinces = step().m_countries_list.size();
    EXPECT_EQ(header.m_storage, 1);
    // The file on disk is compressed (storage 1), yet the header gives the length of the plain
    // body, so it is compared with the computed size for 3 players and the 1 unit that still has
    // moves.
    EXPECT_EQ(header.m_body_length + 12, game_file::gf_file_size(3, CMap::m_w, CMap::m_h, int(provinces), 1));
    EXPECT_EQ(header.m_turn_nr, 1);
    EXPECT_EQ(header.m_current_player, 2);
    EXPECT_FALSE(step().m_units_able_to_act.count(CBPT(11, 6))); // no moves left: removed when saving

    const CGame_Step_Short saved = step().m_step;
    std::map<uint16_t, int> money;
    for (const auto& [id, province] : step().m_countries_list)
        money[id] = province.m_money;
    const std::vector<CPlayer_Info> players = gpGI->m_players;
    const int w = CMap::m_w, h = CMap::m_h, uw = CMap::m_usable_w, level = g_level_nr;
    // Wipes the rules, players, sizes, level and current player, so that the values checked below
    // can come from nowhere but the file.
    g_Game_Rules__current = CGame_Rules();
    gpGI->m_players.clear();
    CMap::m_w = CMap::m_usable_w = g_level_nr = g_current_Player_nr = 0;

    g__LS.m_s_file_name = C_load_save_wrapper::k_last_game;
    ASSERT_TRUE(g__LS.f___load___current_game(false));
    EXPECT_EQ(CMap::m_w, w);
    EXPECT_EQ(CMap::m_h, h);
    EXPECT_EQ(CMap::m_usable_w, uw);
    EXPECT_EQ(g_level_nr, level);
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y) {
            ASSERT_EQ(g_p_GSS_start->m_map_color.f_at(x, y), saved.m_map_color.f_at(x, y));
            ASSERT_EQ(g_p_GSS_start->m_map_units.f_at(x, y), saved.m_map_units.f_at(x, y));
        }
    EXPECT_EQ(g__LS.m_trans_provinces_money, money);
    // The entry under id 0 is no province: it carries the start money of the rules.
    EXPECT_EQ(g_Game_Rules__current.m_start_money, money.at(0));
    ASSERT_EQ(g_GSS_start__m_Current_Player__loaded.size(), 1u);
    EXPECT_EQ(g_GSS_start__m_Current_Player__loaded.at(CBPT(10, 5)).m_moves_left, 2);
    EXPECT_EQ(g_GSS_start__m_Current_Player__need_to_recreate__load, 0);
    ASSERT_EQ(gpGI->m_players.size(), players.size());
    for (size_t i = 0; i < players.size(); ++i) {
        EXPECT_EQ(gpGI->m_players[i].m_bl_human, players[i].m_bl_human);
        EXPECT_EQ(gpGI->m_players[i].m_ally_nr, players[i].m_ally_nr);
        EXPECT_EQ(gpGI->m_players[i].m_bot_level, players[i].m_bot_level);
    }
    // The format has one byte for each player and no room for a name, so names are made again on
    // loading, numbered separately for humans and bots: player 3 is the second bot.
    EXPECT_EQ(gpGI->m_players[0].m_name, "Human-1");
    EXPECT_EQ(gpGI->m_players[2].m_name, "Bot-2");
    EXPECT_EQ(g_Game_Rules__current.m_switches[e_rule_fog_of_war], 1);
    EXPECT_EQ(g_current_Player_nr, 2);
    EXPECT_EQ(g_p_GSS_start->m_current_player, 2);
    // The header stored turn 1, but the start position comes back with turn 0.
    EXPECT_EQ(g_p_GSS_start->m_turn_nr, 0);
    EXPECT_EQ(g__LS.m_bl_just_loaded, 1);
    EXPECT_EQ(g__LS.m_bl_skip_next_autosave, 1);
}

// Pins the format byte by byte, so a change that writer and reader share, which a round trip would
// not notice, fails here.
TEST_F(Game_file_test, byte_layout_of_a_small_game)
{
    gf_set_map_size(10, 6); // w 17, h 10
    f_make_setup(2, 1, 3);
    gpGI->m_players[0].m_ally_nr = 2;
    gpGI->m_players[0].m_bot_level = 3;
    gpGI->m_players[1].m_ally_nr = 1;
    gpGI->m_players[1].m_bot_level = 5;
    // Too large for 16 bits: 70000 is 0x00011170, so the level needs both halves of its field.
    g_level_nr = 70000;
    g_current_Player_nr = 1;
    step().m_step.m_map_color.f_map_create_simple_resize_and_reset(false);
    step().m_step.m_map_units.f_map_create_simple_resize_and_reset(true);
    step().m_countries_list[0x0603].m_money = -5;
    step().m_units_able_to_act[CBPT(6, 3)] = CAM_pts{1, 2};
    step().m_units_able_to_act[CBPT(7, 3)] = CAM_pts{0, 0};
    const Bytes b = f_plain_file();
    // The fixed parts take 79 bytes (68 up to the players, 9 colours, 2 for the unit count). Added
    // to these are 2 players, two layers of 17 * 10 tiles, 2 money entries of 6 bytes and 1 unit
    // of 4, which makes 437.
    ASSERT_EQ(b.size(), 79u + 2 + 2 * 170 + 12 + 4);
    // Version 0x0106 with the low byte first, storage 0, then the body length in four bytes, also
    // low byte first: 437 - 12 = 425 is 0xA9, 0x01, 0, 0. Bot level setting 3, 2 players and
    // current player 1 follow.
    EXPECT_EQ(Bytes(b.begin(), b.begin() + 12), (Bytes{0x06, 0x01, 0, uint8_t(b.size() - 12), 0x01, 0, 0, 3, 2, 1, 0, 0}));
    // Unlike the header's length, the body's numbers have their high byte first.
    EXPECT_EQ(Bytes(b.begin() + 12, b.begin() + 16), (Bytes{0, 17, 0, 10}));
    EXPECT_EQ(Bytes(b.begin() + 46, b.begin() + 50), (Bytes{0x00, 0x01, 0x11, 0x70}));
    // One byte per player: 0x80 for a human, the alliance less one in the next bits, the bot level
    // in the low four. A human in alliance 2 with level 3 gives 0x80 + 0x10 + 3 = 0x93; a bot in
    // alliance 1 with level 5 gives 0x05.
    EXPECT_EQ(b[68], 0x93);
    EXPECT_EQ(b[69], 0x05);
    // The entries start at 68 + 2 + 340 = 410, each a two-byte id and four bytes of money. First
    // comes id 0 with the start money 10, then id 0x0603 with -5, written as a sign bit and the
    // magnitude 5.
    EXPECT_EQ(Bytes(b.begin() + 410, b.begin() + 422), (Bytes{0, 0, 0, 0, 0, 10, 6, 3, 0x80, 0, 0, 5}));
    EXPECT_EQ(Bytes(b.begin() + 422, b.begin() + 431), (Bytes{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    // The unit count has its low byte first, then come x, y and the two numbers of the unit. The
    // unit at (7,3) has no moves left and is not stored.
    EXPECT_EQ(Bytes(b.begin() + 431, b.end()), (Bytes{1, 0, 6, 3, 1, 2}));
}

TEST_F(Game_file_test, bad_files_are_refused_and_change_nothing)
{
    f_start_game();
    const Bytes good = f_plain_file();
    // The layers follow the 68 fixed bytes and one byte for each of the 3 players: first all
    // owners, then all units, w * h bytes each.
    const size_t owners_at = 68 + 3;
    const size_t units_at = owners_at + size_t(CMap::m_w * CMap::m_h);
    // Counted from the end: 9 colours, 2 bytes of unit count and the 4 bytes of the one unit that
    // has moves left.
    const size_t colours_at = good.size() - 9 - 2 - 4;
    // Makes the header agree with the changed size, so that a case is not refused merely for a
    // wrong length and has to fail on its contents.
    auto set_length = [](Bytes& b) {
        const uint32_t n = uint32_t(b.size() - 12);
        for (int i = 0; i < 4; ++i)
            b[3 + i] = uint8_t(n >> (8 * i));
    };
    const std::vector<std::pair<const char*, std::function<void(Bytes&)>>> cases = {
        {"header only", [](Bytes& b) { b.resize(12); }},
        {"one body byte", [](Bytes& b) { b.resize(13); }},
        {"cut in the layers", [&](Bytes& b) { b.resize(units_at); set_length(b); }},
        {"last byte missing", [](Bytes& b) { b.pop_back(); }},
        {"one byte too many", [](Bytes& b) { b.push_back(0); }},
        {"trailing byte with its length", [&](Bytes& b) { b.push_back(0); set_length(b); }},
        {"version 263", [](Bytes& b) { b[0] = 0x07; }},
        {"nine players", [](Bytes& b) { b[8] = 9; }},
        {"current player beyond the players", [](Bytes& b) { b[9] = 4; }},
        {"bot level setting 5", [](Bytes& b) { b[7] = 5; }},
        {"width beyond the grid", [](Bytes& b) { b[12] = 0; b[13] = 126; }},
        {"usable width beyond the layers", [](Bytes& b) { b[20] = 0; b[21] = 90; }},
        {"owner code 0", [&](Bytes& b) { b[owners_at + 40] = 0; }},
        {"owner code 16", [&](Bytes& b) { b[owners_at + 40] = 16; }},
        {"unit type 35", [&](Bytes& b) { b[units_at + 40] = 35; }},
        {"colour 9", [&](Bytes& b) { b[colours_at + 3] = 9; }},
        {"unit outside the map", [](Bytes& b) { b[b.size() - 4] = 0; }},
        {"more units than stored", [](Bytes& b) { b[b.size() - 6] = 2; }},
        {"compressed garbage", [](Bytes& b) { b[2] = 1; }},
        {"compressed, huge length", [](Bytes& b) { b[2] = 1; b[6] = 0xFF; }},
    };
    // The address of the start position is kept as well as a tile of it, because a refused load
    // must neither replace the object nor write into it.
    const CGame_Step_Start* start = g_p_GSS_start;
    const uint8_t corner = start->m_map_color.f_at(10, 5);
    const int w = CMap::m_w;
    for (const auto& [what, mutate] : cases) {
        SCOPED_TRACE(what);
        Bytes bad = good;
        mutate(bad);
        EXPECT_FALSE(f_load_bytes(bad));
        EXPECT_EQ(g_p_GSS_start, start);
        EXPECT_EQ(g_p_GSS_start->m_map_color.f_at(10, 5), corner);
        EXPECT_EQ(gpGI->m_players.size(), 3u);
        EXPECT_EQ(CMap::m_w, w);
        EXPECT_EQ(g_current_Player_nr, 2);
        EXPECT_EQ(g__LS.m_bl_just_loaded, 0);
    }
    // The untouched bytes load, which shows that the refusals came from the changes and not from
    // the set-up.
    EXPECT_TRUE(f_load_bytes(good));
}

// Outside the playable area the game writes only sea or the outside code and no unit; anything else
// there would play on tiles no rule reaches and make the next automatic save unreadable.
TEST_F(Game_file_test, land_or_a_unit_outside_the_playable_area_is_refused)
{
    f_start_game();
    const Bytes good = f_plain_file();
    const int y = 5;
    // The first column of the scan band in this row; the check below makes sure it lies outside
    // the playable area, which the whole test depends on.
    const int x = gf_scan_band_first(y);
    ASSERT_FALSE(CMap::f_is_playable(x, y));
    // The layers are stored column by column, so a tile's index is x * h + y.
    const size_t tile = size_t(x * CMap::m_h + y);
    const size_t owners_at = 68 + 3;
    const size_t units_at = owners_at + size_t(CMap::m_w * CMap::m_h);
    struct Case
    {
        const char* what;
        uint8_t owner, unit;
        bool loads;
    };
    const Case cases[] = {
        {"a soldier of player 1", 1, EM::e_unit1, false},
        {"land of player 2", 2, EM::e_empty, false},
        {"land without owner", E_map_color::e_no_owner, EM::e_empty, false},
        {"a tree on the outside code", E_map_color::e_outside, EM::e_tree, false},
        {"sea, as a centred generated map leaves it", E_map_color::e_sea, EM::e_empty, true},
        {"the outside code with no unit at all", E_map_color::e_outside, EM::e_none, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes b = good;
        b[owners_at + tile] = c.owner;
        b[units_at + tile] = c.unit;
        EXPECT_EQ(f_load_bytes(b), c.loads);
    }
}

// The game's own maps keep loading: generated maps of every size, whatever the centring moved.
TEST_F(Game_file_test, generated_maps_of_every_size_save_and_load)
{
    for (const int scale : {1, 2, 3, 4})
        for (const int level : {30001, 30456, 31999}) {
            SCOPED_TRACE(testing::Message() << "scale " << scale << " level " << level);
            // Clears the previous round's core state; the set-up and the map size have to be made
            // again after it.
            gf_reset_core_globals();
            f_make_setup(4, 1);
            g_map_size_scale = scale;
            ASSERT_TRUE(gpGI->create_campaign_game(level, false, "", false));
            g_GS_Changes.m_steps_history.resize(1);
            g_change_nr_current_A = 0;
            step().m_step = *gpGI->m_p_GSA_archive[0];
            step().m_countries_id_map.refresh_countries_list(E_update_provinces_money::e_keep);
            game_file::C_layout layout;
            // The bytes are checked in memory, without writing a file or loading the map into the
            // globals.
            EXPECT_TRUE(game_file::gf_check_game_file(f_plain_file(), layout));
        }
}

// Without an alliance code in the format, players without an alliance must not come back as allies
// of one another (the loaded game would end at once) nor of an existing alliance.
TEST_F(Game_file_test, players_without_an_alliance_come_back_without_allies)
{
    gf_set_map_size(10, 6);
    f_make_setup(4);
    g_current_Player_nr = 1;
    step().m_step.m_map_color.f_map_create_simple_resize_and_reset(false);
    step().m_step.m_map_units.f_map_create_simple_resize_and_reset(true);
    // Players 2 and 3 are allies, 1 and 4 have no alliance. The player byte holds the alliance
    // less one, so 0 cannot be written, and players 1 and 4 must come back with numbers that
    // differ from 1 and from each other.
    const int alliances[] = {0, 1, 1, 0};
    for (int i = 0; i < 4; ++i)
        gpGI->m_players[size_t(i)].m_ally_nr = alliances[i];
    ASSERT_TRUE(f_load_bytes(f_plain_file()));
    const auto ally = [](int n) { return gpGI->f_player(n)->m_ally_nr; };
    EXPECT_EQ(ally(2), 1);
    EXPECT_EQ(ally(3), 1);
    EXPECT_NE(ally(1), 1);
    EXPECT_NE(ally(4), 1);
    EXPECT_NE(ally(1), ally(4));
}

// The statistics counters at the largest value the format holds, with every province rich enough to
// buy or at its most negative money: the file is refused, or it plays (every player a bot) and saves
// a game that loads again, with no overflow on the way (the sanitizer build stops at one).
TEST_F(Game_file_test, largest_counters_and_most_negative_money_are_refused_or_play_and_save)
{
    using namespace game_file;
    vxt::Bot_game_runner runner;
    ASSERT_TRUE(runner.start({{2, 3, 4}, 30005, 1}));
    runner.play(1);
    // Taken after play has begun, so the bytes are those of a real running game; the layout then
    // tells where its money entries start.
    const Bytes good = f_plain_file();
    C_layout l;
    ASSERT_TRUE(gf_check_game_file(good, l));
    const int counters[] = {e_money_spent_high, e_units_created_high, e_units_destroyed_high, e_units_starved_high};
    // The values are in the file's sign-and-magnitude form: 0x7FFFFFFF is 2147483647 and
    // 0xFFFFFFFF is -2147483647, not -1.
    for (const uint32_t money : {100000u, 0x7FFFFFFFu, 0xFFFFFFFFu}) {
        SCOPED_TRACE(money);
        Bytes b = good;
        // Overwrites the money of each entry, which starts 2 bytes in, after the id, with its high
        // byte first.
        for (int i = 0; i < l.m_provinces_Q; ++i)
            for (int k = 0; k < 4; ++k)
                b[l.m_provinces_at + 6 * size_t(i) + 2 + size_t(k)] = uint8_t(money >> (24 - 8 * k));
        for (const int high : counters) {
            // The constants number 16-bit fields, so the byte offset is twice the number. The low
            // half follows the high one, and the four bytes 7F FF FF FF together make INT_MAX.
            const size_t at = k_header_size + 2 * size_t(high);
            b[at] = 0x7F;
            b[at + 1] = b[at + 2] = b[at + 3] = 0xFF;
        }
        ASSERT_TRUE(vx::create_folder(g_s_WritablePath + "games/local/vlx_files/"));
        ASSERT_TRUE(vx::write_file(f_path("largest"), b));
        // A refusal is an accepted outcome for these values; the rest of the round applies to
        // files that load.
        if (!runner.start_from_file("largest"))
            continue;
        EXPECT_FALSE(runner.play(2).turn_never_ended);
        ASSERT_TRUE(g__LS.f___save___current_game(E_save_file_name_type::e_last_game));
        ASSERT_TRUE(runner.start_from_file(C_load_save_wrapper::k_last_game));
        // The counters must still stand at INT_MAX after more turns, a save and a load: they stay
        // at the limit instead of wrapping to a negative number.
        EXPECT_EQ(g_p_GSS_start->m_units_created, INT_MAX);
        EXPECT_EQ(g_p_GSS_start->m_money_spent, INT_MAX);
    }
}

// A game file larger than the format can be, or a pipe under a game file's name, is refused before
// anything is read.
TEST_F(Game_file_test, a_huge_file_or_a_pipe_is_refused_unread)
{
    f_start_game();
    ASSERT_TRUE(vx::create_folder(g_s_WritablePath + "games/local/vlx_files/"));
    Bytes b = f_plain_file();
    // One byte more than the largest size the format allows, so it tests the limit itself.
    b.resize(game_file::k_max_file + 1);
    ASSERT_TRUE(vx::write_file(f_path("huge"), b));
    const std::string sparse = f_path("sparse");
    const int fd = ::open(sparse.c_str(), O_CREAT | O_WRONLY, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::pwrite(fd, b.data(), 12, 0), 12);
    // Stretches the file to 1 GiB without writing the data, behind a genuine 12-byte header, so
    // that the size is what gives it away.
    ASSERT_EQ(::ftruncate(fd, off_t(1) << 30), 0);
    ::close(fd);
    // Opening a pipe for reading normally blocks until a writer appears, so a load that did not
    // look at the file type first would hang the test here.
    ASSERT_EQ(::mkfifo(f_path("pipe").c_str(), 0644), 0);
    for (const char* name : {"huge", "sparse", "pipe"}) {
        SCOPED_TRACE(name);
        g__LS.m_s_file_name = name;
        EXPECT_FALSE(g__LS.f___load___current_game(false));
        EXPECT_TRUE(g__LS.m_buffer.empty());
    }
}

// A file that names no current player (saved before any turn) resumes with player 1: with none the
// turn pass would never start a turn.
TEST_F(Game_file_test, a_file_without_a_current_player_starts_with_player_one)
{
    f_start_game();
    Bytes b = f_plain_file();
    // Byte 9 of the header is the current player. The globals still hold player 2 from the set-up,
    // so the 1 below must come from the load.
    b[9] = 0;
    ASSERT_TRUE(f_load_bytes(b));
    EXPECT_EQ(g_current_Player_nr, 1);
    EXPECT_EQ(g__LS.m_current_player_loaded, 1);
    EXPECT_EQ(g_p_GSS_start->m_current_player, 1);
}

// Inverts one byte at a time, header included, on a map small enough to try them all. Many fields
// have no wrong value to detect, so a changed file may load; the main demand is that parsing gets
// through each variant.
TEST_F(Game_file_test, every_byte_flip_loads_or_is_refused_without_a_crash)
{
    gf_set_map_size(10, 6);
    f_make_setup(2);
    g_current_Player_nr = 1;
    step().m_step.m_map_units.f_map_create_simple_resize_and_reset(true);
    step().m_step.m_map_color.f_map_create_simple_resize_and_reset(false);
    step().m_units_able_to_act[CBPT(6, 3)] = CAM_pts{1, 2};
    const Bytes good = f_plain_file();
    g__LS.m_buffer = good;
    int accepted = 0;
    for (size_t i = 0; i < good.size(); ++i) {
        g__LS.m_buffer = good;
        g__LS.m_buffer[i] ^= 0xFF;
        // This loader works from the buffer and returns zero on success, the reverse of
        // f___load___current_game, hence the negation.
        accepted += !g__LS.f___load___current_game_to_memory();
    }
    EXPECT_LT(accepted, int(good.size()));
}

TEST_F(Game_file_test, older_version_and_missing_start_money)
{
    gf_set_map_size(10, 6);
    f_make_setup(2, 1);
    g_current_Player_nr = 1;
    step().m_step.m_map_units.f_map_create_simple_resize_and_reset(true);
    step().m_step.m_map_color.f_map_create_simple_resize_and_reset(false);
    g_Game_Rules__current.m_start_money = 25;
    gpGI->m_players[1].m_bot_level = 5;
    Bytes b = f_plain_file();
    ASSERT_TRUE(f_load_bytes(b));
    EXPECT_EQ(g_Game_Rules__current.m_start_money, 25);
    // Level 5 is written to the file as it is, and loading lowers it to 4.
    EXPECT_EQ(gpGI->m_players[1].m_bot_level, 4);

    b[0] = 0x05; // version 261
    const size_t first_entry = 68 + 2 + 2 * 170;
    // Turns id 0 into id 9, so the file has no start money entry and the rules fall back to 10
    // instead of the 25 saved.
    b[first_entry + 1] = 9; // the start money entry gets id 9
    // Switched off first, to show that loading the older version turns it on.
    g_Game_Rules__current.m_switches[e_rule_neutral_protect] = 0;
    ASSERT_TRUE(f_load_bytes(b));
    EXPECT_EQ(g_Game_Rules__current.m_start_money, 10);
    EXPECT_EQ(g_Game_Rules__current.m_switches[e_rule_neutral_protect], 1);
    EXPECT_EQ(g_GSS_start__m_Current_Player__need_to_recreate__load, 1);
}

TEST_F(Game_file_test, editor_map_stores_no_units)
{
    f_start_game();
    g__ME.m_edit_mode = 1;
    const Bytes b = f_plain_file();
    // An editor map has the count 0xFFFF in place of a list of units. That differs from a count of
    // 0 and tells the loader to have the units able to act worked out again.
    EXPECT_EQ(Bytes(b.end() - 2, b.end()), (Bytes{0xFF, 0xFF}));
    EXPECT_TRUE(step().m_units_able_to_act.empty());
    ASSERT_TRUE(f_load_bytes(b));
    EXPECT_EQ(g_GSS_start__m_Current_Player__need_to_recreate__load, 1);
}

TEST_F(Game_file_test, saves_that_write_nothing)
{
    f_start_game();
    g__LS.m_s_file_name = C_load_save_wrapper::k_last_game;
    // The name last_game belongs to the automatic save, so saving under the current name is
    // refused while that is the name.
    EXPECT_FALSE(g__LS.f___save___current_game(E_save_file_name_type::e_current_name));
    ASSERT_TRUE(g__LS.f___save___current_game(E_save_file_name_type::e_last_game));
    const std::string path = g_s_WritablePath + "games/local/last_game.vlx";
    Bytes before;
    ASSERT_TRUE(vx::read_file(path, before));
    // The history has one entry, so index 5 points at nothing. The save must give up before it
    // touches the file, which keeps its earlier contents.
    g_change_nr_current_A = 5; // no current snapshot
    EXPECT_FALSE(g__LS.f___save___current_game(E_save_file_name_type::e_last_game));
    Bytes after;
    ASSERT_TRUE(vx::read_file(path, after));
    EXPECT_EQ(after, before);
}

TEST_F(Game_file_test, the_automatic_save_is_written_off_the_frame_and_in_order)
{
    f_start_game();
    const std::string path = g_s_WritablePath + "games/local/last_game.vlx";
    // The colour shift is stored in the file, so two saves of the same game with different shifts
    // have different bytes and can be told apart.
    const auto save_with_shift = [](int shift, bool off_the_frame) {
        g_map_marks.m_colors_shift = shift;
        g__ME.f_Player_colors_reset();
        return off_the_frame ? g__LS.f___autosave___last_game()
                             : g__LS.f___save___current_game(E_save_file_name_type::e_last_game);
    };
    ASSERT_TRUE(save_with_shift(5, false));
    Bytes second;
    ASSERT_TRUE(vx::read_file(path, second));
    // Removes the reference file, so that what is read at the end must have been written by the
    // queued saves.
    ASSERT_TRUE(vx::remove_file(path));
    // Both saves are queued without waiting in between; if the worker finished them in the other
    // order, the file would hold shift 0.
    ASSERT_TRUE(save_with_shift(0, true));
    ASSERT_TRUE(save_with_shift(5, true));
    vx::wait_for_file_work();
    Bytes written;
    ASSERT_TRUE(vx::read_file(path, written));
    EXPECT_EQ(written, second) << "the later save is the one kept";
    save_with_shift(0, false);
}

TEST_F(Game_file_test, what_killed_saves_left_is_removed_at_the_start)
{
    const std::string last = g_s_WritablePath + "games/local/last_game.vlx";
    // Creating the deeper folder makes games/local too, where last_game.vlx is written.
    ASSERT_TRUE(vx::create_folder(g_s_WritablePath + "games/local/vlx_files"));
    ASSERT_TRUE(vx::write_file(last, "kept"));
    ASSERT_TRUE(vx::write_file(f_path("mine"), "kept"));
    for (const std::string& leftover : {last + ".Ab12Cd", f_path("mine") + ".x9Y8z7"})
        ASSERT_TRUE(vx::write_file(leftover, "half"));
    // A player's own file with a similar name: its ending has five characters, whereas the
    // leftovers above end in a dot and six.
    ASSERT_TRUE(vx::write_file(f_path("mine") + ".notes", "mine"));
    gf_remove_leftovers_of_killed_saves();
    EXPECT_FALSE(vx::file_exists(last + ".Ab12Cd"));
    EXPECT_FALSE(vx::file_exists(f_path("mine") + ".x9Y8z7"));
    EXPECT_TRUE(vx::file_exists(last));
    EXPECT_TRUE(vx::file_exists(f_path("mine")));
    EXPECT_TRUE(vx::file_exists(f_path("mine") + ".notes"));
}

TEST_F(Game_file_test, saves_that_cannot_be_written_are_reported)
{
    f_start_game();
    // Drops earlier reports, so that the count of one below refers to this save alone.
    vx::take_file_problems();
    // A folder under the file's name makes the write's last step, the rename, fail.
    g__LS.m_s_file_name = "blocked";
    const std::string blocked = f_path("blocked");
    ASSERT_TRUE(vx::create_folder(blocked + "/inside"));
    EXPECT_FALSE(g__LS.f___save___current_game(E_save_file_name_type::e_current_name));
    auto problems = vx::take_file_problems();
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].problem, vx::FileProblem::save_failed);
    EXPECT_EQ(problems[0].path, blocked);

    const std::string last = g_s_WritablePath + "games/local/last_game.vlx";
    std::filesystem::remove_all(last);
    ASSERT_TRUE(vx::create_folder(last + "/inside"));
    // True means here that the save was handed over, not that it was written; the failure shows up
    // later as a file problem.
    EXPECT_TRUE(g__LS.f___autosave___last_game()) << "handed to the file worker";
    // The order matters: the worker has to finish first, then its posts have to run on the main
    // thread, and only then can the problem be taken.
    vx::wait_for_file_work();
    vx::run_main_thread_posts();
    problems = vx::take_file_problems();
    ASSERT_EQ(problems.size(), 1u) << "told from the file worker";
    EXPECT_EQ(problems[0].path, last);
    std::filesystem::remove_all(blocked);
    std::filesystem::remove_all(last);
}

TEST_F(Game_file_test, named_save_is_listed_and_loads_by_name)
{
    f_start_game();
    g_bl_need_to_call__listFilesAsync__local_files = 0;
    g__ME.m_players_Q = 3;
    ASSERT_TRUE(g__LS.f___save___current_game(E_save_file_name_type::e_new_name));
    EXPECT_EQ(g_bl_need_to_call__listFilesAsync__local_files, 1);
    // The name contains the time of saving, so it is read back from the wrapper rather than
    // predicted.
    const std::string name = g__LS.m_s_file_name;
    // The map is not measured yet: its playable area, 29 tiles a row on the usable 30 by 20.
    EXPECT_EQ(name.substr(0, 8), "3_20x29_");
    EXPECT_EQ(g__ME.m_bl_map_saved, 1);
    EXPECT_TRUE(vx::file_exists(f_path(name)));
    ASSERT_TRUE(g__LS.f___load___current_game(false));
    EXPECT_EQ(g__ME.m_players_Q_saved, 3);
    // The sizes follow the order in the name, the smaller side first, not the map's width and
    // height.
    EXPECT_EQ(g__ME.m_saved_w, 20);
    EXPECT_EQ(g__ME.m_saved_h, 29);
    EXPECT_FALSE(g__LS.f___load___current_game(true)); // no server map list to find it in
}

TEST_F(Game_file_test, named_saves_tell_the_player_their_name_and_the_automatic_save_does_not)
{
    f_start_game();
    // The message of a main scene that stands in through the message hook.
    static CShown_message shown;
    // The object is static because the hook's lambda captures nothing; it is cleared here since a
    // static keeps its contents if the test runs again in the same process.
    shown = CShown_message();
    g_p_shown_message = [] { return &shown; };
    ASSERT_TRUE(g__LS.f___save___current_game(E_save_file_name_type::e_last_game));
    EXPECT_TRUE(shown.m_s_Msg.empty());
    // The new name comes first, because the save under the current name reuses the name it leaves
    // behind.
    for (const auto type : {E_save_file_name_type::e_new_name, E_save_file_name_type::e_current_name}) {
        shown.m_s_Msg.clear();
        ASSERT_TRUE(g__LS.f___save___current_game(type));
        EXPECT_EQ(shown.m_s_Msg, "The game is saved as  \n\u201c" + g__LS.m_s_file_name + "\u201d");
    }
    // Unhooks the message, so later tests do not write into this one.
    g_p_shown_message = nullptr;
}

TEST_F(Game_file_test, colour_shift_travels_with_the_file_and_the_colours_follow_it)
{
    f_start_game();
    g_map_marks.m_colors_shift = 5;
    g__ME.f_Player_colors_reset();
    const Bytes with_colours = f_plain_file();
    // The shift is the 16-bit field number 15 of the body, high byte first, so its value sits in
    // the second byte, at 12 + 30 + 1 = 43.
    EXPECT_EQ(with_colours[12 + 2 * 15 + 1], 5);
    // A file without colour bytes: the tail after the provinces is cut off.
    const size_t provinces = step().m_countries_list.size();
    Bytes without_colours(with_colours.begin(),
                          with_colours.begin() + long(12 + 56 + 3 + 2 * size_t(CMap::m_w) * CMap::m_h + 6 * provinces));
    // The cut file needs a matching length, low byte first. The fourth length byte stays 0, as the
    // body is far below 16 MiB.
    without_colours[3] = uint8_t((without_colours.size() - 12) & 0xFF);
    without_colours[4] = uint8_t((without_colours.size() - 12) >> 8);
    without_colours[5] = uint8_t((without_colours.size() - 12) >> 16);
    // The cast gives both pointers the same type, which the braced list needs: one vector is const
    // and the other is not.
    for (const Bytes* file : {&with_colours, static_cast<const Bytes*>(&without_colours)}) {
        SCOPED_TRACE(file == &with_colours ? "with colours" : "without colours");
        g_map_marks.m_colors_shift = 0;
        for (signed char& c : g__ME.m_players_color)
            c = 3; // a previous game's colours
        ASSERT_TRUE(f_load_bytes(*file));
        EXPECT_EQ(g_map_marks.m_colors_shift, 5);
        // Player 1 is the first human: colour 5 + 1, the others the next colours.
        EXPECT_EQ(g__ME.m_players_color[1], 6);
        EXPECT_EQ(g__ME.m_players_color[2], 7);
        // Colours run from 1 to 8 and wrap around: player 3 has 8, so player 4 gets 1.
        EXPECT_EQ(g__ME.m_players_color[4], 1);
    }
    Bytes bad_shift = with_colours;
    bad_shift[12 + 2 * 15 + 1] = 9;
    EXPECT_FALSE(f_load_bytes(bad_shift));
}

TEST_F(Game_file_test, province_money_read_from_a_file_is_bounded)
{
    f_start_game();
    auto& provinces = step().m_countries_list;
    ASSERT_GE(provinces.size(), 3u);
    auto it = std::next(provinces.begin()); // the first entry is the start money's id 0
    const uint16_t rich = it->first;
    it->second.m_money = 2147483647;
    const uint16_t poor = std::next(it)->first;
    // The lowest value the format can hold: a sign bit leaves 31 bits of magnitude, one short of
    // what INT_MIN would need.
    std::next(it)->second.m_money = -2147483647;
    ASSERT_TRUE(f_load_bytes(f_plain_file()));
    EXPECT_EQ(g__LS.m_trans_provinces_money.at(rich), game_file::k_max_loaded_money);
    EXPECT_EQ(g__LS.m_trans_provinces_money.at(poor), -game_file::k_max_loaded_money);
}

// Colour = (player - 1 + shift - first human) mod 8 + 1, where the first human is an index from 0.
// With shift 0 and index 2, player 1 gets (0 - 2) mod 8 + 1 = 7, and player 3, the human, gets 1.
// Entry 0 stays 0.
TEST(Player_colours, rotation_from_the_colour_shift_and_the_first_human)
{
    struct Case
    {
        int shift, first_human;
        signed char colours[9];
    };
    const Case cases[] = {
        {3, 0, {0, 4, 5, 6, 7, 8, 1, 2, 3}},
        {8, 0, {0, 1, 2, 3, 4, 5, 6, 7, 8}},
        {0, 2, {0, 7, 8, 1, 2, 3, 4, 5, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shift * 10 + c.first_human);
        gpGI = new CGame_Info();
        gpGI->m_players.resize(4);
        gpGI->m_players[size_t(c.first_human)].m_bl_human = true;
        g_map_marks.m_colors_shift = c.shift;
        // Filled with -1, so that the check of the order below cannot pass on values left from
        // earlier.
        for (signed char& o : g__ME.m_players_order)
            o = -1;
        g__ME.f_Player_colors_reset();
        EXPECT_TRUE(std::equal(std::begin(c.colours), std::end(c.colours), g__ME.m_players_color));
        for (int k = 1; k <= 8; ++k)
            EXPECT_EQ(g__ME.m_players_order[k], k);
        // No fixture cleans up here, so the test frees its game info itself and puts the shift and
        // colours back at the end.
        delete gpGI;
        gpGI = nullptr;
    }
    g_map_marks.m_colors_shift = 0;
    g__ME.f_Player_colors_reset();
}

TEST(Save_file_name, made_from_players_sides_and_time)
{
    // In std::tm years count from 1900 and months from 0, so 2 is March.
    std::tm t{};
    t.tm_year = 2024 - 1900;
    t.tm_mon = 2;
    t.tm_mday = 5;
    t.tm_hour = 14;
    t.tm_min = 7;
    t.tm_sec = 9;
    // The smaller side comes first whichever way the sides are passed, and the fourth argument
    // appears as #2 only when it is not 0.
    EXPECT_EQ(gf_save_file_name(3, 20, 15, 0, t), "3_15x20_2024-03-05_14.07.09");
    EXPECT_EQ(gf_save_file_name(3, 15, 20, 2, t), "3_15x20_#2_2024-03-05_14.07.09");
}

TEST(Game_file_money, sign_and_magnitude)
{
    // Money is stored as a sign bit and a magnitude, so -5 is 0x80000005 and not the two's
    // complement 0xFFFFFFFB.
    EXPECT_EQ(game_file::gf_encode_money(-5), 0x80000005u);
    EXPECT_EQ(game_file::gf_decode_money(0x80000005u), -5);
    EXPECT_EQ(game_file::gf_decode_money(game_file::gf_encode_money(123456)), 123456);
}

} // namespace
