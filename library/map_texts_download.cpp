// The once-per-run download of all names and comments of one text language: every text checked,
// bad texts and empty map nodes removed from the database, my containers pruned, caches written.
#include "library/get_settings_from_server.h"
#include "library/map_info.h"
#include "library/map_texts.h"
#include "library/stat_instances.h"
#include "library/stat_s_w.h"
#include "localisation/cle.h"
#include "online/nmpe2.h"

#include <algorithm>

namespace {

constexpr const char* k_root = "txt_v_01/";

struct C_text_fields
{
    int64_t o = 0, e = 0, w = 0;
    const std::string* s = nullptr;
};

C_text_fields text_fields(const vx::db::Value::Map& children)
{
    C_text_fields f;
    const auto integer = [&children](const char* name, int64_t& out) {
        const auto found = children.find(name);
        if (found != children.end() && found->second.is_int64())
            out = found->second.as_int64();
    };
    integer("o", f.o);
    integer("e", f.e);
    integer("w", f.w);
    const auto s = children.find("s");
    if (s != children.end() && s->second.is_string())
        f.s = &s->second.as_string();
    return f;
}

int64_t max_text_bytes(int kind)
{
    const int64_t symbols = kind == e_comments ? g__gsfs.maps_text_comment_max_symbols_q : g__gsfs.maps_text_name____max_symbols_q;
    return symbols > INT64_MAX / 4 ? INT64_MAX : symbols * 4;
}

// The part of `key` after its last "/", and the part between its last two.
std::string last_part(const std::string& key)
{
    const size_t slash = key.rfind('/');
    return slash == std::string::npos ? key : key.substr(slash + 1);
}
std::string part_before_last(const std::string& key)
{
    const size_t last = key.rfind('/');
    if (last == std::string::npos || last == 0)
        return {};
    const size_t before = key.rfind('/', last - 1);
    return key.substr(before == std::string::npos ? 0 : before + 1, last - (before == std::string::npos ? 0 : before + 1));
}

bool has_text(const C_map_texts& texts, const std::string& map_key, const std::string& push_key)
{
    const auto map = texts.find(map_key);
    return map != texts.end() && map->second.count(push_key) != 0;
}

// Erases the entries under `prefix` that `keep` (given the entry's key) rejects; true when any.
template <class Data, class Key_of, class Keep>
bool erase_unkept(Data& data, const std::string& prefix, Key_of key_of, Keep keep)
{
    bool erased = false;
    for (auto it = data.begin(); it != data.end();) {
        const std::string& key = key_of(*it);
        if (key.compare(0, prefix.size(), prefix) == 0 && !keep(key)) {
            it = data.erase(it);
            erased = true;
        } else {
            ++it;
        }
    }
    return erased;
}

const std::string& set_key(const std::string& key)
{
    return key;
}
template <class Pair>
const std::string& map_key(const Pair& pair)
{
    return pair.first;
}

// A text ranked by the cleaner: its votes (new or total) and its push key; ordered by votes, then
// by push key.
struct C_ranked_text
{
    int64_t m_votes = 0;
    const std::string* m_push_key = nullptr;

    bool operator<(const C_ranked_text& other) const
    {
        return m_votes != other.m_votes ? m_votes < other.m_votes : *m_push_key < *other.m_push_key;
    }
};

} // namespace

int64_t gf_saturating_sub(int64_t a, int64_t b)
{
    int64_t out = 0;
    if (__builtin_sub_overflow(a, b, &out))
        return b < 0 ? INT64_MAX : INT64_MIN;
    return out;
}

