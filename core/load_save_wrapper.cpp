/*
 * Turns the running game into a file, and a file back into a start position. Saving settles a name
 * and path, serialises into m_buffer, packs the body with LZO when a trial unpacking succeeds, and
 * writes at once or on the file worker. Loading runs the other way: path, plain bytes in m_buffer,
 * check, parse into a new start position, then globals such as the current player. m_buffer and
 * the fixed LZO areas are shared by these steps, so one save or load has to be through with them
 * before the next begins.
 */
#include "core/load_save_wrapper.h"

#include "common/app_globals.h"
#include "common/hooks.h"
#include "core/game_file.h"
#include "core/game_info.h"
#include "core/game_rules.h"
#include "core/game_step_changes.h"
#include "core/map.h"
#include "core/library_hooks.h"
#include "core/map_edit_wrapper.h"
#include "platform/engine/file_problems.h"
#include "platform/engine/file_utils.h"
#include "platform/engine/kept_files.h"
#include "core/shown_message.h"

#include <lzo/lzo1x.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>

C_load_save_wrapper g__LS;
CTile_map<CAM_pts> g_GSS_start__m_Current_Player__loaded;
uint8_t g_GSS_start__m_Current_Player__need_to_recreate__load = 1;

using namespace game_file;

namespace {
constexpr const char* k_local_folder = "games/local/";
constexpr const char* k_files_folder = "games/local/vlx_files/";
constexpr const char* k_extension = ".vlx";

// Fixed areas of the compressor, kept for the whole program so that saving allocates nothing more.
// Bodies larger than the plain area are written plain.
constexpr size_t k_plain_area = 131072;
// Data that does not pack grows by up to a sixteenth plus 67 bytes, 139331 bytes for a full plain
// area. lzo1x_1_compress is given no output limit, so this size has to follow k_plain_area.
constexpr size_t k_packed_area = k_plain_area + k_plain_area / 16 + 64 + 3;
// Counted in lzo_align_t units, rounded up, so the work memory is aligned and holds at least
// LZO1X_1_MEM_COMPRESS bytes.
lzo_align_t g_lzo_work[(LZO1X_1_MEM_COMPRESS + sizeof(lzo_align_t) - 1) / sizeof(lzo_align_t)];
uint8_t g_packed[k_packed_area];
uint8_t g_unpacked[k_plain_area];

// The compressed body when it gives itself back exactly; otherwise 0.
size_t compress_body(const std::vector<uint8_t>& buffer)
{
    const size_t body = buffer.size() - k_header_size;
    if (body > k_plain_area || lzo_init() != LZO_E_OK)
        return 0;
    lzo_uint packed = 0;
    if (lzo1x_1_compress(buffer.data() + k_header_size, body, g_packed, &packed, g_lzo_work) != LZO_E_OK)
        return 0;
    // Goes in as the room in g_unpacked and comes back as the length produced, which has to equal
    // body.
    lzo_uint unpacked = k_plain_area;
    if (lzo1x_decompress_safe(g_packed, packed, g_unpacked, &unpacked, nullptr) != LZO_E_OK || unpacked != body)
        return 0;
    return packed;
}

// An empty m_name means there is nothing to save under, and f_save stops on it. Only the last
// game's name carries its extension.
struct Save_target
{
    std::string m_name;
    std::string m_folder;
    std::string m_path;
};

Save_target target_for(E_save_file_name_type::E_save_file_name_type type, const std::string& current)
{
    Save_target t;
    if (type == E_save_file_name_type::e_last_game) {
        t.m_name = C_load_save_wrapper::k_last_game;
        t.m_folder = g_s_WritablePath + k_local_folder;
        t.m_path = t.m_folder + t.m_name;
        return t;
    }
    if (type == E_save_file_name_type::e_new_name) {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        if (!localtime_r(&now, &local))
            return t;
        t.m_name = gf_new_save_file_name(local);
    } else if (type == E_save_file_name_type::e_current_name) {
        // The last game's name is refused here because the path built below would become
        // vlx_files/last_game.vlx.vlx.
        if (current.empty() || current == C_load_save_wrapper::k_last_game)
            return t;
        t.m_name = current;
    } else {
        return t;
    }
    t.m_folder = g_s_WritablePath + k_files_folder;
    t.m_path = t.m_folder + t.m_name + k_extension;
    // Reached only for the two named kinds of save, and before the write is tried.
    g_bl_need_to_call__listFilesAsync__local_files = 1;
    return t;
}

// The file's bytes: the header, then the body packed when that gives it back exactly.
std::string file_bytes(std::vector<uint8_t>& buffer)
{
    const size_t packed = compress_body(buffer);
    // This byte tells packed (1) from plain (0), so it has to be set before the header is copied
    // out in either branch.
    buffer[2] = packed ? 1 : 0;
    if (!packed)
        return std::string(buffer.begin(), buffer.end());
    std::string data(reinterpret_cast<const char*>(buffer.data()), k_header_size);
    data.append(reinterpret_cast<const char*>(g_packed), packed);
    return data;
}

void report_failed_save(const std::string& path)
{
    vx::report_file_problem(vx::FileProblem::save_failed, path,
                            "game save: " + path + " could not be written; the last save is kept");
}

// The leading decimal digits of name[at .. at + places), 0 when there are none.
int number_at(const std::string& name, size_t at, size_t places)
{
    int value = 0;
    // A start past the end of the name gives 0. From "3_09x20", place 2 with 2 digits gives 9.
    for (size_t i = at; i < at + places && i < name.size() && name[i] >= '0' && name[i] <= '9'; ++i)
        value = value * 10 + (name[i] - '0');
    return value;
}
} // namespace

