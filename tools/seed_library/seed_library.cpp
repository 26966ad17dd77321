/*
 * Fills the embedded store with generated maps, driven by the rows of k_rows and by a handful of
 * anonymous clients that act as the players. gf_seed_library runs one C_library_seeder, which
 * signs the clients in, writes the operator's profile, removes an earlier seed, uploads the maps
 * and then adds plays, votes, texts and likes. The steps wait for their writes before going on,
 * and the first failure ends the run with a reason in `why`. gf_seed_plan works out from the same
 * rows which maps should be shown. Maps are generated through the core's globals, so no game may
 * be using them meanwhile.
 */
#include "tools/seed_library/seed_library.h"

#include "common/base64.h"
#include "core/game_info.h"
#include "core/game_step.h"
#include "core/game_step_changes.h"
#include "core/load_save_wrapper.h"
#include "core/map.h"
#include "core/game_start.h"
#include "library/get_settings_from_server.h"
#include "library/map_texts.h"
#include "library/map_upload.h"
#include "library/map_upload_write.h"
#include "library/map_votes.h"
#include "library/stat_s_w.h"
#include "online/nmpe2.h"
#include "platform/backend/backend_modules.h"
#include "platform/engine/main_thread.h"
#include "common/app_globals.h"

#include <lzo/lzoconf.h>

#include <chrono>
#include <functional>
#include <ctime>
#include <thread>

