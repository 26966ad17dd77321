// What a player does with the names and comments of a library map: likes, bans and new texts,
// paid from the play-time balance; the permissions the dialogs ask first; the display names of
// library maps and the rows of the names and comments dialog.
#include "common/app_switches.h"
#include "common/screens.h"
#include "common/utf8_functions.h"
#include "library/get_settings_from_server.h"
#include "library/library_tick.h"
#include "library/map_info.h"
#include "library/map_selection_list.h"
#include "library/map_texts.h"
#include "library/stat_instances.h"
#include "library/stat_l_w_common.h"
#include "library/stat_s_w.h"
#include "online/nmpe2.h"

#include <algorithm>

namespace {

// Only server paths start with this prefix. The keys in m_liked, m_banned, m_my_texts and m_TL_AD
// leave it out, so it is added at the moment a path goes to the database.
constexpr const char* k_root = "txt_v_01/";
constexpr int k_kept_lines = 80;

// The connection flag is read only after the library has reported itself usable.
bool usable_and_connected()
{
    return gf_library_database_usable() && g_p_nmpe_2->m_bl_connected;
}

// Dereferences without a test, so callers check gf_library_database_usable() first.
vx::db::Database& database()
{
    return *g_p_nmpe_2->m_database;
}

bool comments(int kind)
{
    return kind == e_comments;
}

// Likes are stored unsigned but sent as signed deltas. Clamping to INT64_MAX also keeps the later
// negation in range, because -INT64_MAX is still a valid int64.
int64_t liked_amount(uint64_t amount)
{
    return amount > uint64_t(INT64_MAX) ? INT64_MAX : int64_t(amount);
}

void charge_balance(int64_t amount)
{
    // A free action leaves the totals untouched and skips the call that follows the change.
    if (amount == 0)
        return;
    g__Stat_Total_w.f_add(C_Stat_Total_w::k_play_time_balance, -amount);
    g__Stat_Total_w.f_load_save___my_stat(1);
}

// The author unit, 2^40, is below this threshold of 2^41, so a text carrying only the author's
// vote does not count as approved.
bool approved(int64_t o)
{
    return o >= C_Stat_T_w::k_approved;
}

} // namespace

int64_t gf_saturating_add(int64_t a, int64_t b)
{
    int64_t out = 0;
    // An addition can overflow only when both operands have the same sign, so the sign of b tells
    // which bound was crossed: INT64_MAX + 1 gives INT64_MAX, INT64_MIN + -1 gives INT64_MIN.
    if (__builtin_add_overflow(a, b, &out))
        return b < 0 ? INT64_MIN : INT64_MAX;
    return out;
}

vx::db::TransactionResult gf_text_counter_step(vx::db::Value& value, int64_t delta)
{
    // The sum saturates, so a counter at its bound stays there instead of wrapping to the other
    // sign. On abort the value is left as it was.
    if (value.is_int64())
        value = vx::db::Value(static_cast<long long>(gf_saturating_add(value.as_int64(), delta)));
    else if (value.is_null())
        value = vx::db::Value(static_cast<long long>(delta));
    else
        return vx::db::TransactionResult::abort;
    return vx::db::TransactionResult::success;
}

// Takes the share in float and cuts the fraction off: a balance of 1000 with a share of 0.25 costs
// 250. It only computes the amount; charge_balance does the deduction, so the result must be taken
// before the balance changes.
int64_t C_Stat_T_w::f_charge(float share)
{
    const int64_t balance = g__Stat_Total_w.m_totals[C_Stat_Total_w::k_play_time_balance];
    // Written as a negated comparison so that a NaN share also costs nothing.
    if (balance <= 0 || !(share > 0.0f))
        return 0;
    const double charge = double(float(balance) * share);
    // Float rounding can lift the product above the balance: 16777219 becomes 16777220 as a float,
    // so a share of 1 would overcharge by one. The test also keeps values too large for int64 away
    // from the cast below.
    if (charge >= double(balance))
        return balance;
    return int64_t(charge);
}

std::string C_Stat_T_w::f_map_path(int kind, int language, const std::string& map_key) const
{
    // Masking the language keeps the index inside the two-entry array. Language 0 with code "en",
    // kind e_names and key "M" give "en/n/M".
    return m_lang_code[language & 1] + (comments(kind) ? "/c/" : "/n/") + map_key;
}

