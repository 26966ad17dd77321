// Game data from a peer: map stories, moves texts and money entries. Whatever the bytes,
// nothing crashes, and a map that is taken has layers of its stated size.
#include "online/game_data_codec.h"
#include "online/map_story.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    C_map_story map;
    if (gf_read_map_story(text, {2, 0, 0}, map) &&
        map.m_owners.size() != std::size_t(map.m_fields[0]) * std::size_t(map.m_fields[1]))
        std::abort();
    std::vector<CCell_changes_Move_Wave> moves;
    if (gf_read_moves_story_text(text, 64, moves) && moves.size() > 64)
        std::abort();
    if (size >= k_money_entry_chars) {
        uint16_t id = 0;
        int32_t money = 0;
        gf_read_money_entry(text.data(), id, money);
    }
    return 0;
}
