// The words, texts and paths of the online game tree, and the checks of what peers write there.
#include "online/nmpe2.h"

#include <algorithm>

namespace {

constexpr uint64_t k_heartbeat_magic = 0x0105;
constexpr int k_group_ids_max = 8;
// Eight ids of the longest kind, each with its space, and the leading space.
constexpr std::size_t k_group_text_bytes_max = k_group_ids_max * 129 + 1;

bool id_character(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

bool story_byte(unsigned char c) { return c >= 1 && c <= 127; }

} // namespace

// Layout: counter in bits 0-15, magic in bits 16-31, seat bits in 32-39. Counter 3 with seat bit
// 33 gives 0x201050003. The counter wraps, so 65536 is written as 0.
uint64_t gf_heartbeat_word(int64_t counter, uint64_t seat_bits)
{
    return (uint64_t(counter) & 0xFFFF) | (k_heartbeat_magic << 16) | (seat_bits & 0xFF00000000ull);
}

// Only the magic and the empty bits from 40 up are checked, so a negative word fails; counter and
// seat bits may hold any value.
bool gf_heartbeat_word_well_formed(int64_t word)
{
    const uint64_t w = uint64_t(word);
    return ((w >> 16) & 0xFFFF) == k_heartbeat_magic && (w >> 40) == 0;
}

// The set is sorted, so equal groups give equal texts: b and a become " a b ". An empty group
// gives a single space.
std::string gf_group_text(const std::set<std::string>& group)
{
    std::string text = " ";
    for (const std::string& id : group)
        text += id + " ";
    return text;
}

int gf_group_words(std::string_view text)
{
    int words = 0;
    bool in_word = false;
    for (char c : text) {
        const bool word_char = c != ' ';
        // A word counts at its first character, so leading, repeated and final spaces add nothing.
        if (word_char && !in_word)
            ++words;
        in_word = word_char;
    }
    return words;
}

std::string gf_room_path(const std::string& seat_1_user_id)
{
    return "v2/GR/" + seat_1_user_id.substr(0, 2) + "/" + seat_1_user_id;
}

// The allowed characters leave out the space and the slash, so a valid id can neither split a
// group text nor add a level to a room path.
bool gf_valid_online_user_id(std::string_view id)
{
    if (id.empty() || id.size() > 128)
        return false;
    for (char c : id)
        if (!id_character(c))
            return false;
    return true;
}

// A refused value comes back as an empty text, just like an accepted empty one. An accepted text
// is returned unchanged, with its spaces and any repeated ids.
std::string gf_checked_group_text(const vx::db::Value& value)
{
    if (!value.is_string() || value.as_string().size() > k_group_text_bytes_max)
        return {};
    const std::string& text = value.as_string();
    int ids = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        if (text[pos] == ' ') {
            ++pos;
            continue;
        }
        // The last id may end without a space; find then gives npos, which min turns into the
        // text's end.
        const std::size_t end = std::min(text.find(' ', pos), text.size());
        if (!gf_valid_online_user_id(std::string_view(text).substr(pos, end - pos)) || ++ids > k_group_ids_max)
            return {};
        pos = end;
    }
    return text;
}

bool gf_story_text_acceptable(const std::string& text)
{
    if (text.empty() || text.size() > k_story_bytes_max)
        return false;
    // One final zero is tolerated and not checked as a story byte. A text of that zero alone
    // leaves a body of 0 and is refused.
    const std::size_t body = text.back() == '\0' ? text.size() - 1 : text.size();
    for (std::size_t i = 0; i < body; ++i)
        if (!story_byte(static_cast<unsigned char>(text[i])))
            return false;
    return body >= 1;
}

// Unlike a story, an acknowledgement may not end in a zero; it holds 1 to 7 bytes from 1 to 127.
bool gf_acknowledgement_text_acceptable(const std::string& text)
{
    if (text.empty() || text.size() > 7)
        return false;
    for (char c : text)
        if (!story_byte(static_cast<unsigned char>(c)))
            return false;
    return true;
}
