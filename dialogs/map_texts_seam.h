#pragma once
// What the edit box asks of the map texts store: whether a suggested name or comment may be
// added, and the adding itself. Both reach the store `g__ATW` unless a test installs its own.
#include <functional>
#include <string>

struct C_map_texts_seam
{
    std::function<bool()> m_allowed_to_add_the_text;
    std::function<void(const std::string&)> m_add_the_text;
};

C_map_texts_seam& gf_map_texts_seam();

bool gf_map_texts_allowed_to_add();
void gf_map_texts_add(const std::string& text);
// The store's code of English.
const std::string& gf_map_texts_english_code();
