// The rating word's handler, the weights of my votes and their permission, against the store.
#include "library_fixture.h"

#include "library/map_votes.h"

namespace {

using vx::db::TransactionResult;
using vx::db::Value;

// Bit 62 of the rating word. Its negative is the banned mark in the tests below.
constexpr int64_t k_kept = int64_t(1) << 62;

// The answers show the word's layout: a sign and a magnitude with keeps in bits 0 to 10, bans in
// bits 11 to 21, hides in bits 22 to 31 and the size of a weighted sum from bit 32. A vote v moves
// the sum by (|v| - 1) / 2 in its own direction; 0 is a hide and moves only its counter.
TEST(RatingHandler, KnownAnswers)
{
    // -201 on an absent word gives a sum of -100 and one ban: -(100 * 2^32 + 2048) =
    // -429496731648. A -3 on a sum of 100 with one keep gives 99 * 2^32 + 2048 + 1 = 425201764353.
    // Values that are not integers abort and stay as they are; INT64_MIN, whose magnitude does not
    // fit in 64 bits, is left alone with success.
    const struct {
        Value start;
        int64_t v;
        TransactionResult result;
        Value end;
    } cases[] = {
        {Value(), -1, TransactionResult::success, Value(-2048LL)},
        {Value(), 1, TransactionResult::success, Value(1LL)},
        {Value(), 0, TransactionResult::success, Value(4194304LL)},
        {Value(), -201, TransactionResult::success, Value(-429496731648LL)},
        {Value(), 201, TransactionResult::success, Value(429496729601LL)},
        {Value(429496729601LL), -3, TransactionResult::success, Value(425201764353LL)},
        // A full counter freezes the word.
        {Value(2047LL), 5, TransactionResult::success, Value(2047LL)},
        {Value(-(1023LL << 22)), -5, TransactionResult::success, Value(-(1023LL << 22))},
        // The banned mark keeps its sign and sum; the vote is counted.
        {Value(-k_kept), 3, TransactionResult::success, Value(-(k_kept + 1))},
        // A saturated sum stays.
        {Value(1073741823LL << 32), 201, TransactionResult::success, Value((1073741823LL << 32) + 1)},
        {Value((1073741822LL << 32)), 201, TransactionResult::success, Value((1073741823LL << 32) + 1)},
        {Value("text"), 1, TransactionResult::abort, Value("text")},
        {Value(2.5), 1, TransactionResult::abort, Value(2.5)},
        {Value(INT64_MIN), -1, TransactionResult::success, Value(INT64_MIN)},
    };
    for (const auto& c : cases) {
        // The handler changes its argument in place, so it gets a copy and the start value remains
        // for the message.
        Value word = c.start;
        EXPECT_EQ(gf_rating_handler(word, c.v), c.result) << c.v;
        EXPECT_EQ(word, c.end) << c.v << " on " << c.start.as_int64();
    }
}

TEST(CounterHandler, AddsSaturatesAndCreates)
{
    Value absent;
    EXPECT_EQ(gf_counter_handler(absent, 3), TransactionResult::success);
    EXPECT_EQ(absent, Value(3LL)) << "the first delta counts";
    Value full(INT64_MAX);
    // INT64_MAX + 5 would overflow, so the counter stays at its maximum.
    gf_counter_handler(full, 5);
    EXPECT_EQ(full, Value(INT64_MAX));
    Value text("x");
    EXPECT_EQ(gf_counter_handler(text, 1), TransactionResult::abort);
}

// Three maps of another user are seeded before the library is read, so all are in the table. They
// are then marked as downloaded, because a vote on a map without its file is refused.
class Votes : public LibraryDevice {
protected:
    void SetUp() override
    {
        LibraryDevice::SetUp();
        for (const char* key : {"-Nmap01", "-Nmap02", "-Nmap03"})
            vxt::seed_user_map(*other.database, key, "q4 w20 h15 u1234abcd f0274_20x15_2023-01-02_10.11.12");
        load_at_start();
        go_online();
        read_library();
        for (auto& [key, entry] : g__ASW.f_table_in_use())
            entry.m_file_state = 1;
    }
    // Casts a vote of mine (-1 ban, 1 keep, 0 hide) and returns the rating word as the other user
    // reads it. settle comes before the read so the write has arrived.
    int64_t vote(const std::string& key, int direction)
    {
        g__ASW.m_selected_key = key;
        g__ASW.f_my_rating__change_on_Server_value_by(direction);
        settle();
        const Value word = vxt::read(*other.database, "maps1/data/" + key + "/06_rate").value();
        // -1 means that no integer word exists. It cannot be confused with a single ban, which
        // gives -2048.
        return word.is_int64() ? word.as_int64() : -1;
    }
};

TEST_P(Votes, WeightsOfBanKeepAndHide)
{
    EXPECT_EQ(vote("-Nmap01", -1), -2048) << "the first ban sends -1";
    EXPECT_EQ(g__ASW.f_table_in_use().at("-Nmap01").m_my_vote_state, 2);
    EXPECT_EQ(g__valued_maps_set__banned__.m_data.count("-Nmap01"), 1u);

    // Nine of my bans ended banned, none kept, none pending: -201.
    g__valued_maps_set__banned__.m_data = {"b1", "b2", "b3", "b4", "b5", "b6", "b7", "b8", "b9"};
    g__ASW.m_vote_results[0] = 9;
    // Nine confirmed bans raise the weight to 100, sent as -201: -(100 * 2^32) - 2048.
    EXPECT_EQ(vote("-Nmap02", -1), -429496731648);

    // One hide is 2^22 = 4194304, without any change of the sum.
    EXPECT_EQ(vote("-Nmap03", 0), 4194304) << "a hide sends 0";
    EXPECT_EQ(g__ASW.f_table_in_use().at("-Nmap03").m_my_vote_state, 0);
    // A hidden map: the buttons are offered, a press does nothing.
    EXPECT_TRUE(g__ASW.f_my_rating__allow_me_to_change_map_rating("-Nmap03", g__ASW.f_table_in_use().end()));
    // The same word as before the press: the keep on a hidden map was not sent.
    EXPECT_EQ(vote("-Nmap03", 1), 4194304);
    EXPECT_FALSE(g__ASW.f_my_rating__allow_me_to_change_map_rating("-Nmap01", g__ASW.f_table_in_use().end()));
}

TEST_P(Votes, ThePermission)
{
    auto& table = g__ASW.f_table_in_use();
    const auto allowed = [&](const std::string& key) {
        return g__ASW.f_my_rating__allow_me_to_change_map_rating(key, table.end());
    };
    EXPECT_TRUE(allowed("-Nmap01"));
    // With an empty key the map is taken from the iterator; with a key the tests pass end().
    EXPECT_TRUE(g__ASW.f_my_rating__allow_me_to_change_map_rating("", table.find("-Nmap01")));
    EXPECT_FALSE(allowed("")) << "no key";
    EXPECT_FALSE(allowed("-Nnone")) << "no entry";
    table.at("-Nmap01").m_file_state = 0;
    EXPECT_FALSE(allowed("-Nmap01")) << "not downloaded";
    table.at("-Nmap02").m_rate = -k_kept;
    EXPECT_FALSE(allowed("-Nmap02")) << "banned mark";
    g_app_sets_bl__exchange_data_with_Server_allowed = 0;
    EXPECT_FALSE(allowed("-Nmap03"));
    g_app_sets_bl__exchange_data_with_Server_allowed = 1;
    g__ASW.m_state = 16;
    EXPECT_FALSE(allowed("-Nmap03")) << "the library is busy";
    g__ASW.m_state = 0;
    // A full counter of the local word: the vote is recorded, nothing is sent.
    table.at("-Nmap03").m_rate = 2047;
    // The local word has 2047 keeps, a full counter, so nothing is written and the store still has
    // no word for this map.
    EXPECT_EQ(vote("-Nmap03", 1), -1);
    EXPECT_EQ(table.at("-Nmap03").m_my_vote_state, 3);
}

INSTANTIATE_TEST_SUITE_P(Stores, Votes, ::testing::ValuesIn(vxt::game_store_names()),
                         [](const auto& info) { return info.param; });

} // namespace
