/*
 * Forwards map text requests to callbacks in one shared seam object, or to the store.
 */
#include "dialogs/map_texts_seam.h"

#include "library/map_texts.h"

C_map_texts_seam& gf_map_texts_seam()
{
    static C_map_texts_seam seam;
    return seam;
}

bool gf_map_texts_allowed_to_add()
{
    // Each callback is tested on its own, so installing one leaves the other call going to the
    // store.
    const C_map_texts_seam& seam = gf_map_texts_seam();
    return seam.m_allowed_to_add_the_text ? seam.m_allowed_to_add_the_text() : g__ATW.f_allowed_to_add_the_text();
}

void gf_map_texts_add(const std::string& text)
{
    const C_map_texts_seam& seam = gf_map_texts_seam();
    if (seam.m_add_the_text)
        seam.m_add_the_text(text);
    else
        g__ATW.f_on_Server__add_the_text(text);
}

const std::string& gf_map_texts_english_code()
{
    return g__ATW.m_lang_code[0];
}