// Runs a separate transaction for each counter, so weight, votes and the map total do not change
// as one unit. The vote step depends only on the sign of delta and on whose map it is, not on the
// size of delta.
void C_Stat_T_w::f_on_Server__change_rating_by(const std::string& path, int64_t delta, bool count_TL)
{
    if (delta == 0 || path.empty() || !gf_library_database_usable())
        return;
    // The delta is captured by value, so the step keeps its own copy and does not depend on this
    // call's locals.
    const auto run = [](const std::string& at, int64_t by) {
        database().get_reference(at).run_transaction([by](vx::db::Value& value) { return gf_text_counter_step(value, by); }).release();
    };
    run(path + "/w", delta);
    run(path + "/o", delta < 0 ? -f_vote_unit() : f_vote_unit());
    // Dropping the push key gives the map node: a path ending in "/n/M/K" raises the counter at
    // "/n/M/TL". A negative delta never lowers TL.
    const size_t slash = path.rfind('/');
    if (delta > 0 && count_TL && slash != std::string::npos)
        run(path.substr(0, slash) + "/TL", 1);
}

std::vector<std::pair<std::string, vx::db::Value>> C_Stat_T_w::f_new_text_writes(const std::string& map_path, const std::string& push_key,
                                                                                  const std::string& text, int64_t TL, int64_t vote_unit,
                                                                                  int64_t weight)
{
    const std::string text_path = map_path + "/" + push_key;
    using V = vx::db::Value;
    // AD and TL receive the same number, so the difference between them starts at zero with each
    // added text.
    return {{map_path + "/AD", V(static_cast<long long>(TL))}, {map_path + "/TL", V(static_cast<long long>(TL))},
            {text_path + "/s", V(text)},                         {text_path + "/e", V(0)},
            {text_path + "/o", V(static_cast<long long>(vote_unit))}, {text_path + "/w", V(static_cast<long long>(weight))}};
}

// The liked rows of the list lose their marks and my likes, which are taken back on the server.
// True when a like with weight was taken back.
static bool withdraw_my_likes(C_Stat_T_w& store, const std::string& map_path, bool count_TL)
{
    bool withdrawn = false;
    // Walks only the rows of the panel list and reads through their text pointers, so every row
    // must still point to a stored text. The changed likes are not saved here; both callers save
    // m_liked after entering the new like.
    for (C_map_text_row& row : store.m_panel_list) {
        if (!row.m_text->m_bl_liked)
            continue;
        row.m_text->m_bl_liked = 0;
        const auto like = store.m_liked.m_data.find(map_path + "/" + row.m_push_key);
        if (like == store.m_liked.m_data.end())
            continue;
        // A like that cost nothing was never sent to the server, so there is nothing to subtract
        // there; only the local entry goes.
        if (like->second != 0) {
            store.f_on_Server__change_rating_by(k_root + like->first, -liked_amount(like->second), count_TL);
            withdrawn = true;
        }
        store.m_liked.m_data.erase(like);
    }
    return withdrawn;
}

// My earlier text of the map leaves the server, the store and the dialog's rows.
static void remove_my_earlier_text(C_Stat_T_w& store, int language, const std::string& map_path, const std::string& keep_push_key)
{
    const auto mine = store.m_my_texts.m_data.find(map_path);
    // The text being kept is never removed, so liking my own text does not delete it.
    if (mine == store.m_my_texts.m_data.end() || mine->second == keep_push_key)
        return;
    // A copy, because the key is still needed for the rows, the like and the store further down.
    const std::string push_key = mine->second;
    if (gf_library_database_usable())
        database().get_reference(k_root + map_path + "/" + push_key).remove_value().release();
    // The rows must go before the text is erased from the store, otherwise a row would keep a
    // pointer to a destroyed text.
    std::erase_if(store.m_panel_list, [&](const C_map_text_row& row) { return row.m_push_key == push_key; });
    // My own text counted as liked; with the text gone, so is that like.
    store.m_liked.m_data.erase(map_path + "/" + push_key);
    C_map_texts& texts = store.f_texts(store.m_list_type, language);
    const auto map = texts.find(store.m_map_key);
    if (map != texts.end())
        map->second.erase(push_key);
}

