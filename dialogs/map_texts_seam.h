#pragma once
// What the edit box asks of the map texts store: whether a suggested name or comment may be
// added, the adding itself, and the store's code for English. Until the store is wired here,
// adding is not allowed and English is "en"; tests install their own answers.
#include <functional>
#include <string>

struct C_map_texts_seam
{
    std::function<bool()> m_allowed_to_add_the_text;
    std::function<void(const std::string&)> m_add_the_text;
    std::string m_english_code = "en";
};

// The seam in use; the default store refuses.
C_map_texts_seam& gf_map_texts_seam();

bool gf_map_texts_allowed_to_add();
void gf_map_texts_add(const std::string& text);
