#pragma once
// The names and comments of library maps in two text languages ("en" and the interface
// language): the texts in memory, the containers of my own texts, bans and likes, and the text
// cache files "stat/mtsdb/<code>_<c|n>".
#include "library/stat_containers.h"

#include <cstdint>
#include <map>
#include <string>

enum E_map_comments_names_list_type : int { e_comments = 0, e_names = 1 };

// One text of a map.
class C_map_text_E
{
public:
    // The display string from o, and the banned and liked marks of `text_path`.
    void f_fill_after_down_load(const std::string& text_path);

    std::string m_display;
    std::string m_text;
    int64_t m_o = 0; // vote counter
    int64_t m_e = 0;
    int64_t m_w = 0; // weight
    uint8_t m_bl_banned = 0;
    uint8_t m_bl_liked = 0;
};

// Map key -> push key -> text.
using C_map_texts = std::map<std::string, std::map<std::string, C_map_text_E>>;

class C_Stat_T_w
{
public:
    static constexpr int64_t k_author_unit = int64_t(1) << 40;
    static constexpr int64_t k_approved = int64_t(1) << 41;

    // The vote counter as shown: without the approved or the author mark.
    static std::string f__printf_LL(int64_t o);

    C_map_texts& f_texts(int kind, int language) { return m_texts[(kind & 1) * 2 + (language & 1)]; }
    // "<code>/<c|n>/<map key>/<push key>" of a text of this store.
    std::string f_text_path(int kind, int language, const std::string& map_key, const std::string& push_key) const;

    // Writes the cache file of that kind and text language; nothing for an argument above 1.
    void f_save_Server_text_stat(int kind, int language);
    // Reads it into the texts of that kind and language, keeping the records before a damaged
    // one; a missing, short or other-version file changes nothing.
    void f_load_Server_text_stat(int kind, int language);
    // "stat/mtsdb/<code>_<c|n>"; empty unless the code is one of the catalogue's languages.
    std::string f_cache_file_name(int kind, int language) const;

    std::string m_map_key;
    C_map_texts m_texts[4]; // comments 0, comments 1, names 0, names 1
    std::string m_lang_code[2] = {"en", "en"};
    C_Stat__str_map_str m_my_texts{100, "stat/sl_smtidl_m"};
    C_Stat__str_set m_banned{101, "stat/sl_smtidl_b"};
    C_Stat_L_w m_liked{102, "stat/sl_smtidl_l"};
    C_str_map_LL_LL m_TL_AD{103, "stat/sl_smtidl_tlad"};
    int32_t m_cache_version = 0;
};

extern C_Stat_T_w g__ATW;

// The code is the first entry of one of the catalogue's language tables.
bool gf_is_catalogue_language_code(const std::string& code);
