// Two game processes, each with its own writable folder, make the library's writes on the Redis
// store with its access rules: the operator's profile read by both; an upload by one, read and
// downloaded by the other; counters and votes of both adding up; texts added, liked, cleaned.
#include "library/map_texts.h"
#include "library/map_upload.h"
#include "library_fixture.h"
#include "platform/backend/redis/redis_backend.h"
#include "platform/backend/redis/redis_server.h"
#include "platform/engine/clock.h"
#include "support/child_process.h"

#include <sstream>

namespace {

// A device process: orders from the parent, one a line, each answered by a line starting with
// the order's word.
class LibraryDeviceProcess : public LibraryDevice {
protected:
    std::string store() const override { return "inherited"; }

    void start()
    {
        load_at_start();
        ASSERT_TRUE(g_p_nmpe_2->f_backend_init());
        ASSERT_TRUE(vxt::pump_until([] { return g_p_nmpe_2->m_bl_connected && g_p_nmpe_2->m_auth->current_user(); }));
        texts_sets_loaded();
        g_app_sets_bl_Show_inappropriate_texts = 1;
    }
    static std::string uid() { return g_p_nmpe_2->m_auth->current_user()->uid; }

    // The settings block, frame by frame, until the node arrived or was given up.
    static void read_settings_frame()
    {
        vxt::wait_for_posts(100);
        vx::run_main_thread_posts();
        gf_tick_remote_settings_start();
    }
    static std::string read_settings()
    {
        vxt::run_until_in_real_time([] { return g__gsfs.m_state == 5 || g__gsfs.m_state == 3; }, read_settings_frame);
        return std::to_string(g__gsfs.m_state) + " " + std::to_string(g__gsfs.maps_Q_allowed_to_upload_to_Server);
    }
    // An own map played enough to be uploaded, then the library's frames until it went up.
    std::string upload(const std::string& name)
    {
        const uint64_t values[4] = {5, 30, 3, 3};
        for (int i = 0; i < 4; ++i)
            g__ALW_a[i].m_data[name] = values[i];
        put("games/local/vlx_files/" + name + ".vlx", name + std::string(40, 'x'));
        g__gsfs.maps_Q_allowed_to_upload_to_Server = 2;
        g__gsfs.maps___allowed_to_upload_to_Server_if_uploaded_less_than = 100;
        vxt::run_until_in_real_time([] { return !g__Server_my_sent_maps__Server_name.m_data.empty(); }, [] {
            vx::run_main_thread_posts();
            gf_tick_library_read_and_caches(false);
            vxt::pump_for(1);
        });
        return g__Server_my_sent_maps__Server_name.m_data.empty() ? "none" : *g__Server_my_sent_maps__Server_name.m_data.begin();
    }
    static std::string download(const std::string& key)
    {
        const auto entry = g__ASW.f_table_in_use().find(key);
        if (entry == g__ASW.f_table_in_use().end())
            return "absent";
        g__ASW.f_check_files_present(vx::engine_ms() + 1000);
        if (entry->second.m_file_state == 1)
            return "present";
        g__ASW.m_to_download = {entry};
        if (!g__ASW.f_start_next_download() || !vxt::wait_for(g__ASW.m_read_one_map))
            return "unread";
        return g__ASW.f_read_recieved__download_and_save_one_asked_Server_map() ? "saved" : "refused";
    }
    // A game on a library map of `seconds`, won (1) or lost (0).
    static void play(const std::string& key, int seconds, int result)
    {
        vx::FakeClock clock;
        vx::set_clock(&clock);
        g__ASW.m_playing_map = g__ASW.f_table_in_use().find(key);
        g__ASW.m_bl_playing_library_map = 1;
        g__ALW_common.f_game_event_started();
        clock.advance(seconds * 1000);
        g__ALW_common.f_game_event_ended(result);
        vx::set_clock(nullptr);
    }
    static std::string vote(const std::string& key, int direction)
    {
        g__ASW.m_selected_key = key;
        g__ASW.f_my_rating__change_on_Server_value_by(direction);
        const auto entry = g__ASW.f_table_in_use().find(key);
        return entry == g__ASW.f_table_in_use().end() ? "absent" : std::to_string(entry->second.m_my_vote_state);
    }
    // All texts of English, as at the start and after each library read.
    static std::string read_texts(const std::string& key)
    {
        g__ATW.m_request[0] = 1;
        g__ATW.f_check___request_Server__maps_texts();
        if (!vxt::wait_for(g__ATW.m_read[0]))
            return "unread";
        g__ATW.f_read_recieved__all_maps_texts_Server_stats(0);
        const auto& comments = g__ATW.f_texts(e_comments, 0);
        const auto map = comments.find(key);
        return std::to_string(map == comments.end() ? 0 : map->second.size());
    }
    // The comments list of `key` as its panel shows it, with play time to spend.
    static void open_comments(const std::string& key)
    {
        g__ASW.m_state = 0;
        g__Stat_Total_w.m_totals[C_Stat_Total_w::k_play_time_balance] = 120;
        g__ATW.m_map_key = key;
        g__ATW.m_list_type = e_comments;
        g__ATW.m_bl_my_map = g__Server_my_sent_maps__Server_name.m_data.count(key) ? 1 : 0;
        g__ATW.f_set_text_iterators_vector_for_panel_list();
    }
    static std::string add_text(const std::string& key, const std::string& text)
    {
        open_comments(key);
        g__ATW.f_on_Server__add_the_text(text);
        const auto mine = g__ATW.m_my_texts.m_data.find("en/c/" + key);
        return mine == g__ATW.m_my_texts.m_data.end() ? "none" : mine->second;
    }
    static std::string like(const std::string& key, const std::string& push_key)
    {
        open_comments(key);
        for (size_t i = 0; i < g__ATW.m_panel_list.size(); ++i)
            if (g__ATW.m_panel_list[i].m_push_key == push_key) {
                g__ATW.f_like_the_text(int(i) + 1);
                return "done";
            }
        return "absent";
    }

