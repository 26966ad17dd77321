#pragma once
// The names and comments of library maps in two text languages ("en" and the interface
// language): the texts in memory, the containers of my own texts, bans and likes, and the text
// cache files "stat/mtsdb/<code>_<c|n>".
#include "library/stat_containers.h"
#include "platform/backend/db_client.h"
#include "platform/backend/db_future.h"
#include "platform/backend/db_snapshot.h"
#include "platform/engine/geometry.h"

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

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

// One row of the names and comments dialog: a text of the store and its push key.
struct C_map_text_row
{
    std::string m_push_key;
    C_map_text_E* m_text = nullptr;
};

// What the store asks of the names and comments dialog while it exists.
class C_map_texts_dialog
{
public:
    virtual ~C_map_texts_dialog() = default;
    virtual int f_selected_row() const = 0; // 1-based; 0 for none
    virtual void f_set_selected_row(int row) = 0;
    virtual void f_layout_again() = 0;
    virtual void f_refresh_enabled_buttons() = 0;
};

// Why the player may not add a name or comment to the current map now.
enum class E_text_add_refusal
{
    none,          // adding is allowed
    exchange_off,  // the player refuses data exchange with the server
    no_server,     // not connected, the remote settings not arrived, or the library busy
    map_full,      // the map holds the most texts of this kind and language
    balance_spent, // the play-time balance is below 0
    few_games,     // fewer games started than adding needs
};

struct C_text_add_permission
{
    E_text_add_refusal m_refusal = E_text_add_refusal::none;
    int64_t m_games_missing = 0; // with few_games: the games still to start
};

class C_Stat_T_w
{
public:
    static constexpr int64_t k_author_unit = int64_t(1) << 40;
    static constexpr int64_t k_approved = int64_t(1) << 41;

    // The vote counter as shown: without the approved or the author mark.
    static std::string f__printf_LL(int64_t o);
    // The vote counter without the approved or the author mark.
    static int64_t f_shown_votes(int64_t o) { return o >= k_approved ? o - k_approved : o >= k_author_unit ? o - k_author_unit : o; }

    C_map_texts& f_texts(int kind, int language) { return m_texts[(kind & 1) * 2 + (language & 1)]; }
    // "<code>/<c|n>/<map key>/<push key>" of a text of this store.
    std::string f_text_path(int kind, int language, const std::string& map_key, const std::string& push_key) const;

    // After the interface language changed: a third language replaces text language 1 (its
    // caches read, its download asked), the seen sets follow the new language, the comments are
    // counted again.
    void f_on_language_changed();

    // Writes the cache file of that kind and text language; nothing for an argument above 1.
    void f_save_Server_text_stat(int kind, int language);
    // Reads it into the texts of that kind and language, keeping the records before a damaged
    // one; a missing, short or other-version file changes nothing.
    void f_load_Server_text_stat(int kind, int language);
    // "stat/mtsdb/<code>_<c|n>"; empty unless the code is one of the catalogue's languages.
    std::string f_cache_file_name(int kind, int language) const;

    // Starts the reads of the text languages whose request is 1.
    void f_check___request_Server__maps_texts();
    // Takes the finished read of text language `language` (0 or 1).
    void f_read_recieved__all_maps_texts_Server_stats(int language);
    // Takes an answer: checks every text, stores the good ones of library maps, collects the
    // database paths of bad texts and of map nodes without a text into `removals`, and prunes my
    // containers. The number of texts stored.
    int f_take_texts_answer(int language, const std::string& key, const vx::db::Value& value, std::vector<std::string>& removals);
    // Erases the entries of my containers under that language and kind whose text is gone, then
    // writes both caches of the language and the votes record.
    void f_prune_after_download(int language, int kind);
    // Removes the unpopular texts of every map with more texts than it keeps and more new votes
    // than the threshold: collects their database paths and the writes of AD := TL.
    void f_bad_downloaded_texts_cleaner(int language, std::vector<std::string>& removals,
                                        std::vector<std::pair<std::string, vx::db::Value>>& AD_writes);
    // 1 when the interface language is text language 1 (and not English), else 0.
    int f_current_text_language() const;
    // The comments counter: the comments of the current text language over all maps.
    void f_comments_q_fix_after_load_or_switch();

