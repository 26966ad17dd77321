#pragma once
// The load/save record of game files: saving the current snapshot and loading a file into a new
// start position. The layout of the file is in game_file.h.
#include "core/bpt.h"
#include "core/game_step.h"

#include <cstdint>
#include <ctime>
#include <map>
#include <string>
#include <vector>

namespace game_file {
struct C_header;
}

namespace E_save_file_name_type {
enum E_save_file_name_type : int {
    e_last_game = 0,    // the automatic save "last_game.vlx"
    e_new_name = 1,     // a name made from the map and the time
    e_current_name = 2, // the current file name
};
}

class C_load_save_wrapper
{
public:
    static constexpr const char* k_last_game = "last_game.vlx";

    // Writes the current game; false (nothing written) without a game info, a current snapshot or
    // a name, or when the write fails. A failed write leaves the old file in place and is
    // reported as a file problem.
    bool f___save___current_game(E_save_file_name_type::E_save_file_name_type type);
    // The same for "last_game.vlx", with only the snapshot made here: the file is written on
    // the file worker, in order after the saves before it (a failure is reported from there).
    bool f___autosave___last_game();
    // Serialises the current game into m_buffer (header and plain body); empty without a snapshot.
    void f___save___current_game_to_memory();
    // Loads the file named by m_s_file_name into a new start position. A file that fails any check
    // is refused before anything is changed.
    bool f___load___current_game(bool server_map);
    // The game being started is no library map: its plays count for no library entry.
    static void f_forget_playing_library_map();
    // Parses m_buffer into the existing start position; false on success, true on failure (then
    // nothing has changed).
    bool f___load___current_game_to_memory();
    // Nothing to paste: kept as the menu's hook.
    void f___paste_Brimmel_map() {}

    std::vector<uint8_t> m_buffer;
    uint8_t m_bl_just_loaded = 0;
    uint8_t m_bl_skip_next_autosave = 0;
    int m_current_player_loaded = 0;
    // Province id -> money read from the last loaded file.
    std::map<uint16_t, int> m_trans_provinces_money;
    uint8_t m_bl_reuse_start = 0;
    std::string m_s_file_name;
    std::string m_s_server_map_name;
    uint8_t m_bl_server_map = 0;
    int m_version_loaded = 0;

private:
    bool f_save(E_save_file_name_type::E_save_file_name_type type, bool off_the_frame);
    std::string f_path_to_load(bool server_map) const;
    bool f_read_plain_file(const std::string& path);
    void f_take_saved_sizes_from_name();
    void f_after_load(const game_file::C_header& header);
};

extern C_load_save_wrapper g__LS;

// Units of the current player that may still act, read from the last loaded file.
extern CTile_map<CAM_pts> g_GSS_start__m_Current_Player__loaded;
// 1: the first turn start refills the units able to act from the rules.
extern uint8_t g_GSS_start__m_Current_Player__need_to_recreate__load;

// Removes what saves killed half-way left beside the last game and the saved games (their
// temporary files); for the start, before any save runs.
void gf_remove_leftovers_of_killed_saves();

// Name of a save under a new name: "q_axb_date_time" with q the players with a living province, a
// and b the smaller and larger map side, and "_#n" after the sides when n rule settings differ.
std::string gf_save_file_name(int players, int w, int h, int changed_rules, const std::tm& local);
// The same for the current map and editor record.
std::string gf_new_save_file_name(const std::tm& local);