    // One order; its answer, or nothing for "quit".
    std::optional<std::string> answer(const std::string& order)
    {
        std::istringstream in(order);
        std::string word, key, argument;
        in >> word >> key;
        std::getline(in >> std::ws, argument);
        std::string result;
        if (word == "profile") { // after the settings were asked for, as in the operator's menu
            while (g__gsfs.m_state < 2)
                read_settings_frame();
            g__gsfs.f_send_settings_to_server();
            result = read_settings();
        }
        else if (word == "settings")
            result = read_settings();
        else if (word == "library") {
            read_library();
            result = std::to_string(g__ASW.f_table_in_use().size());
        } else if (word == "upload")
            result = upload(key);
        else if (word == "download")
            result = download(key);
        else if (word == "play")
            play(key, 25, std::stoi(argument));
        else if (word == "vote")
            result = vote(key, std::stoi(argument));
        else if (word == "texts")
            result = read_texts(key);
        else if (word == "add")
            result = add_text(key, argument);
        else if (word == "like")
            result = like(key, argument);
        else if (word == "quit")
            return std::nullopt;
        else
            result = "unknown";
        settle(); // the writes landed before the parent looks
        return word + " " + result;
    }
};

// Run by TwoLibraryProcesses in each child.
TEST_F(LibraryDeviceProcess, FollowsItsParentsOrders)
{
    if (std::getenv("VELONIX_LIBRARY_DEVICE") == nullptr)
        GTEST_SKIP() << "runs only as another test's child process";
    start();
    vxt::tell_parent("uid " + uid());
    while (const auto order = vxt::order_from_parent(60000)) {
        const auto reply = answer(*order);
        if (!reply)
            break;
        vxt::tell_parent(*reply);
    }
}

class TwoLibraryProcesses : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.clear());
        backend = vx::db::redis::make_redis_backend(vxt::redis_rules_address());
        fixture = vxt::fixture_writer(*backend);
        const std::string folder = vxt::fresh_test_folder();
        for (const char* name : {"a", "b"}) {
            std::vector<std::string> environment = vxt::database_environment(server);
            environment.push_back("VELONIX_LIBRARY_DEVICE=1");
            environment.push_back("VELONIX_DATA_DIR=" + folder + name + "/");
            devices.push_back(vxt::ChildProcess::start("LibraryDeviceProcess.*", environment));
            ASSERT_TRUE(devices.back());
            const auto line = devices.back()->read_line_starting("uid ", 20000);
            ASSERT_TRUE(line.has_value());
            uids.push_back(line->substr(4));
        }
    }
    void TearDown() override
    {
        for (auto& device : devices)
            if (device)
                device->tell("quit");
        for (auto& device : devices)
            if (device) {
                EXPECT_TRUE(device->exited_well(10000));
            }
        fixture = {};
        backend.reset();
    }
    // The answer of device `i` to `order`, without the order's word.
    std::string ask(int i, const std::string& order)
    {
        const auto line = devices[std::size_t(i)]->ask(order);
        EXPECT_TRUE(line.has_value()) << order;
        const std::string word = order.substr(0, order.find(' '));
        return line ? line->substr(std::min(line->size(), word.size() + 1)) : "";
    }
    vx::db::Value stored(const std::string& path) { return vxt::read(*fixture.database, path).value(); }
    int64_t stored_int(const std::string& path)
    {
        const vx::db::Value v = stored(path);
        return v.is_int64() ? v.as_int64() : -999;
    }

    const vx::db::redis::LocalServer& server = vxt::redis_rules_server();
    std::unique_ptr<vx::db::Backend> backend;
    vx::db::Client fixture; // stands for the other players of the texts
    std::vector<std::unique_ptr<vxt::ChildProcess>> devices;
    std::vector<std::string> uids;
};

