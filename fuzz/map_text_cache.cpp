// A text cache file sits in the writable folder, where anything can be left: the loader takes
// any bytes, keeps only records that fit, and what it loaded saves and loads back unchanged.
#include "common/app_globals.h"
#include "fuzz_folder.h"
#include "library/map_texts.h"
#include "platform/engine/file_utils.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

bool same_texts(const C_map_texts& a, const C_map_texts& b)
{
    if (a.size() != b.size())
        return false;
    for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j) {
        if (i->first != j->first || i->second.size() != j->second.size())
            return false;
        for (auto x = i->second.begin(), y = j->second.begin(); x != i->second.end(); ++x, ++y)
            if (x->first != y->first || x->second.m_text != y->second.m_text || x->second.m_o != y->second.m_o ||
                x->second.m_e != y->second.m_e || x->second.m_w != y->second.m_w || x->second.m_display != y->second.m_display)
                return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = [] {
        g_s_WritablePath = fuzz::folder();
        return vx::create_folder(g_s_WritablePath + "stat/mtsdb");
    }();
    if (!ready || size > (1u << 20))
        return 0;
    const std::string file = g_s_WritablePath + g__ATW.f_cache_file_name(e_comments, 0);
    fuzz::write_input(file, data, size);
    C_map_texts& texts = g__ATW.f_texts(e_comments, 0);
    texts.clear();
    g__ATW.f_load_Server_text_stat(e_comments, 0);
    const C_map_texts loaded = texts;
    g__ATW.f_save_Server_text_stat(e_comments, 0);
    texts.clear();
    g__ATW.f_load_Server_text_stat(e_comments, 0);
    if (!same_texts(loaded, texts))
        std::abort();
    return 0;
}
