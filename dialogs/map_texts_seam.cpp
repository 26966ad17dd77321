#include "dialogs/map_texts_seam.h"

C_map_texts_seam& gf_map_texts_seam()
{
    static C_map_texts_seam seam;
    return seam;
}

bool gf_map_texts_allowed_to_add()
{
    const C_map_texts_seam& seam = gf_map_texts_seam();
    return seam.m_allowed_to_add_the_text && seam.m_allowed_to_add_the_text();
}

void gf_map_texts_add(const std::string& text)
{
    const C_map_texts_seam& seam = gf_map_texts_seam();
    if (seam.m_add_the_text)
        seam.m_add_the_text(text);
}