// After a like or a ban: the cache, the names, the list and the dialog follow.
// The store counts as busy for the rest of a like or a ban, however it ends.
struct C_busy_while {
    // A counter rather than a flag lets busy sections nest. Copying is forbidden because a second
    // destructor would lower the count twice.
    explicit C_busy_while(C_Stat_T_w& store) : m_store(store) { ++m_store.m_busy; }
    ~C_busy_while() { --m_store.m_busy; }
    C_busy_while(const C_busy_while&) = delete;
    C_busy_while& operator=(const C_busy_while&) = delete;
    C_Stat_T_w& m_store;
};

// The order matters: names and rows are worked out from the changed votes and bans, and only then
// is the dialog told to select or lay out, so that it sees the new rows.
static void after_vote(C_Stat_T_w& store, int language)
{
    store.f_save_Server_text_stat(store.m_list_type, language);
    if (store.m_list_type == e_names)
        store.f_refresh_name_nice(false);
    store.f_set_text_iterators_vector_for_panel_list();
    // The store also works without a dialog; cache, names and rows are already up to date at this
    // point.
    if (g_Scene_now != kNames_screen || store.m_dialog == nullptr)
        return;
    store.m_dialog->f_set_selected_row(store.m_list_type == e_names ? 0 : 1);
    if (store.m_panel_list.empty())
        store.m_dialog->f_layout_again();
    else
        store.m_dialog->f_refresh_enabled_buttons();
}

// A player has one like per map, kind and language among the listed texts. The new like therefore
// first removes my own earlier text and withdraws the other likes, then charges the balance,
// records the amount as the like's weight, updates the server and finally the local copy.
void C_Stat_T_w::f_like_the_text(int row)
{
    // Likes must be loaded first, because the withdrawal below looks up the amounts paid earlier.
    if (m_map_key.empty() || m_liked.m_bl_not_loaded || !usable_and_connected())
        return;
    const C_busy_while busy(*this);
    if (row < 1 || row > int(m_panel_list.size()) || m_panel_list[size_t(row - 1)].m_text->m_bl_liked)
        return;
    // T points into the store, not into the row, so it stays valid when rows are erased below. The
    // push key is copied because erasing rows shifts the list.
    C_map_text_E* T = m_panel_list[size_t(row - 1)].m_text;
    const std::string push_key = m_panel_list[size_t(row - 1)].m_push_key;
    T->m_bl_liked = 1;
    const int L = f_current_text_language();
    if (push_key.empty())
        return;
    const std::string map_path = f_map_path(m_list_type, L, m_map_key);
    const std::string text_path = map_path + "/" + push_key;
    // Removing my earlier text first takes its row and its like away, so the withdrawal that
    // follows does not send a subtraction for a text that is gone.
    remove_my_earlier_text(*this, L, map_path, push_key);
    const bool withdrawn = withdraw_my_likes(*this, map_path, false);
    const int64_t G = f_charge(comments(m_list_type) ? g__gsfs.maps_text_comment_part_for_like_10secs : g__gsfs.maps_text_name____part_for_like_10secs);
    gf_library_log_event(comments(m_list_type) ? "map_text_like_comment" : "map_text_like_name");
    charge_balance(G);
    // The amount is kept so that a later withdrawal or ban can take back exactly what was given,
    // even when it is 0.
    m_liked.m_data[text_path] = uint64_t(G);
    m_liked.f_save();
    // TL counts a new vote only. When a paid like moves over from another text, the map's total
    // already contains it.
    if (G != 0)
        f_on_Server__change_rating_by(k_root + text_path, G, !withdrawn);
    T->m_bl_banned = 0;
    // Set again because the withdrawal clears the mark of every listed liked row, this one
    // included.
    T->m_bl_liked = 1;
    T->m_o = gf_saturating_add(T->m_o, 1);
    T->m_display = f__printf_LL(T->m_o);
    T->m_w = gf_saturating_add(T->m_w, G);
    after_vote(*this, L);
}

