/*
 * Keeps the texts held in memory in binary cache files, one for each pair of kind and language.
 * Saving measures the records first, builds the whole image in memory and writes it in one go.
 * Loading checks the header and merges record after record into the store. Display strings and the
 * banned and liked marks are not in the file: they are derived from the vote counter and from the
 * sets in g__ATW, so they reflect what those sets hold at the time of loading.
 */
#include "library/map_texts.h"

#include "common/app_globals.h"
#include "library/le_bytes.h"
#include "localisation/cle.h"
#include "platform/engine/file_utils.h"

#include <cinttypes>
#include <cstdio>

C_Stat_T_w g__ATW;

namespace {

// String lengths are written in two bytes, so a longer text could not be described by its own
// length field.
constexpr size_t k_max_string = 65534;
constexpr const char* k_cache_folder = "stat/mtsdb";

void add_string(std::string& out, const std::string& text)
{
    gf_le_append(out, text.size(), 2);
    out += text;
}

// A record's strings are never empty.
bool read_string(C_le_reader& reader, std::string& out)
{
    return reader.f_read_string(out) && !out.empty();
}

bool fits(const std::string& text)
{
    return !text.empty() && text.size() <= k_max_string;
}

// The bytes of one record: three strings with their lengths, then o, e and w.
size_t record_size(const std::string& map_key, const std::string& push_key, const C_map_text_E& text)
{
    // Two bytes for each of the three lengths and eight for each of the three numbers: keys of 10
    // and 20 bytes with a text of 5 take 6 + 35 + 24 = 65 bytes.
    return 6 + map_key.size() + push_key.size() + text.m_text.size() + 24;
}

void add_record(std::string& image, const std::string& map_key, const std::string& push_key, const C_map_text_E& text)
{
    add_string(image, map_key);
    add_string(image, push_key);
    add_string(image, text.m_text);
    gf_le_append(image, uint64_t(text.m_o), 8);
    gf_le_append(image, uint64_t(text.m_e), 8);
    gf_le_append(image, uint64_t(text.m_w), 8);
}

// Calls `each` with every text whose strings fit a record, in key order.
template <typename Each>
void for_each_recorded(const C_map_texts& texts, Each each)
{
    for (const auto& [map_key, map] : texts)
        for (const auto& [push_key, text] : map)
            if (fits(map_key) && fits(push_key) && fits(text.m_text))
                each(map_key, push_key, text);
}

} // namespace

std::string C_Stat_T_w::f__printf_LL(int64_t o)
{
    char text[24];
    // The author and approved marks are taken off first, so 2^40 + 3 prints as "3". The buffer
    // holds the longest int64, 20 characters with its sign, and the closing zero.
    std::snprintf(text, sizeof text, "%" PRId64, f_shown_votes(o));
    return text;
}

void C_map_text_E::f_fill_after_down_load(const std::string& text_path)
{
    m_display = C_Stat_T_w::f__printf_LL(m_o);
    m_bl_banned = g__ATW.m_banned.m_data.count(text_path) != 0;
    m_bl_liked = g__ATW.m_liked.m_data.count(text_path) != 0;
}

std::string C_Stat_T_w::f_text_path(int kind, int language, const std::string& map_key, const std::string& push_key) const
{
    // Must give the same form as f_map_path plus the push key, because the banned and liked sets
    // are searched with it.
    return m_lang_code[language & 1] + (kind == e_comments ? "/c/" : "/n/") + map_key + "/" + push_key;
}

bool gf_is_catalogue_language_code(const std::string& code)
{
    for (const std::vector<std::string>& table : mLE.m_Languages)
        if (!table.empty() && !code.empty() && table[0] == code)
            return true;
    return false;
}

std::string C_Stat_T_w::f_cache_file_name(int kind, int language) const
{
    // The code becomes part of a file name, so only catalogue codes pass. Saving and loading both
    // stop on the empty name.
    if (!gf_is_catalogue_language_code(m_lang_code[language & 1]))
        return {};
    return std::string(k_cache_folder) + "/" + m_lang_code[language & 1] + (kind == e_comments ? "_c" : "_n");
}

void C_Stat_T_w::f_save_Server_text_stat(int kind, int language)
{
    if (kind < 0 || kind > 1 || language < 0 || language > 1)
        return;
    const C_map_texts& texts = f_texts(kind, language);
    size_t count = 0;
    for (const auto& [map_key, map] : texts)
        count += map.size();
    // The image is sized from the texts themselves: a comment of 1,024 characters in a script of
    // several bytes a character is kept whole, like any other.
    size_t image_size = 7;
    for_each_recorded(texts, [&](const std::string& map_key, const std::string& push_key, const C_map_text_E& text) {
        image_size += record_size(map_key, push_key, text);
    });
    std::string image;
    image.reserve(image_size);
    // Loading compares these three bytes and rejects the file when one differs, so layout changes
    // here must be matched there.
    image += {char(0), char(m_cache_version), char(1)};
    gf_le_append(image, uint32_t(count), 4);
    for_each_recorded(texts, [&image](const std::string& map_key, const std::string& push_key, const C_map_text_E& text) {
        add_record(image, map_key, push_key, text);
    });
    const std::string file_name = f_cache_file_name(kind, language);
    if (file_name.empty())
        return;
    vx::create_folder(g_s_WritablePath + k_cache_folder);
    vx::write_file(g_s_WritablePath + file_name, image);
}

void C_Stat_T_w::f_load_Server_text_stat(int kind, int language)
{
    if (kind < 0 || kind > 1 || language < 0 || language > 1)
        return;
    const std::string file_name = f_cache_file_name(kind, language);
    std::string bytes;
    // Everything is checked before the store is touched, so a rejected file leaves the texts as
    // they are.
    if (file_name.empty() || !vx::read_file(g_s_WritablePath + file_name, bytes) || bytes.size() < 9 || bytes[0] != 0 ||
        bytes[1] != char(m_cache_version) || bytes[2] != 1)
        return;
    C_map_texts& texts = f_texts(kind, language);
    // Starts behind the three header bytes and the four-byte count; the end of the data, not the
    // count, ends the loop.
    C_le_reader reader(bytes, 7);
    while (reader.f_remaining() >= 3) {
        std::string map_key, push_key;
        C_map_text_E text;
        if (!read_string(reader, map_key) || !read_string(reader, push_key) || !read_string(reader, text.m_text) ||
            !reader.f_read_i64(text.m_o) || !reader.f_read_i64(text.m_e) || !reader.f_read_i64(text.m_w))
            return;
        // Has to follow the reading of o, from which the display string is made.
        text.f_fill_after_down_load(f_text_path(kind, language, map_key, push_key));
        // A record replaces a text already stored under the same keys; other texts in memory stay.
        texts[map_key][push_key] = std::move(text);
    }
}