    // The map text actions: each needs the database usable and connected and is paid from the
    // play-time balance. Rows are 1-based rows of `m_panel_list`.
    bool f_allowed_to_vote_for_text(int unused = 0) const;
    void f_like_the_text(int row);
    void f_ban_the_text(int row);
    void f_can_add_texts_on_Server_for_this_maps();
    bool f_allowed_to_add_the_text() const;
    C_text_add_permission f_add_permission() const;
    void f_on_Server__add_the_text(const std::string& text);
    // Adds `delta` to "w" and one vote unit (its sign) to "o" of the text at `path` (from the
    // database root); a positive delta with `count_TL` also raises the map's "TL" by 1.
    void f_on_Server__change_rating_by(const std::string& path, int64_t delta, bool count_TL);
    // The dialog's row indexes -1, its applied list size zero and its last pinch zoom unset.
    void f_reset();
    // The display names of library maps: all of them, or the entry of `m_map_key` when names are shown.
    void f_refresh_name_nice(bool all);
    // The best name of a library map under the player's settings; empty when no text qualifies.
    std::string f_best_name(const std::string& map_key) const;
    // The rows of the dialog, its longest row and (on my map) its most voted row.
    void f_set_text_iterators_vector_for_panel_list();
    // The writes that add a text with its first votes: the map's AD and TL, and s, e, o and w.
    static std::vector<std::pair<std::string, vx::db::Value>> f_new_text_writes(const std::string& map_path, const std::string& push_key,
                                                                                 const std::string& text, int64_t TL, int64_t vote_unit,
                                                                                 int64_t weight);
    // "<code>/<c|n>/<map key>" of a map of this store.
    std::string f_map_path(int kind, int language, const std::string& map_key) const;
    // The share `share` of the play-time balance: 0 for a balance of 0 or less, never above it.
    static int64_t f_charge(float share);
    int64_t f_vote_unit() const { return m_bl_my_map ? k_author_unit : 1; }

    std::string m_map_key;
    int32_t m_list_type = e_names;   // the dialog's kind
    uint8_t m_bl_my_map = 0;         // the map is one of my uploads
    uint8_t m_bl_can_add = 0;        // the map takes another text of this kind and language
    int32_t m_busy = 0;              // raised while a like, a ban or the dialog works on the list
    std::vector<C_map_text_row> m_panel_list;
    int32_t m_row_longest = -1;
    int32_t m_row_most_voted = -1;
    C_map_texts_dialog* m_dialog = nullptr; // the names and comments dialog, once it exists
    // The dialog's view state, kept here so that it outlives the dialog's entries: the list size
    // last applied, the zoom last seen after a pinch, the comment zoom found for a screen wider
    // than tall [0] and for a taller one [1] (1e-7 or less: none yet), and the list's scale
    // factors for names and comments.
    vx::Size m_list_size;
    float m_zoom = 1e-6f;
    float m_comments_font_size[2] = {-1.0f, -1.0f};
    float m_view_factor = 1.0f;
    float m_view_factor__comments = 2.0f;
    C_map_texts m_texts[4]; // comments 0, comments 1, names 0, names 1
    std::string m_lang_code[2] = {"en", "en"};
    C_Stat__str_map_str m_my_texts{100, "stat/sl_smtidl_m"};
    C_Stat__str_set m_banned{101, "stat/sl_smtidl_b"};
    C_Stat_L_w m_liked{102, "stat/sl_smtidl_l"};
    C_str_map_LL_LL m_TL_AD{103, "stat/sl_smtidl_tlad"};
    int32_t m_cache_version = 0;
    std::string m_s_lang_at_start; // the language the store was last set up for
    int32_t m_request[2] = {};     // 0 nothing, 1 a read wanted, 2 the read runs
    vx::db::Future<vx::db::DataSnapshot> m_read[2];
};

extern C_Stat_T_w g__ATW;

// The code is the first entry of one of the catalogue's language tables.
bool gf_is_catalogue_language_code(const std::string& code);
// The interface language code; while none is chosen, the code of the table the catalogue's
// index selects.
std::string gf_interface_language_code();
// a - b and a + b, saturating at the int64 bounds.
int64_t gf_saturating_sub(int64_t a, int64_t b);
int64_t gf_saturating_add(int64_t a, int64_t b);
// The text counter transaction step: an integer gains `delta`, a missing value becomes it, any
// other value aborts.
vx::db::TransactionResult gf_text_counter_step(vx::db::Value& value, int64_t delta);
// Well-formed UTF-8: no stray continuation byte, no overlong form, no surrogate, nothing above
// U+10FFFF.
bool gf_is_valid_utf8(const std::string& text);