namespace {

constexpr int k_users = 5;
constexpr int k_keep_vote = 5; // a keep vote of weight 2: the rating sum grows by 2
// The limit for one wait, not for the whole run, which makes hundreds of waits.
constexpr int k_wait_ms = 10000;
constexpr const char* k_texts_root = "txt_v_01/";
constexpr const char* k_languages[2] = {"en", "de"};

// What each map gets besides its upload: the generator's level number (its seed), players and
// size scale, plays and votes, and the texts in both languages.
struct C_seed_row
{
    // Names the map's nodes in the store. It is fixed, not generated, so that a new run finds and
    // replaces what the last one wrote.
    const char* key;
    int level_nr;
    int players;
    int scale;
    int uploader;
    int starts;       // plays counted by the other users, one transaction each
    int keep_votes;   // users voting to keep
    // Shows the map whatever its votes are; the mark is written into the rating node itself.
    bool kept_mark;
    const char* name_en;
    const char* name_de;
    const char* comment_en;
    const char* comment_de;
};

// Ten maps pass the thresholds (sum 8 and 3 keep votes) by their votes, one by the operator's
// kept mark, and one has too few votes to be shown.
const C_seed_row k_rows[] = {
    {"-Nvlxseed01", 40101, 2, 1, 0, 9, 4, false, "Twin Rivers", "Zwei Flüsse", "Quick duel, hold the bridge tiles.", "Schnelles Duell um die Brücken."},
    {"-Nvlxseed02", 40102, 3, 1, 1, 7, 4, false, "Marsh Kingdom", "Sumpfreich", "The marsh slows everyone down.", "Der Sumpf bremst alle."},
    {"-Nvlxseed03", 40103, 4, 1, 2, 12, 5, false, "Delta", "Delta", "Four players, crowded coast.", "Vier Spieler, enge Küste."},
    {"-Nvlxseed04", 40104, 2, 2, 3, 5, 4, false, "The Long Coast", "Die lange Küste", "Big map for two patient players.", "Große Karte für Geduldige."},
    {"-Nvlxseed05", 40105, 5, 2, 4, 15, 6, false, "Hills of Varn", "Hügel von Varn", "Five capitals and many towers.", "Fünf Hauptstädte, viele Türme."},
    {"-Nvlxseed06", 40106, 3, 1, 0, 4, 4, false, "Glacier Pass", "Gletscherpass", "Narrow pass in the middle.", "Enger Pass in der Mitte."},
    {"-Nvlxseed07", 40107, 4, 2, 1, 8, 5, false, "Red Desert", "Rote Wüste", "Farms are scarce here.", "Hier gibt es wenig Höfe."},
    {"-Nvlxseed08", 40108, 2, 1, 2, 6, 4, false, "Crossing Lakes", "Kreuzende Seen", "Lakes split the land in four.", "Seen teilen das Land."},
    {"-Nvlxseed09", 40109, 6, 2, 3, 11, 5, false, "Island Chain", "Inselkette", "Six players on small islands.", "Sechs Spieler auf Inseln."},
    {"-Nvlxseed10", 40110, 3, 1, 4, 3, 4, false, "Old Forest", "Alter Wald", "Trees everywhere: clear them early.", "Überall Bäume: früh roden."},
    {"-Nvlxseed11", 40111, 4, 1, 0, 2, 0, true, "Mountain Ring", "Bergring", "The operator's pick of the week.", "Die Wahl der Woche."},
    {"-Nvlxseed12", 40112, 2, 1, 1, 1, 2, false, "Three Capitals", "Drei Hauptstädte", "Still waiting for votes.", "Wartet noch auf Stimmen."},
};

// Polls about once a millisecond and runs the posted main-thread work between checks, since the
// awaited result may depend on that work. The condition is tested before the clock, so something
// already done succeeds at once.
bool wait_until(const std::function<bool()>& done)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(k_wait_ms);
    while (!done()) {
        vx::run_main_thread_posts();
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // One more round, for work posted between the last round and the moment the condition came
    // true.
    vx::run_main_thread_posts();
    return true;
}

// False both on a timeout and on a database error. The error is read only once the future has left
// the pending state.
template <typename T>
bool wait_for_future(const vx::db::Future<T>& future)
{
    return wait_until([&] { return future.status() != vx::db::FutureStatus::pending; }) && future.error() == vx::db::Error::none;
}

// The game file of the generator's map of that level, as the game saves it; empty when the
// generator made none. The core's globals are left as at program start.
std::string generated_map_file(const C_seed_row& row, int& w, int& h)
{
    // The generator and the save code work on globals, so a whole game is set up here and taken
    // down again below. Each call starts from fresh objects, and one map leaves nothing behind for
    // the next.
    gpGI = new CGame_Info();
    g_p_GSS_start = new CGame_Step_Start();
    gpGI->m_players.assign(std::size_t(row.players), CPlayer_Info());
    gpGI->m_players_Q = row.players;
    for (CPlayer_Info& player : gpGI->m_players) {
        player.m_bl_human = false;
        player.m_bot_level = 4;
    }
    // Player 0 becomes the only human: a row with 4 players gives one human and three bots of
    // level 4.
    gpGI->m_players[0].m_bl_human = true;
    // The scale is a global that the generator reads, so it is set for this one call and put back
    // to 1 even when no map was made.
    g_map_size_scale = row.scale;
    const bool created = gpGI->create_campaign_game(row.level_nr, false, "", false);
    g_map_size_scale = 1;
    std::string bytes;
    if (created && !gpGI->m_p_GSA_archive.empty() && gpGI->m_p_GSA_archive[0]) {
        // The save takes the current map, not the archive, so the start position (archive 0,
        // change 0) has to be loaded first. The usable width and height are read after that load,
        // as they are static members of CMap; without a map, w and h keep the caller's values.
        g_current_archive_nr = 0;
        g_change_nr_previou = g_change_nr_current_A = 0;
        g_GS_Changes.f_load_current_map_from_archive();
        g__LS.f___save___current_game_to_memory();
        // Copied out here because g__LS is replaced by a new object before the return.
        bytes.assign(g__LS.m_buffer.begin(), g__LS.m_buffer.end());
        w = CMap::m_usable_w;
        h = CMap::m_usable_h;
    }
    delete gpGI; // also deletes the start position and cleans the controller
    gpGI = nullptr;
    delete g_p_GSS_start;
    g_p_GSS_start = nullptr;
    g_current_Player_nr = 0;
    g_current_archive_nr = 0;
    g_GS_Changes.f_set_initial_values();
    g__LS = C_load_save_wrapper();
    return bytes;
}

// The local file name a map's uploader saved it under: players, size and a fixed date.
std::string seeded_file_name(const C_seed_row& row, int w, int h, int index)
{
    // The fields follow std::tm: years count from 1900 and months from 0. Index 0 gives day 3 at
    // 10:00, index 11 gives day 14 at 13:55 (10 + 11 % 8, 5 * 11). A fixed date keeps the names
    // equal from run to run. Minutes go up by 5 per row, so a thirteenth row would reach 60,
    // beyond the range of tm_min.
    std::tm date{};
    date.tm_year = 2026 - 1900;
    date.tm_mon = 0;
    date.tm_mday = 3 + index;
    date.tm_hour = 10 + index % 8;
    date.tm_min = 5 * index;
    date.tm_sec = 0;
    return gf_save_file_name(row.players, w, h, 0, date);
}

// The caller appends the language code: the English name of the first row gets "-Nvlxseed01tnen".
// Map, kind and language together keep the keys distinct.
std::string text_push_key(const C_seed_row& row, char kind)
{
    return std::string(row.key) + "t" + kind;
}

// One seeding run. The clients signed in by the first step are used by all later ones, so an
// object is meant for a single f_run.
class C_library_seeder
{
public:
    bool f_run(std::vector<C_seeded_map>& maps, std::string& why)
    {
        // The order matters: ref() needs the signed-in clients, and the clearing must come before
        // the counters, which add to whatever is stored. && stops at the first step that fails, so
        // `why` keeps that step's reason.
        return f_sign_in_users(why) && f_operator_profile(why) && f_clear_seeded_nodes(why) && f_upload_maps(maps, why) &&
               f_plays_and_votes(why) && f_texts(why);
    }

private:
    // `user` must be below k_users and already signed in. The empty default path is the root,
    // which the updates with full paths such as "maps1/data/..." start from.
    vx::db::Reference ref(int user, const std::string& path = "") const { return m_users[std::size_t(user)].database->get_reference(path); }