// A ban takes back my own like of the text and adds a paid penalty. With a like of 300 and a
// penalty of 50 the weight falls by 350, while the vote counter falls by one step.
void C_Stat_T_w::f_ban_the_text(int row)
{
    if (m_map_key.empty() || !usable_and_connected())
        return;
    const C_busy_while busy(*this);
    if (row < 1 || row > int(m_panel_list.size()) || m_panel_list[size_t(row - 1)].m_text->m_bl_banned)
        return;
    C_map_text_E* T = m_panel_list[size_t(row - 1)].m_text;
    const std::string push_key = m_panel_list[size_t(row - 1)].m_push_key;
    T->m_bl_banned = 1;
    if (push_key.empty())
        return;
    const int L = f_current_text_language();
    const std::string text_path = f_map_path(m_list_type, L, m_map_key) + "/" + push_key;
    // The ban is recorded before the rows are rebuilt, since that rebuild leaves out every path
    // found in this set.
    m_banned.m_data.insert(text_path);
    m_banned.f_save();
    int64_t A = 0;
    const auto like = m_liked.m_data.find(text_path);
    if (!m_liked.m_bl_not_loaded && like != m_liked.m_data.end()) {
        A = liked_amount(like->second);
        m_liked.m_data.erase(like);
        m_liked.f_save();
    }
    const int64_t B = f_charge(comments(m_list_type) ? g__gsfs.maps_text_comment_part_for_ban__10secs : g__gsfs.maps_text_name____part_for_ban__10secs);
    gf_library_log_event(comments(m_list_type) ? "map_text_ban_comment" : "map_text_ban_name");
    charge_balance(B);
    // Both parts are at least 0 and the sum is capped at INT64_MAX, so negating it for the server
    // cannot overflow.
    const int64_t D = gf_saturating_add(A, B);
    if (D != 0)
        f_on_Server__change_rating_by(k_root + text_path, -D, false);
    T->m_bl_banned = 1;
    T->m_bl_liked = 0;
    T->m_o = gf_saturating_sub(T->m_o, 1);
    T->m_display = f__printf_LL(T->m_o);
    T->m_w = gf_saturating_sub(T->m_w, D);
    after_vote(*this, L);
}

// Sends the new text, then replaces my earlier text and likes of this map with it. The panel list
// is not rebuilt here, so the new text has no row until f_set_text_iterators_vector_for_panel_list
// runs again.
void C_Stat_T_w::f_on_Server__add_the_text(const std::string& text)
{
    if (text.empty() || m_map_key.empty() || !usable_and_connected())
        return;
    const int L = f_current_text_language();
    const std::string map_path = f_map_path(m_list_type, L, m_map_key);
    // The key is created before anything is written, so the server paths and the local records can
    // all use the same one.
    const std::string K = database().get_reference(k_root + map_path).push_child().key();
    const std::string text_path = map_path + "/" + K;
    const auto votes = m_TL_AD.m_data.find(map_path);
    // Without a record the total starts at 1; a stored total of 7 becomes 8, for AD as well as TL.
    const int64_t TL = gf_saturating_add(votes == m_TL_AD.m_data.end() ? 0 : votes->second.m_TL, 1);
    m_TL_AD.m_data[map_path] = {TL, TL};
    m_TL_AD.f_save();
    const bool comment = comments(m_list_type);
    const int64_t H = f_charge(comment ? g__gsfs.maps_text_comment_part_for_new__10secs : g__gsfs.maps_text_name____part_for_new__10secs);
    // The weight may exceed the price: with a charge of 0 and a minimum of 500 the text starts at
    // 500 and the balance stays as it is.
    int64_t W = std::max(H, comment ? g__gsfs.maps_text_comment_min_for_new___10secs : g__gsfs.maps_text_name____min_for_new___10secs);
    gf_library_log_event(comment ? "map_text_add_comment" : "map_text_add_name");
    charge_balance(H);
    // On my own map the weight is the fixed author unit, whatever was charged.
    if (m_bl_my_map)
        W = k_author_unit;
    database().get_reference().update_children(f_new_text_writes(k_root + map_path, K, text, TL, f_vote_unit(), W)).release();
    withdraw_my_likes(*this, map_path, true);
    // My own text counts as liked by me with its starting weight.
    m_liked.m_data[text_path] = uint64_t(W);
    m_liked.f_save();
    // Must run before the new key is stored below: it finds the earlier text through m_my_texts,
    // and with K already there it would return at once and leave the old text in place.
    remove_my_earlier_text(*this, L, map_path, K);
    m_my_texts.m_data[map_path] = K;
    m_my_texts.f_save();
    C_map_text_E& added = f_texts(m_list_type, L)[m_map_key][K];
    added.m_display = "1";
    added.m_text = text;
    added.m_o = 1;
    added.m_e = 0;
    added.m_w = W;
    added.m_bl_banned = 0;
    added.m_bl_liked = 1;
    f_save_Server_text_stat(m_list_type, L);
    if (m_list_type == e_names)
        f_refresh_name_nice(false);
}