bool gf_is_valid_utf8(const std::string& text)
{
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const size_t n = text.size();
    for (size_t i = 0; i < n;) {
        const unsigned char c = p[i];
        size_t length = 0;
        uint32_t code = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if (c >= 0xC2 && c <= 0xDF) {
            length = 2;
            code = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            length = 3;
            code = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            length = 4;
            code = c & 0x07;
        } else {
            return false;
        }
        if (n - i < length)
            return false;
        for (size_t k = 1; k < length; ++k) {
            if ((p[i + k] & 0xC0) != 0x80)
                return false;
            code = code << 6 | (p[i + k] & 0x3F);
        }
        const uint32_t smallest[5] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < smallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

std::string gf_interface_language_code()
{
    if (!mLE.m_CurrentLanguageCode.empty())
        return mLE.m_CurrentLanguageCode;
    const int index = mLE.m_CurrentLanguageCode_index;
    if (index >= 0 && index < int(mLE.m_Languages.size()) && !mLE.m_Languages[size_t(index)].empty())
        return mLE.m_Languages[size_t(index)][0];
    return "en";
}

int C_Stat_T_w::f_current_text_language() const
{
    const std::string code = gf_interface_language_code();
    return code != m_lang_code[0] && code == m_lang_code[1] ? 1 : 0;
}

void C_Stat_T_w::f_comments_q_fix_after_load_or_switch()
{
    int count = 0;
    for (const auto& [key, map] : f_texts(e_comments, f_current_text_language()))
        count += int(map.size());
    g__ASW.m_comments_q = count;
}

void C_Stat_T_w::f_check___request_Server__maps_texts()
{
    vx::db::Database* database = g_p_nmpe_2 != nullptr ? g_p_nmpe_2->m_database : nullptr;
    if (database == nullptr)
        return;
    for (int L = 0; L < 2; ++L) {
        if (m_request[L] != 1) {
            g__ASW.m_bl_texts_read[L] = 1;
            continue;
        }
        m_read[L].release();
        m_read[L] = database->get_reference(k_root + m_lang_code[L]).get_value();
        m_request[L] = 2;
        g__ASW.m_bl_texts_read[L] = 0;
    }
}

void C_Stat_T_w::f_read_recieved__all_maps_texts_Server_stats(int language)
{
    if (language < 0 || language > 1)
        return;
    vx::db::Future<vx::db::DataSnapshot>& read = m_read[language];
    if (read.status() != vx::db::FutureStatus::complete || read.error() != vx::db::Error::none)
        return;
    const vx::db::DataSnapshot snapshot = read.result();
    std::vector<std::string> removals;
    const bool stored = snapshot.is_valid() && snapshot.value().is_map() &&
                        f_take_texts_answer(language, snapshot.key(), snapshot.value(), removals) > 0;
    vx::db::Database* database = g_p_nmpe_2 != nullptr ? g_p_nmpe_2->m_database : nullptr;
    const auto remove_all = [database](const std::vector<std::string>& paths) {
        if (database != nullptr)
            for (const std::string& path : paths)
                database->get_reference(path).remove_value().release();
    };
    remove_all(removals);
    read.release();
    m_request[language] = 0;
    if (!stored)
        return;
    f_refresh_name_nice(true);
    std::vector<std::string> cleaned;
    std::vector<std::pair<std::string, vx::db::Value>> AD_writes;
    f_bad_downloaded_texts_cleaner(language, cleaned, AD_writes);
    remove_all(cleaned);
    if (database != nullptr && !AD_writes.empty())
        database->get_reference().update_children(AD_writes).release();
}

void C_Stat_T_w::f_bad_downloaded_texts_cleaner(int L, std::vector<std::string>& removals,
                                                std::vector<std::pair<std::string, vx::db::Value>>& AD_writes)
{
    for (int kind = 0; kind < 2; ++kind) {
        const bool comments = kind == e_comments;
        const int64_t keep_new = comments ? g__gsfs.maps_text_comment___q_to_left__by_new_votes : g__gsfs.maps_text_name______q_to_left__by_new_votes;
        const int64_t keep_tot = comments ? g__gsfs.maps_text_comment___q_to_left__by_tot_votes : g__gsfs.maps_text_name______q_to_left__by_tot_votes;
        const uint64_t threshold = uint64_t(comments ? g__gsfs.maps_text_comment___new_votes_q_to_delete_unpopular__total_last
                                                     : g__gsfs.maps_text_name______new_votes_q_to_delete_unpopular__total_last);
        for (auto& [map_key, texts] : f_texts(kind, L)) {
            const std::string map_path = m_lang_code[L] + (comments ? "/c/" : "/n/") + map_key;
            const auto votes = m_TL_AD.m_data.find(map_path);
            const int64_t n = int64_t(texts.size());
            if (n <= std::max(keep_new, keep_tot) || votes == m_TL_AD.m_data.end())
                continue;
            const auto [TL, AD] = votes->second;
            // Unsigned on purpose: an AD above TL counts as many new votes.
            if (uint64_t(TL) - uint64_t(AD) <= threshold)
                continue;
            std::vector<C_ranked_text> by_new, by_total;
            for (const auto& [push_key, text] : texts) {
                by_new.push_back({gf_saturating_sub(text.m_o, text.m_e), &push_key});
                by_total.push_back({text.m_o, &push_key});
            }
            std::sort(by_new.begin(), by_new.end());
            std::sort(by_total.begin(), by_total.end());
            const int64_t new_bar = keep_new > 0 ? by_new[size_t(n - keep_new)].m_votes : INT64_MAX;
            const int64_t total_bar = keep_tot > 0 ? by_total[size_t(n - keep_tot)].m_votes : INT64_MAX;
            for (auto it = texts.begin(); it != texts.end();) {
                const bool kept = (keep_new > 0 && gf_saturating_sub(it->second.m_o, it->second.m_e) >= new_bar) ||
                                  (keep_tot > 0 && it->second.m_o >= total_bar);
                if (kept) {
                    ++it;
                    continue;
                }
                removals.push_back(k_root + map_path + "/" + it->first);
                it = texts.erase(it);
            }
            votes->second = {TL, TL};
            AD_writes.emplace_back(k_root + map_path + "/AD", vx::db::Value(static_cast<long long>(TL)));
        }
    }
}

int C_Stat_T_w::f_take_texts_answer(int L, const std::string& key, const vx::db::Value& value, std::vector<std::string>& removals)
{
    if (L < 0 || L > 1 || key != m_lang_code[L] || !value.is_map())
        return 0;
    const int current = f_current_text_language();
    int stored = 0;
    int last_kind = -1;
    const C_Stat_S_w::Table& library = g__ASW.f_table_in_use();
    for (const auto& [kind_key, kind_node] : value.as_map()) {
        if (!kind_node.is_map() || (kind_key != "c" && kind_key != "n"))
            continue;
        const int kind = kind_key == "c" ? e_comments : e_names;
        last_kind = kind;
        if (kind_node.as_map().empty())
            continue;
        if (m_TL_AD.m_bl_reset_on_first_download) {
            m_TL_AD.m_data.clear();
            m_TL_AD.m_bl_reset_on_first_download = 0;
        }
        C_map_texts& texts = f_texts(kind, L);
        texts.clear();
        const bool counted = L == current && kind == e_comments;
        if (counted)
            g__ASW.m_comments_q = 0;
        for (const auto& [map_key, map_node] : kind_node.as_map()) {
            if (!map_node.is_map() || !gf_is_library_key(map_key))
                continue;
            const std::string map_path = m_lang_code[L] + "/" + kind_key + "/" + map_key;
            const bool in_library = library.count(map_key) != 0;
            bool any_text = false;
            int64_t TL = 0, AD = 0;
            for (const auto& [child_key, child] : map_node.as_map()) {
                if (child_key.size() == 2 && child.is_int64()) {
                    if (child_key == "TL")
                        TL = child.as_int64();
                    else if (child_key == "AD")
                        AD = child.as_int64();
                    continue;
                }
                if (!child.is_map() || !gf_is_library_key(child_key))
                    continue;
                any_text = true;
                const C_text_fields f = text_fields(child.as_map());
                const std::string text_path = map_path + "/" + child_key;
                if (f.w < 1 || f.o < 1 || f.s == nullptr || f.s->empty()) {
                    removals.push_back(k_root + text_path);
                    continue;
                }
                if (int64_t(f.s->size()) > max_text_bytes(kind) || !gf_is_valid_utf8(*f.s) || !in_library)
                    continue;
                C_map_text_E& text = texts[map_key][child_key];
                text.m_text = *f.s;
                text.m_o = f.o;
                text.m_e = f.e;
                text.m_w = f.w;
                text.f_fill_after_down_load(text_path);
                ++stored;
                if (counted) {
                    if (g__texts_comments___seen_set[0].m_data.count(child_key) != 0)
                        g__texts_comments___seen_set[1].m_data.insert(child_key);
                    ++g__ASW.m_comments_q;
                }
            }
            if (!any_text)
                removals.push_back(k_root + map_path);
            else
                m_TL_AD.m_data[map_path] = {TL, AD};
        }
    }
    if (L == current && gf_is_catalogue_language_code(m_lang_code[L]))
        g__texts_comments___seen_set[1].f_save__seen_comments(m_lang_code[L]);
    if (stored == 0 || last_kind < 0)
        return stored;
    f_prune_after_download(L, last_kind);
    return stored;
}

void C_Stat_T_w::f_prune_after_download(int L, int kind)
{
    const C_map_texts& texts = f_texts(kind, L);
    const std::string prefix = m_lang_code[L] + (kind == e_comments ? "/c/" : "/n/");
    if (erase_unkept(m_my_texts.m_data, prefix, map_key<std::pair<const std::string, std::string>>, [&](const std::string& k) {
            return has_text(texts, last_part(k), m_my_texts.m_data.at(k));
        }))
        m_my_texts.f_save();
    const auto holds_text = [&](const std::string& k) { return has_text(texts, part_before_last(k), last_part(k)); };
    if (erase_unkept(m_banned.m_data, prefix, set_key, holds_text))
        m_banned.f_save();
    if (erase_unkept(m_liked.m_data, prefix, map_key<std::pair<const std::string, uint64_t>>, holds_text))
        m_liked.f_save();
    if (erase_unkept(m_TL_AD.m_data, prefix, map_key<std::pair<const std::string, C_TL_AD>>,
                     [&](const std::string& k) { return texts.count(last_part(k)) != 0; }))
        m_TL_AD.f_save();
    f_save_Server_text_stat(e_comments, L);
    f_save_Server_text_stat(e_names, L);
    m_TL_AD.f_save();
}

void C_Stat_T_w::f_on_language_changed()
{
    const std::string code = gf_interface_language_code();
    if (m_s_lang_at_start == code)
        return;
    m_s_lang_at_start = code;
    if (code != m_lang_code[0] && code != m_lang_code[1]) {
        m_lang_code[1] = code;
        f_texts(e_comments, 1).clear();
        f_texts(e_names, 1).clear();
        f_load_Server_text_stat(e_comments, 1);
        f_load_Server_text_stat(e_names, 1);
        m_request[1] = 1;
    }
    g__texts_comments___seen_set[0].f_load__seen_comments();
    g__texts_comments___seen_set[1] = g__texts_comments___seen_set[0];
    f_comments_q_fix_after_load_or_switch();
    f_refresh_name_nice(true);
}
