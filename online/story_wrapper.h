#pragma once
// The online message layer. Only the fields the game core uses so far.
#include <cstdint>
#include <map>

class C_story_wrapper
{
public:
    // Province id -> money, taken over by the next province rebuild and emptied by every rebuild.
    std::map<uint16_t, int32_t> m_received_province_money;
};

extern C_story_wrapper g__SW;