// Needs a selected row that still exists in the panel list and whose text is not empty. Row 0,
// meaning no selection, fails the range test.
bool C_Stat_T_w::f_allowed_to_vote_for_text(int) const
{
    if ((m_list_type != e_comments && m_list_type != e_names) || !usable_and_connected() || m_dialog == nullptr)
        return false;
    const int row = m_dialog->f_selected_row();
    return row >= 1 && row <= int(m_panel_list.size()) && !m_panel_list[size_t(row - 1)].m_text->m_text.empty();
}

// Stores its answer in m_bl_can_add, which f_add_permission reads later, so it has to run again
// after the map, the kind, the language or the number of texts changes.
void C_Stat_T_w::f_can_add_texts_on_Server_for_this_maps()
{
    m_bl_can_add = 0;
    if (m_list_type != e_comments && m_list_type != e_names)
        return;
    const C_map_texts& texts = f_texts(m_list_type, f_current_text_language());
    const auto map = texts.find(m_map_key);
    // Counts the stored texts, not the rows, so banned and unapproved ones hidden from the dialog
    // use up places too.
    const int64_t M = map == texts.end() ? 0 : int64_t(map->second.size());
    const int64_t most = comments(m_list_type) ? g__gsfs.maps_text_comment_max_q : g__gsfs.maps_text_name_max____q;
    // With a limit of 20, a map holding 19 texts takes one more and a map holding 20 does not. A
    // limit of 0 closes adding altogether.
    m_bl_can_add = most != 0 && M < most;
}

bool C_Stat_T_w::f_allowed_to_add_the_text() const
{
    return (m_list_type == e_comments || m_list_type == e_names) && f_add_permission().m_refusal == E_text_add_refusal::none;
}

// The first matching rule decides, so the dialog gets one reason even when several apply.
C_text_add_permission C_Stat_T_w::f_add_permission() const
{
    if (!usable_and_connected())
        return {g_app_sets_bl__exchange_data_with_Server_allowed ? E_text_add_refusal::no_server : E_text_add_refusal::exchange_off};
    // My own map skips the limits on texts, balance and started games.
    if (m_bl_my_map)
        return {};
    if (m_dialog != nullptr) {
        const int row = m_dialog->f_selected_row();
        const std::string map_path = gf_interface_language_code() + (comments(m_list_type) ? "/c/" : "/n/") + m_map_key;
        // With a row selected and an earlier text of mine on this map, adding replaces that text,
        // so the limits below are not applied.
        if (row >= 1 && row <= int(m_panel_list.size()) && m_my_texts.m_data.count(map_path) != 0)
            return {};
    }
    if (!m_bl_can_add)
        return {E_text_add_refusal::map_full};
    // A balance of exactly 0 is still accepted; only a negative one refuses.
    if (g__Stat_Total_w.m_totals[C_Stat_Total_w::k_play_time_balance] < 0)
        return {E_text_add_refusal::balance_spent};
    const int64_t starts_needed = comments(m_list_type) ? g__gsfs.maps_text_comment_min_for_new___starts : g__gsfs.maps_text_name____min_for_new___starts;
    const int64_t started = g__Stat_Total_w.m_totals[C_Stat_Total_w::k_games_started];
    // With 10 starts needed and 7 made, the answer carries 3 missing games.
    if (started < starts_needed)
        return {E_text_add_refusal::few_games, gf_saturating_sub(starts_needed, started)};
    return {};
}

std::string C_Stat_T_w::f_best_name(const std::string& map_key) const
{
    const bool show_all = g_app_sets_bl_Show_inappropriate_texts != 0;
    const std::string code = gf_interface_language_code();
    std::string name, name_0;
    int64_t best_0 = 0;
    for (int L = 0; L < 2; ++L) {
        const C_map_texts& names = m_texts[2 + L];
        // The second language is searched only if it is the interface language and differs from
        // the first, so the same texts are not searched twice.
        if (L == 1 && (code == m_lang_code[0] || code != m_lang_code[1]))
            break;
        const auto map = names.find(map_key);
        // Until the bans are loaded no name is chosen, because a banned one could not be
        // recognised.
        if (names.empty() || map == names.end() || m_banned.m_bl_not_loaded)
            continue;
        int64_t running = -999;
        for (const auto& [push_key, text] : map->second) {
            // The strict comparison lets the first push key win a tie. Approval adds 2^41 to the
            // counter, so an approved name with 3 votes beats an unapproved one with 500.
            if (text.m_o < 1 || text.m_o <= running || !(approved(text.m_o) || show_all) ||
                m_banned.m_data.count(f_text_path(e_names, L, map_key, push_key)) != 0)
                continue;
            name = text.m_text;
            running = text.m_o;
            if (L == 0) {
                best_0 = text.m_o;
                name_0 = text.m_text;
            }
        }
    }
    if (approved(best_0))
        return name_0;
    return show_all ? name : std::string();
}