// Players 3, sides 20 and 9 and 2 changed rules give "3_09x20_#2_" and then the date and time.
// f_take_saved_sizes_from_name reads the first three numbers back from fixed places, so the two
// have to change together.
std::string gf_save_file_name(int players, int w, int h, int changed_rules, const std::tm& local)
{
    const std::string copies = changed_rules != 0 ? "_#" + std::to_string(changed_rules) : std::string();
    char name[160];
    std::snprintf(name, sizeof name, "%d_%02dx%02d%s_%04d-%02d-%02d_%02d.%02d.%02d%s", players, std::min(w, h),
                  std::max(w, h), copies.c_str(), local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                  local.tm_hour, local.tm_min, local.tm_sec, "");
    return name;
}

std::string gf_new_save_file_name(const std::tm& local)
{
    int w = CMap::m_actual_w;
    int h = CMap::m_actual_h;
    // Unmeasured, the map is its playable area, whose rows hold one tile less than the usable width.
    if (w < 1 || w > CMap::m_usable_w || h < 1 || h > CMap::m_usable_h) {
        // A usable width of 21 gives 20; the lower limit keeps the side at 1 while no sizes are
        // set.
        w = std::max(CMap::m_usable_w - 1, 1);
        h = CMap::m_usable_h;
    }
    return gf_save_file_name(g__ME.m_players_Q, w, h, g__ME.m_rules_changed_Q, local);
}

bool C_load_save_wrapper::f___save___current_game(E_save_file_name_type::E_save_file_name_type type)
{
    return f_save(type, false);
}

bool C_load_save_wrapper::f___autosave___last_game()
{
    // True means only that the write was handed over; a later failure appears through
    // report_failed_save alone.
    return f_save(E_save_file_name_type::e_last_game, true);
}

