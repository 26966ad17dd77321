#pragma once
// The load/save record of game files. Only the fields the game core uses so far.
#include <cstdint>
#include <map>

class C_load_save_wrapper
{
public:
    // Province id -> money read from the last loaded file.
    std::map<uint16_t, int> m_trans_provinces_money;
};

extern C_load_save_wrapper g__LS;