void C_Stat_T_w::f_refresh_name_nice(bool all)
{
    if (m_list_type != e_names && !all)
        return;
    C_Stat_S_w::Table& table = g__ASW.f_table_in_use();
    const auto refresh = [this](const std::string& key, C_Stat_S_e& entry) {
        // Entries with a negative source number keep the name they have.
        if (entry.m_source_nr < 0)
            return;
        const std::string best = f_best_name(key);
        // Without a suitable player text the name comes from the map's own information.
        entry.m_name = best.empty() ? gf_map_own_name(gf_parse_map_info(entry.m_info)) : best;
    };
    if (!all) {
        const auto entry = table.find(m_map_key);
        if (entry != table.end())
            refresh(entry->first, entry->second);
        return;
    }
    for (auto& [key, entry] : table)
        refresh(key, entry);
}

void C_Stat_T_w::f_reset()
{
    m_row_most_voted = m_row_longest = -1;
    m_list_size = {};
    m_zoom = 1e-6f;
}

// Rows hold pointers into the store, so the list must be built again after texts are erased there.
// It stays empty when the interface language is neither of the two text languages.
void C_Stat_T_w::f_set_text_iterators_vector_for_panel_list()
{
    m_panel_list.clear();
    m_row_most_voted = m_row_longest = -1;
    if (m_list_type != e_comments && m_list_type != e_names)
        return;
    const std::string code = gf_interface_language_code();
    const int L = code == m_lang_code[0] ? 0 : code == m_lang_code[1] ? 1 : -1;
    if (L < 0)
        return;
    C_map_texts& texts = f_texts(m_list_type, L);
    const auto map = texts.find(m_map_key);
    if (map == texts.end())
        return;
    const std::string map_path = f_map_path(m_list_type, L, m_map_key);
    const auto mine = m_my_texts.m_data.find(map_path);
    const bool show_all = g_app_sets_bl_Show_inappropriate_texts != 0;
    for (auto& [push_key, text] : map->second) {
        // My own text is listed before approval, but only while the list shows the statistics of
        // my maps. A ban still hides it.
        const bool my_text = mine != m_my_texts.m_data.end() && mine->second == push_key && g__LW.m_bl_my_maps_stat;
        if (m_banned.m_data.count(map_path + "/" + push_key) == 0 && (show_all || approved(text.m_o) || my_text))
            m_panel_list.push_back({push_key, &text});
    }
    // Comments go by raw counter, highest first, so approved ones lead: 2^41 + 2 comes before 9.
    // Equal counters put the larger push key first. Names keep the push key order of the map.
    if (comments(m_list_type))
        std::stable_sort(m_panel_list.begin(), m_panel_list.end(), [](const C_map_text_row& a, const C_map_text_row& b) {
            return a.m_text->m_o != b.m_text->m_o ? a.m_text->m_o > b.m_text->m_o : a.m_push_key > b.m_push_key;
        });
    int longest = -1;
    int64_t most_votes = -1;
    for (size_t i = 0; i < m_panel_list.size(); ++i) {
        C_map_text_E& text = *m_panel_list[i].m_text;
        // The cut comes before the measuring, so the longest row is judged by the text that
        // remains.
        text.m_text = str_utf8_cut_before_n(text.m_text, k_kept_lines);
        const int length = strlen_utf8(text.m_text);
        if (length > longest) {
            longest = length;
            m_row_longest = int(i);
        }
        const int64_t shown = f_shown_votes(text.m_o);
        // Starting from -1 lets a text with 0 votes qualify, while negative counts are passed
        // over. Ties keep the upper row, as they do for the longest text.
        if (m_bl_my_map && shown >= 0 && shown > most_votes) {
            most_votes = shown;
            m_row_most_voted = int(i);
        }
    }
}