bool C_load_save_wrapper::f_save(E_save_file_name_type::E_save_file_name_type type, bool off_the_frame)
{
    if (!gpGI)
        return false;
    const Save_target target = target_for(type, m_s_file_name);
    // Tested before the steps below, so a save without a name changes neither the player order nor
    // m_buffer.
    if (target.m_name.empty())
        return false;
    CGame_Step_Full* current = g_GS_Changes.f_current_step();
    // Has to come before the serialising, so that the file holds the reordered players and the
    // refreshed countries. Autosaves, and games with edit mode 0 or -2, are written as they stand.
    if (type != E_save_file_name_type::e_last_game && g__ME.m_edit_mode > 0 && current) {
        g_GS_Changes.f_change_players_order_in_edit_mode();
        current->m_countries_id_map.refresh_countries_list(E_update_provinces_money::e_keep);
    }
    f___save___current_game_to_memory();
    if (m_buffer.empty())
        return false;
    std::string bytes = file_bytes(m_buffer);
    // The bytes are a copy of their own, so the buffer can be emptied before the write.
    m_buffer.clear();
    if (!vx::create_folder(target.m_folder)) {
        report_failed_save(target.m_path);
        return false;
    }
    // The callback holds its own copy of the path and the bytes are moved in, because this call's
    // locals are gone when the worker gets to them.
    if (off_the_frame) {
        // Written after the saves before it, whole or not at all.
        vx::write_file_async(target.m_path, std::move(bytes), [path = target.m_path](bool written) {
            if (!written)
                report_failed_save(path);
        });
        return true;
    }
    if (!vx::write_file(target.m_path, bytes)) {
        report_failed_save(target.m_path);
        return false;
    }
    // Only a finished write of a named save gets here to change the current name and the editor's
    // saved state; saving the last game leaves both alone.
    if (target.m_name != k_last_game) {
        gf_set_new_Msg(313, true, target.m_name);
        m_s_file_name = target.m_name;
        g__ME.m_bl_map_saved = 1;
        g__ME.m_players_Q_saved = g__ME.m_players_Q;
        g__ME.m_bl_rules_opened = 0;
        g__ME.m_saved_w = CMap::m_actual_w;
        g__ME.m_saved_h = CMap::m_actual_h;
    }
    return true;
}

void gf_remove_leftovers_of_killed_saves()
{
    const std::string local = g_s_WritablePath + k_local_folder;
    vx::remove_write_leftovers(local + C_load_save_wrapper::k_last_game);
    std::error_code error;
    const std::filesystem::path files(g_s_WritablePath + k_files_folder);
    // With the error code, a missing or unreadable folder ends the loop instead of throwing.
    for (std::filesystem::directory_iterator it(files, error); !error && it != std::filesystem::directory_iterator();
         it.increment(error))
        if (it->path().extension() == k_extension)
            vx::remove_write_leftovers(it->path().string());
}

std::string C_load_save_wrapper::f_path_to_load(bool server_map) const
{
    // Tested first, so server_map has no effect on the last game, which lies one folder up and
    // already has its extension.
    if (m_s_file_name == k_last_game)
        return g_s_WritablePath + k_local_folder + k_last_game;
    if (m_s_file_name.empty())
        return {};
    if (server_map) {
        // A downloaded library map is named by the content key of its entry; a key the table
        // does not hold loads nothing.
        const auto path_of = g_library_hooks.m_downloaded_map_path;
        return path_of ? path_of(m_s_file_name) : std::string();
    }
    return g_s_WritablePath + k_files_folder + m_s_file_name + k_extension;
}

// Reads the file into m_buffer as a plain buffer; false for a missing, short or undecodable file.
bool C_load_save_wrapper::f_read_plain_file(const std::string& path)
{
    // An autosave still on its way is written first.
    vx::wait_for_file_work();
    std::vector<uint8_t> file;
    if (!vx::read_file(path, file, k_max_file) || file.size() <= k_header_size)
        return false;
    const C_header header = gf_read_header(file.data());
    // Checked before m_body_length sizes the buffer below, so a damaged header cannot ask for more
    // than k_max_body bytes.
    if (header.m_version > k_version || header.m_body_length > k_max_body)
        return false;
    if (header.m_storage == 0) {
        m_buffer.swap(file);
        return true;
    }
    if (lzo_init() != LZO_E_OK)
        return false;
    m_buffer.assign(k_header_size + header.m_body_length, 0);
    // The header is copied unchanged, so its storage mark still says packed although the body
    // after it is now plain.
    std::copy(file.begin(), file.begin() + long(k_header_size), m_buffer.begin());
    // Goes in as the room for output, beyond which the unpacking fails. A shorter result would
    // leave zeros at the end, so the length is compared too.
    lzo_uint unpacked = header.m_body_length;
    const int result = lzo1x_decompress_safe(file.data() + k_header_size, file.size() - k_header_size,
                                             m_buffer.data() + k_header_size, &unpacked, nullptr);
    return result == LZO_E_OK && unpacked == header.m_body_length;
}

