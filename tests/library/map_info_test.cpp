// The info string of a library map and the checks of what the stores hand over.
#include "library/library_snapshot.h"
#include "library/map_info.h"
#include "support/db_test_support.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

TEST(MapInfo, InfoStringsParseWithinTheirBounds)
{
    const struct {
        const char* info;
        int players, width, height;
        const char* content_key;
        const char* file_name;
        int64_t source;
    } cases[] = {
        {"q4 w20 h15 u1234abcd f0274_20x15_2023-01-02_10.11.12", 4, 20, 15, "q4 w20 h15 u1234abcd",
         "4_20x15_2023-01-02_10.11.12", 0},
        // 19 characters: nothing parsed.
        {"q4 w20 h15 u1234abc", 0, 0, 0, "", "", 0},
        // A players digit of 9 counts as none, and its key does not have the shape.
        {"q9 w20 h15 u1234abcd f001x", 0, 20, 15, "", "x", 0},
        {"x4 w20 h15 u1234abcd f001x", 0, 20, 15, "", "x", 0},
        // " #" wins over "_#"; the number ends at the next space.
        {"q2 w10 h08 u0000abcd f003abc_#-5 #-7 tail", 2, 10, 8, "q2 w10 h08 u0000abcd", "abc", -7},
        // Without " #" the number after "_#" ends at the end of the string.
        {"q2 w10 h08 u0000abcd f005a_#-5", 2, 10, 8, "q2 w10 h08 u0000abcd", "a_#-5", -5},
        {"q2 w10 h08 u0000abcd #-600012_x", 2, 10, 8, "q2 w10 h08 u0000abcd", "", -600012},
        // A " w" or " h" at the very end reads nothing past it.
        {"q2_w10_h08_u0000abcd f001x w", 2, 0, 0, "", "x", 0},
        {"q2_w10_h08_u0000abcd f001x h1", 2, 0, 0, "", "x", 0},
        // A file name longer than the rest of the string is no name; nor is a length of 0.
        {"q2 w10 h08 u0000abcd f009abc", 2, 10, 8, "q2 w10 h08 u0000abcd", "", 0},
        {"q2 w10 h08 u0000abcd f000", 2, 10, 8, "q2 w10 h08 u0000abcd", "", 0},
        // Content keys that would name a file outside the folder, or in another shape.
        {"../../../a u1234abcd f001x", 0, 0, 0, "", "x", 0},
        {"q4 w20 h15 u1234ABCD f001x", 4, 20, 15, "", "x", 0},
        {"q4 w2x h15 u1234abcd f001x", 4, 0, 15, "", "x", 0},
        // Source numbers: digits needed, saturated beyond 64 bits.
        {"q2 w10 h08 u0000abcd #-", 2, 10, 8, "q2 w10 h08 u0000abcd", "", 0},
        {"q2 w10 h08 u0000abcd #12a", 2, 10, 8, "q2 w10 h08 u0000abcd", "", 0},
        {"q2 w10 h08 u0000abcd #-99999999999999999999", 2, 10, 8, "q2 w10 h08 u0000abcd", "", INT64_MIN},
        {"q2 w10 h08 u0000abcd #99999999999999999999", 2, 10, 8, "q2 w10 h08 u0000abcd", "", INT64_MAX},
    };
    for (const auto& c : cases) {
        const C_map_info info = gf_parse_map_info(c.info);
        EXPECT_EQ(info.players, c.players) << c.info;
        EXPECT_EQ(info.width, c.width) << c.info;
        EXPECT_EQ(info.height, c.height) << c.info;
        EXPECT_EQ(info.content_key, c.content_key) << c.info;
        EXPECT_EQ(info.file_name, c.file_name) << c.info;
        EXPECT_EQ(info.source_nr, c.source) << c.info;
    }
}

TEST(MapInfo, CampaignLabelsAndKeys)
{
    EXPECT_EQ(gf_library_label_name(-500012), "    12  VLX");
    EXPECT_EQ(gf_library_label_name(-100005), "     5  user map");
    EXPECT_EQ(gf_library_label_name(-42), "    42  Brimmel  [Tovrek]");
    EXPECT_EQ(gf_library_label_name(INT64_MIN), "9223372036854275808  VLX");
    EXPECT_EQ(gf_library_label_name(3), "");
    EXPECT_TRUE(gf_is_library_key("-NkEy_09"));
    EXPECT_FALSE(gf_is_library_key("ab"));
    EXPECT_FALSE(gf_is_library_key("key with space"));
    EXPECT_FALSE(gf_is_library_key(std::string(65, 'k')));
    EXPECT_TRUE(gf_is_campaign_key("Acampgn"));
    EXPECT_FALSE(gf_is_campaign_key("Acampgn1"));
    EXPECT_FALSE(gf_is_campaign_key("Bcampgn"));
}

TEST(MapInfo, AreaBuckets)
{
    const std::pair<uint32_t, int> cases[] = {{0, -1}, {1, 0}, {35, 1}, {36, 2}, {70, 3}, {4800, 15},
                                              {4801, 16}, {6400, 17}, {7000, 16}, {9801, 16}};
    for (const auto& [area, bucket] : cases)
        EXPECT_EQ(gf_area_bucket(area), bucket) << area;
}

TEST(LibrarySnapshot, AHostileStoreGivesOnlyCheckedNodes)
{
    std::ifstream in(std::string(VELONIX_TEST_DATA) + "/library/hostile_maps1.json");
    std::stringstream text;
    text << in.rdbuf();
    const vx::db::Value data = vxt::tree(text.str());
    ASSERT_TRUE(data.is_map());

    const auto nodes = gf_parse_library_store(data, 1);
    std::vector<std::string> keys;
    for (const auto& node : nodes)
        keys.push_back(node.key);
    EXPECT_EQ(keys, (std::vector<std::string>{"-Ngood01", "-Npath00", "-Nsource", "Acampgn"}));
    const C_library_node& good = nodes[0];
    EXPECT_EQ(good.counters[0], 5u);
    EXPECT_EQ(good.counters[1], 0u) << "a negative counter is stored as 0";
    EXPECT_EQ(good.counters[2], 0u) << "a double is no counter";
    EXPECT_EQ(good.counters[3], 0u) << "a string is no counter";
    EXPECT_EQ(good.rate, INT64_MIN);
    EXPECT_TRUE(nodes[3].info.empty()) << "a campaign key of the writable store keeps counters only";
    EXPECT_EQ(nodes[3].counters[0], 4u);

    const auto read_only = gf_parse_library_store(data, 0);
    ASSERT_EQ(read_only.size(), 4u);
    EXPECT_FALSE(read_only[3].info.empty()) << "the read-only store's campaign info stands";

    EXPECT_TRUE(gf_parse_library_store(vx::db::Value("text"), 1).empty());
    EXPECT_TRUE(gf_parse_library_store(vx::db::Value(), 1).empty());
}

TEST(LibrarySnapshot, AtMost123456Nodes)
{
    vx::db::Value::Map children;
    vx::db::Value node(vx::db::Value::Map{{"00_info", vx::db::Value("q2 w10 h08 u0000abcd f001x padding")}});
    for (int i = 0; i < 123460; ++i) {
        char key[16];
        std::snprintf(key, sizeof key, "-N%07d", i);
        children.emplace(key, node);
    }
    EXPECT_EQ(gf_parse_library_store(vx::db::Value(std::move(children)), 1).size(), 123456u);
}

} // namespace