    bool f_sign_in_users(std::string& why)
    {
        vx::db::Backend* backend = vx::backend_process();
        if (backend == nullptr) {
            why = "no database: " + vx::backend_database_problem();
            return false;
        }
        for (int i = 0; i < k_users; ++i) {
            m_users.push_back(backend->new_client());
            if (!wait_for_future(m_users.back().auth->sign_in_anonymously())) {
                why = "a made-up user could not sign in";
                return false;
            }
        }
        return true;
    }

    // The operator's profile through the game's own writer, which needs the online controller.
    bool f_operator_profile(std::string& why)
    {
        NMPE2* saved = g_p_nmpe_2;
        NMPE2 controller;
        // The settings writer reaches the controller through this global, so it points at the
        // local one for the duration of the call.
        g_p_nmpe_2 = &controller;
        bool written = controller.f_backend_init() && wait_until([&] { return controller.m_bl_connected != 0; });
        if (written) {
            g__gsfs.f_send_settings_to_server();
            // f_send_settings_to_server hands back no future to wait on, so the profile is read
            // again and again until it is a non-empty map. Each read has its own time limit inside
            // the outer one, so a read begun just before the end can stretch this wait to nearly
            // twice k_wait_ms.
            written = wait_until([this] {
                vx::db::Future<vx::db::DataSnapshot> read = ref(0, C_get_settings_from_Server::m_path).get_value();
                return wait_for_future(read) && read.result().value().is_map() && !read.result().value().as_map().empty();
            });
        }
        g__gsfs.f_reset();
        // Put back on success and on failure alike, because `controller` is gone once this method
        // returns.
        g_p_nmpe_2 = saved;
        if (!written)
            why = "the operator's profile was not written";
        return written;
    }

    bool f_clear_seeded_nodes(std::string& why)
    {
        // An empty value removes its path. Each row gives 6 removals (two map nodes, then comments
        // and names in two languages), all sent as one update. Only the fixed seed keys are named,
        // so other maps in the store stay.
        std::vector<std::pair<std::string, vx::db::Value>> removals;
        for (const C_seed_row& row : k_rows) {
            removals.emplace_back(std::string("maps1/data/") + row.key, vx::db::Value());
            removals.emplace_back(std::string("maps1/serv_stor/") + row.key, vx::db::Value());
            for (const char* code : k_languages)
                for (const char* kind : {"/c/", "/n/"})
                    removals.emplace_back(k_texts_root + std::string(code) + kind + row.key, vx::db::Value());
        }
        if (!wait_for_future(ref(0).update_children(removals))) {
            why = "the earlier seed could not be removed";
            return false;
        }
        return true;
    }