// "3_09x20" gives 3, 9 and 20. A name without digits in these places gives 0 there.
void C_load_save_wrapper::f_take_saved_sizes_from_name()
{
    g__ME.m_players_Q_saved = number_at(m_s_file_name, 0, 1);
    g__ME.m_saved_w = number_at(m_s_file_name, 2, 2);
    g__ME.m_saved_h = number_at(m_s_file_name, 5, 2);
}

void C_load_save_wrapper::f_forget_playing_library_map()
{
    gf_if_hooked(g_library_hooks.m_forget_playing_map);
}

bool C_load_save_wrapper::f___load___current_game(bool server_map)
{
    // Done before the checks, so after a refused file no library map counts as being played
    // either.
    f_forget_playing_library_map();
    const std::string path = f_path_to_load(server_map);
    C_layout layout;
    // The order matters: the check needs the m_buffer that the read fills, and each failure skips
    // the rest.
    const bool good = gpGI && !path.empty() && f_read_plain_file(path) && gf_check_game_file(m_buffer, layout);
    if (!good) {
        m_buffer.clear();
        return false;
    }
    // A library map is named by a key, which holds no sizes.
    if (m_s_file_name != k_last_game && !server_map)
        f_take_saved_sizes_from_name();
    delete g_p_GSS_start;
    // The parser fills an existing start position, so the new one has to be in place before it is
    // called.
    g_p_GSS_start = new CGame_Step_Start();
    const bool failed = f___load___current_game_to_memory();
    m_buffer.clear();
    if (failed)
        return false;
    f_after_load(layout.m_header);
    if (server_map)
        gf_if_hooked(g_library_hooks.m_playing_map_loaded, m_s_file_name);
    return true;
}

void C_load_save_wrapper::f_after_load(const game_file::C_header& header)
{
    CGame_Rules& rules = g_Game_Rules__current;
    rules.m_start_money = 10;
    // The map is sorted, so an entry for province 0 can only be the first. Entries {0: 25, 300:
    // 12} give start money 25; without a 0 entry it stays 10.
    if (!m_trans_provinces_money.empty() && m_trans_provinces_money.begin()->first == 0)
        rules.m_start_money = m_trans_provinces_money.begin()->second;
    // Classic rules 0 gives true and 1 gives false.
    const bool flag = 1 - rules.m_bl_classic_rules;
    gpGI->m_bl_rule_flag_1 = gpGI->m_bl_rule_flag_2 = gpGI->m_bl_rule_flag_3 = flag;
    rules.m_pictures[EM::e_tree] = CMap::m_creep_type != 0 ? "palm" : "tree";
    // A header turn of 5 becomes 4, set alike in the start position and in the current archive
    // entry if there is one.
    const int turn = header.m_turn_nr - 1;
    if (g_current_archive_nr >= 0 && g_current_archive_nr < int(gpGI->m_p_GSA_archive.size()) &&
        gpGI->m_p_GSA_archive[g_current_archive_nr])
        gpGI->m_p_GSA_archive[g_current_archive_nr]->m_turn_nr = turn;
    g_p_GSS_start->m_turn_nr = turn;
    // A file saved before any turn names no player (0): it starts with player 1, as a new game
    // does; with 0 no turn would ever start.
    const int current = header.m_current_player != 0 ? header.m_current_player : 1;
    m_current_player_loaded = current;
    g_current_Player_nr = current;
    g_p_GSS_start->m_current_player = current;
    m_bl_just_loaded = 1;
    m_bl_skip_next_autosave = 1;
}
