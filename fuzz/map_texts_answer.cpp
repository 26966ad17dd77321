// A texts answer comes from other users: whatever tree it holds, only well-formed texts of
// library maps are stored, and every removal it leads to names a node under the texts root of
// the requested language. The input is the language node as JSON text.
#include "common/app_globals.h"
#include "fuzz_folder.h"
#include "library/map_info.h"
#include "library/map_texts.h"
#include "library/stat_instances.h"
#include "library/stat_s_w.h"
#include "platform/backend/db_tree_file.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = [] {
        g_s_WritablePath = fuzz::folder();
        g__ASW.m_table_in_use = 1;
        for (const char* key : {"-Nmap1", "-Nmap2", "Acampgn"})
            g__ASW.m_maps[1][key];
        for (C_Stat__str_set& set : g__texts_comments___seen_set)
            set.m_bl_not_loaded = 0;
        return true;
    }();
    (void)ready;
    const auto tree = vx::db::parse_tree_json(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!tree)
        return 0;
    std::vector<std::string> removals;
    g__ATW.f_take_texts_answer(0, "en", *tree, removals);
    for (const std::string& path : removals)
        if (path.compare(0, 12, "txt_v_01/en/") != 0 || path.find("..") != std::string::npos)
            __builtin_trap();
    for (int kind = 0; kind < 2; ++kind)
        for (const auto& [map_key, texts] : g__ATW.f_texts(kind, 0)) {
            if (g__ASW.m_maps[1].count(map_key) == 0)
                __builtin_trap();
            for (const auto& [push_key, text] : texts)
                if (!gf_is_library_key(push_key) || text.m_o < 1 || text.m_w < 1 || text.m_text.empty() ||
                    !gf_is_valid_utf8(text.m_text))
                    __builtin_trap();
        }
    return 0;
}