    bool f_upload_maps(std::vector<C_seeded_map>& maps, std::string& why)
    {
        int index = 0;
        for (const C_seed_row& row : k_rows) {
            int w = 0, h = 0;
            const std::string file = generated_map_file(row, w, h);
            if (file.empty()) {
                why = std::string("the generator made no map for ") + row.key;
                return false;
            }
            // The plan is built from k_rows in the same order, so `index` picks the entry of this
            // very row. It is copied, since the plan is shared and const; the file name exists
            // only in the copy.
            C_seeded_map map = gf_seed_plan()[std::size_t(index)];
            map.m_file_name = seeded_file_name(row, w, h, index);
            // Taken over the raw file bytes, before the base64 step below.
            const uint32_t crc = lzo_crc32(0, reinterpret_cast<const unsigned char*>(file.data()), file.size());
            // The encoder puts an extra space in front, and substr(1) drops it.
            const std::string encoded =
                base64_encode__starts_with_extra_space(reinterpret_cast<const unsigned char*>(file.data()), unsigned(file.size())).substr(1);
            if (!wait_for_future(ref(row.uploader).update_children(gf_map_upload_write(row.key, gf_upload_info_string(map.m_file_name, crc), encoded)))) {
                why = std::string("the upload of ") + row.key + " failed";
                return false;
            }
            // Added only after its upload succeeded, so the list never names a map that was not
            // stored.
            maps.push_back(map);
            ++index;
        }
        return true;
    }

    // Blocks until the transaction has ended, so the counts of this run are applied one after
    // another.
    bool f_transaction(int user, const std::string& path, vx::db::TransactionHandler handler)
    {
        return wait_for_future(ref(user, path).run_transaction(std::move(handler)));
    }

    // Plays of the other users: each start of a game counts a start, a first start of the user,
    // a win or a loss and two units of play time; then the votes.
    bool f_plays_and_votes(std::string& why)
    {
        for (const C_seed_row& row : k_rows) {
            const std::string node = std::string("maps1/data/") + row.key + "/";
            for (int play = 0; play < row.starts; ++play) {
                // Starts at the user after the uploader and wraps round: with uploader 3, plays 0
                // to 3 belong to users 4, 0, 1 and 2.
                const int user = (row.uploader + 1 + play) % k_users;
                const auto count = [&](const char* counter, int64_t delta) {
                    return f_transaction(user, node + counter, [delta](vx::db::Value& v) { return gf_counter_handler(v, delta); });
                };
                // True for the first four plays, which fall to four different users. A row with 9
                // starts thus counts 4 first starts, and one with a single start counts 1.
                const bool first = play < k_users - 1;
                // Every third play, from play 0 on, goes to "04_s_lq" and the others to "03_s_wq".
                // With 9 starts that makes 3 and 6, while "05_s_tp" grows by 18.
                if (!count("01_sstq", 1) || (first && !count("02_ssft", 1)) || !count(play % 3 == 0 ? "04_s_lq" : "03_s_wq", 1) ||
                    !count("05_s_tp", 2)) {
                    why = std::string("the plays of ") + row.key + " were not counted";
                    return false;
                }
            }
            for (int vote = 0; vote < row.keep_votes; ++vote) {
                const int user = (row.uploader + 1 + vote) % k_users;
                if (!f_transaction(user, node + "06_rate", [](vx::db::Value& v) { return gf_rating_handler(v, k_keep_vote); })) {
                    why = std::string("the votes of ") + row.key + " were not counted";
                    return false;
                }
            }
            // set_value replaces the whole rating where the votes add to it, so the mark has to be
            // written last.
            if (row.kept_mark &&
                !wait_for_future(ref(0, node + "06_rate").set_value(vx::db::Value(static_cast<long long>(C_Stat_S_w::k_kept_mark))))) {
                why = "the kept mark was not written";
                return false;
            }
        }
        return true;
    }