TEST_F(TwoLibraryProcesses, MakeTheLibrarysWritesWithinTheRules)
{
    constexpr int a = 0, b = 1;
    // The operator's profile, written by a (listed as operator by the admin), read by both.
    ASSERT_TRUE(server.add_operator(uids[a]));
    EXPECT_EQ(ask(a, "profile"), "5 20");
    EXPECT_EQ(stored("settings/01").as_map().size(), 52u);
    EXPECT_EQ(ask(b, "settings"), "5 20");
    EXPECT_EQ(ask(a, "settings"), "5 20");

    // An upload by a, read and downloaded by b, in a library that holds another player's map.
    const std::string theirs = "-Nother";
    vxt::seed_user_map(*fixture.database, theirs, "q2 w10 h08 ucecee288 f005other"); // the file's CRC
    ask(a, "library");
    const std::string key = ask(a, "upload 3_12x11_a_first");
    ASSERT_NE(key, "none");
    EXPECT_TRUE(stored("maps1/serv_stor/" + key).is_string());
    EXPECT_EQ(ask(b, "library"), "2");
    EXPECT_EQ(ask(b, "download " + key), "saved");

    // Both play the other player's map and vote for keeping it: counters and votes add up.
    ask(a, "library");
    for (int device : {a, b})
        EXPECT_EQ(ask(device, "download " + theirs), "saved");
    ask(a, "play " + theirs + " 0");
    ask(b, "play " + theirs + " 1");
    const std::string node = "maps1/data/" + theirs + "/";
    EXPECT_EQ(stored_int(node + "01_sstq"), 2);
    EXPECT_EQ(stored_int(node + "02_ssft"), 2);
    EXPECT_EQ(stored_int(node + "03_s_wq"), 1);
    EXPECT_EQ(stored_int(node + "04_s_lq"), 1);
    EXPECT_EQ(stored_int(node + "05_s_tp"), 4) << "25 s each, in 10 s units";
    EXPECT_EQ(ask(a, "vote " + theirs + " 1"), "3");
    EXPECT_EQ(ask(b, "vote " + theirs + " 1"), "3");
    EXPECT_EQ(stored_int(node + "06_rate"), 2) << "two first keep votes";

    // Texts of other players, one of them bad and seven to clean: a's read removes the bad one
    // and the worst, and writes "AD".
    std::ostringstream texts;
    texts << R"({"TL":40,"AD":7,"-Pbad":{"s":"x","o":1,"e":0,"w":0})";
    for (int i = 0; i < 7; ++i)
        texts << ",\"-Pt" << i << "\":{\"s\":\"text " << i << "\",\"o\":" << 10 + i << ",\"e\":0,\"w\":1}";
    texts << "}";
    const std::string map_texts = "txt_v_01/en/c/" + key;
    auto seeded = fixture.database->get_reference(map_texts).set_value(vxt::tree(texts.str()));
    ASSERT_TRUE(vxt::wait_for(seeded));
    ASSERT_EQ(seeded.error(), vx::db::Error::none);
    EXPECT_EQ(ask(a, "texts " + key), "6");
    EXPECT_TRUE(stored(map_texts + "/-Pbad").is_null()) << "the bad text removed";
    EXPECT_TRUE(stored(map_texts + "/-Pt0").is_null()) << "the cleaner removed the worst";
    EXPECT_EQ(stored_int(map_texts + "/AD"), 40);

    // b adds a comment, a likes it.
    EXPECT_EQ(ask(b, "texts " + key), "6");
    const std::string comment = ask(b, "add " + key + " a fine map");
    ASSERT_NE(comment, "none");
    EXPECT_EQ(stored(map_texts + "/" + comment + "/s"), vx::db::Value("a fine map"));
    EXPECT_EQ(stored_int(map_texts + "/" + comment + "/o"), 1);
    EXPECT_EQ(stored_int(map_texts + "/TL"), 41);
    EXPECT_EQ(stored_int(map_texts + "/AD"), 41);
    EXPECT_EQ(ask(a, "texts " + key), "7");
    EXPECT_EQ(ask(a, "like " + key + " " + comment), "done");
    EXPECT_EQ(stored_int(map_texts + "/" + comment + "/o"), 1 + (int64_t(1) << 40)) << "the author's like";
    EXPECT_EQ(stored_int(map_texts + "/TL"), 42);
}

} // namespace
