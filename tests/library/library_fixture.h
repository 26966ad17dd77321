#pragma once
// A device with the shared map library: its own writable folder and settings, the backend app
// on one of the game's stores, the online controller, and another signed-in user on the same
// tree. A suite of TEST_P runs on each store (the embedded one, and Redis with its access
// rules); TEST_F runs on the embedded store. The other user sets up the tree as other players
// and the operator would, so on Redis it writes past the rules; this device's own writes meet
// them.
#include "common/app_globals.h"
#include "common/app_switches.h"
#include "library/get_settings_from_server.h"
#include "library/library_tick.h"
#include "library/map_texts.h"
#include "library/stat_instances.h"
#include "library/stat_l_w_common.h"
#include "library/stat_s_w.h"
#include "online/nmpe2.h"
#include "platform/backend/backend_app.h"
#include "platform/backend/backend_modules.h"
#include "platform/engine/file_utils.h"
#include "platform/engine/main_thread.h"
#include "platform/engine/settings_store.h"
#include "support/db_test_support.h"
#include "support/library_seed.h"
#include "support/test_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

class LibraryDevice : public ::testing::TestWithParam<std::string> {
protected:
    // The store named by the test parameter; "inherited" keeps the one of the environment (a
    // device process started by another test).
    virtual std::string store() const
    {
        return ::testing::UnitTest::GetInstance()->current_test_info()->value_param() != nullptr ? GetParam()
                                                                                                : "embedded";
    }
    bool store_inherited() const { return store() == "inherited"; }
    void SetUp() override
    {
        folder = vxt::fresh_test_folder();
        ASSERT_FALSE(folder.empty());
        saved_path = g_s_WritablePath;
        g_s_WritablePath = folder;
        vx::settings_store_open_in_memory();
        vx::clear_main_thread_posts();
        vx::backend_app_destroy();
        // The store lives in this test's folder, so tests in parallel processes never share it.
        const char* data_dir = std::getenv("VELONIX_DATA_DIR");
        saved_data_dir = data_dir != nullptr ? data_dir : "";
        setenv("VELONIX_DATA_DIR", folder.c_str(), 1);
        std::filesystem::remove_all(vx::writable_path() + "rtdb");
        if (!store_inherited())
            vxt::choose_game_store(store());
        vx::backend_app_create();
        g__gsfs.f_reset();
        vxt::reset_library_globals();
        g_p_nmpe_2 = new NMPE2();
        g_app_sets_bl__exchange_data_with_Server_allowed = 1;
        if (!store_inherited())
            other = vxt::fixture_writer(*vx::backend_process());
    }
    void TearDown() override
    {
        other = {};
        vx::wait_for_file_work();
        g__gsfs.f_reset();
        vx::backend_app_destroy();
        vx::clear_main_thread_posts();
        delete g_p_nmpe_2;
        g_p_nmpe_2 = nullptr;
        g__gsfs.f_reset();
        vxt::reset_library_globals();
        vx::settings_store_close();
        g_s_WritablePath = saved_path;
        if (!store_inherited())
            vxt::choose_game_store("embedded");
        if (saved_data_dir.empty())
            unsetenv("VELONIX_DATA_DIR");
        else
            setenv("VELONIX_DATA_DIR", saved_data_dir.c_str(), 1);
    }

    // The controller started and the settings arrived, as after the settings step.
    void go_online()
    {
        ASSERT_TRUE(g_p_nmpe_2->f_backend_init());
        ASSERT_TRUE(vxt::pump_until([] { return g_p_nmpe_2->m_bl_connected != 0; }));
        g__gsfs.m_state = 5;
    }
    // The map texts' sets (seen comments, liked, banned, my own texts, by language) taken as
    // loaded, so that no text waits for their files.
    static void texts_sets_loaded()
    {
        for (C_Stat__str_set& set : g__texts_comments___seen_set)
            set.m_bl_not_loaded = 0;
        g__ATW.m_liked.m_bl_not_loaded = 0;
        g__ATW.m_banned.m_bl_not_loaded = 0;
        g__ATW.m_my_texts.m_bl_not_loaded = 0;
        g__ATW.m_TL_AD.m_bl_not_loaded = 0;
    }
    // Other users' texts `json` seeded, this device online and the texts read once, then the
    // texts of `kind` of map "-Nmap1" chosen.
    void read_map_texts(const std::string& json, int kind)
    {
        vxt::seed(*other.database, json);
        go_online();
        g__ATW.m_request[0] = 1;
        g__ATW.f_check___request_Server__maps_texts();
        ASSERT_TRUE(vxt::wait_for(g__ATW.m_read[0]));
        g__ATW.f_read_recieved__all_maps_texts_Server_stats(0);
        g__ATW.m_map_key = "-Nmap1";
        g__ATW.m_list_type = kind;
    }
    // The start-up loading, one step per call, until it ends.
    void load_at_start()
    {
        for (int i = 0; i < 100 && gf_tick_library_startup_loading(); ++i) {
        }
        ASSERT_EQ(g__ALW_common.m_bl_start_up_loading, 0);
    }
    // One library read from the request to its saves, as the tick's blocks run it.
    void read_library()
    {
        g__ASW.m_bl_read_wanted = 1;
        const auto step = [] {
            vx::run_main_thread_posts();
            gf_tick_library_store0_read();
            gf_tick_library_read_and_caches(false);
        };
        step();
        EXPECT_TRUE(vxt::step_until("the library's read and its saves",
                                    [] { return g__ASW.m_state == 0 && !g__ASW.m_bl_read_wanted && !g__ASW.m_bl_store0_pending; },
                                    [&] {
                                        vxt::pump_for(1);
                                        step();
                                    }));
        vx::wait_for_file_work();
        vx::run_main_thread_posts();
    }
    // A restart of the program on this device: memory gone, files and settings kept.
    void restart()
    {
        vx::wait_for_file_work();
        vx::run_main_thread_posts();
        vxt::reset_library_globals();
        g__gsfs.f_reset();
        load_at_start();
    }
    // Until this device's writes have landed, so another client reads them.
    static void settle() { vxt::settle(*vx::backend_database()); }
    bool has_file(const std::string& name) const { return vx::file_exists(folder + name); }
    std::string file(const std::string& name) const
    {
        std::string bytes;
        return vx::read_file(folder + name, bytes) ? bytes : std::string("<none>");
    }
    void put(const std::string& name, const std::string& bytes)
    {
        vx::create_folder(std::filesystem::path(folder + name).parent_path().string());
        ASSERT_TRUE(vx::write_file(folder + name, bytes));
    }
    static void save_set(C_Stat__str_set& set, std::set<std::string> keys)
    {
        set.m_data = std::move(keys);
        set.m_bl_not_loaded = 0;
        set.f_save();
    }

    std::string folder;
    std::string saved_path;
    std::string saved_data_dir;
    vx::db::Client other;
};