    // A name and a comment of each map in each language, written by its uploader with the
    // game's own text writes; names carry the approval so every player sees them; two other
    // users like each text.
    bool f_texts(std::string& why)
    {
        for (const C_seed_row& row : k_rows) {
            for (int language = 0; language < 2; ++language) {
                const std::string code = k_languages[language];
                const struct { const char* kind; const char* text; char tag; } texts[] = {
                    {"/n/", language == 0 ? row.name_en : row.name_de, 'n'},
                    {"/c/", language == 0 ? row.comment_en : row.comment_de, 'c'},
                };
                for (const auto& text : texts) {
                    // For example "txt_v_01/en/n/-Nvlxseed01". Names and comments have separate
                    // nodes per language, the same ones that f_clear_seeded_nodes removes.
                    const std::string map_path = k_texts_root + code + text.kind + row.key;
                    const std::string push_key = text_push_key(row, text.tag) + code;
                    // Only names carry the approval mark, added to the one unit that a comment
                    // gets as well.
                    const int64_t unit = text.tag == 'n' ? C_Stat_T_w::k_approved + 1 : 1;
                    if (!wait_for_future(ref(row.uploader).update_children(C_Stat_T_w::f_new_text_writes(map_path, push_key, text.text, 1, unit, 10))) ||
                        !f_likes(row, map_path, push_key)) {
                        why = std::string("the texts of ") + row.key + " were not written";
                        return false;
                    }
                }
            }
        }
        return true;
    }

    // A like as the game sends one: "w" by the weight, "o" by one vote, the map's "TL" by one.
    bool f_likes(const C_seed_row& row, const std::string& map_path, const std::string& push_key)
    {
        for (int like = 1; like <= 2; ++like) {
            // With 5 users, the next two after the uploader are never the uploader: uploader 4 is
            // liked by users 0 and 1. Each text ends up with 20 more in "w" and 2 more in "o".
            const int user = (row.uploader + like) % k_users;
            const auto add = [&](const std::string& path, int64_t delta) {
                return f_transaction(user, path, [delta](vx::db::Value& v) { return gf_text_counter_step(v, delta); });
            };
            if (!add(map_path + "/" + push_key + "/w", 10) || !add(map_path + "/" + push_key + "/o", 1) || !add(map_path + "/TL", 1))
                return false;
        }
        return true;
    }

    // The index is the user number of the rows. The clients live as long as the seeder, which
    // gf_seed_library destroys before it returns, so the caller can shut the backend down
    // afterwards.
    std::vector<vx::db::Client> m_users;
};

} // namespace

// Built on the first call and then shared, without touching the store. m_file_name is not filled
// in, because the map size in it is known only after generating.
const std::vector<C_seeded_map>& gf_seed_plan()
{
    static const std::vector<C_seeded_map> plan = [] {
        std::vector<C_seeded_map> maps;
        // The thresholds of the operator's profile, which keeps the built-in ones.
        const C_get_settings_from_Server settings;
        // Integer division: a vote of 5 weighs 2.
        const int vote_sum = k_keep_vote / 2;
        for (const C_seed_row& row : k_rows) {
            C_seeded_map map;
            map.m_key = row.key;
            map.m_name_en = row.name_en;
            map.m_name_de = row.name_de;
            map.m_uploader = row.uploader;
            map.m_players = row.players;
            map.m_kept = row.kept_mark;
            // Both thresholds must be met unless the row is kept. 4 votes give a sum of 8 and
            // pass; 2 votes give 4 and do not.
            map.m_shown = row.kept_mark || (row.keep_votes * vote_sum >= settings.maps___min_map_rating_to_show_it_to_anyone &&
                                              row.keep_votes >= settings.maps___min_people_Q_voted_to_show_the_map_to_anyone);
            maps.push_back(map);
        }
        return maps;
    }();
    return plan;
}

// An empty result means failure, with the reason in `why`. A run that breaks off halfway returns
// nothing, though what it had already written stays in the store until the next run clears it.
std::vector<C_seeded_map> gf_seed_library(std::string& why)
{
    std::vector<C_seeded_map> maps;
    C_library_seeder seeder;
    if (!seeder.f_run(maps, why))
        maps.clear();
    return maps;
}
