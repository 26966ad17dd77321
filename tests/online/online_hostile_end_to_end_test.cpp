// A hostile peer's crafted turns in an online game between a game process and the peer on a
// Redis server of the test's own (rules on): each is refused, the game leaves to the play menu
// saying that bad data came from the peer, no sanitizer reports and the player's game files
// still read. The fixture is the one of
// online_play_end_to_end_test.cpp.
#include "online_play_end_to_end.h"

#if defined(VELONIX_ONLINE_PLAYER) && defined(VELONIX_HOSTILE_PEER)
#include "core/game_file.h"

#include <lzo/lzo1x.h>

#include <algorithm>
#include <fstream>
#include <iterator>

namespace {

using vxt::ChildProcess;

constexpr int k_turn_cap = 50;

// A game file's plain bytes: the body unpacked when it is stored packed; empty when it is not.
std::vector<uint8_t> plain_game_file(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (file.size() <= game_file::k_header_size)
        return {};
    const game_file::C_header header = game_file::gf_read_header(file.data());
    if (header.m_storage == 0)
        return file;
    std::vector<uint8_t> plain(game_file::k_header_size + header.m_body_length);
    std::copy(file.begin(), file.begin() + long(game_file::k_header_size), plain.begin());
    lzo_uint unpacked = header.m_body_length;
    if (lzo_init() != LZO_E_OK ||
        lzo1x_decompress_safe(file.data() + game_file::k_header_size, file.size() - game_file::k_header_size,
                              plain.data() + game_file::k_header_size, &unpacked, nullptr) != LZO_E_OK ||
        unpacked != header.m_body_length)
        return {};
    return plain;
}

// Every game file in a player's folder still reads.
void expect_game_files_read(const std::string& folder)
{
    std::error_code error;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, error)) {
        if (entry.path().extension() != ".vlx")
            continue;
        game_file::C_layout layout;
        EXPECT_TRUE(game_file::gf_check_game_file(plain_game_file(entry.path()), layout)) << entry.path();
    }
}

// The play menu shown after the room's set-up. When the peer plays first, its turn can come
// while the game still waits for the room on its way to the map, which it then never shows.
bool left_the_game(const ChildProcess& p)
{
    const auto& lines = p.lines();
    const auto set_up = std::find(lines.begin(), lines.end(), "screen 20");
    return set_up != lines.end() && std::find(set_up, lines.end(), "screen 2") != lines.end();
}

class Hostile_turn : public vxt::Online_end_to_end, public ::testing::WithParamInterface<const char*>
{
};

TEST_P(Hostile_turn, IsRefusedAndTheGameLeavesToThePlayMenu)
{
    ChildProcess& a = player("a", vxt::online_steps_to_the_set_up() + ",screen=4|2,play=" + std::to_string(k_turn_cap));
    ChildProcess& peer = hostile_peer("peer", std::string("agree,got=12,") + GetParam() + ",hold");
    // The whole online set-up and a turn of two processes: as long as a loaded machine takes.
    ASSERT_TRUE(until([&] { return left_the_game(a) || !a.running() || !peer.running(); }, 240000)) << outputs();
    EXPECT_TRUE(a.running() && peer.running()) << "the game left before the peer did: " << outputs();
    EXPECT_NE(peer.line_starting(std::string(GetParam()) + " sent"), "") << outputs();
    EXPECT_NE(a.line_starting("message Bad data received from player “"), "") << "the player is told why: " << outputs();
    vxt::end_without_sanitizer_reports({&a});
    expect_game_files_read(data_folder("a"));
}

INSTANTIATE_TEST_SUITE_P(Crafted, Hostile_turn, ::testing::Values("bad_map", "bad_money", "off_grid_move"));

} // namespace
#endif
