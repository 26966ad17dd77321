/*
 * Looks up the game's texts by number in the current language. The constructor copies each
 * language's two lists into two parallel lists, so one language index serves both. init picks that
 * index from the device's language code; getText then uses it to find a text and has
 * replace_all_dollar fill in the values, one placeholder per pass.
 */
#include "localisation/cle.h"

#include <cstdio>

#include "platform/engine/device_language.h"

CLE mLE;

// The single tables are declared before the lists in the class, so they are filled by the time
// they are copied here. Both lists must keep the same order, since the position is the language
// index.
CLE::CLE()
    : m_Languages{m_en.m_texts, m_es.m_texts, m_la.m_texts, m_bp.m_texts,  m_pt.m_texts,  m_fr.m_texts,
                  m_de.m_texts, m_it.m_texts, m_da.m_texts, m_nl.m_texts,  m_no.m_texts,  m_pl.m_texts,
                  m_ru.m_texts, m_uk.m_texts, m_sk.m_texts, m_id.m_texts,  m_tl.m_texts,  m_tr.m_texts,
                  m_ar.m_texts, m_fa.m_texts, m_he.m_texts, m_ko.m_texts,  m_jp.m_texts,  m_th.m_texts,
                  m_zhS.m_texts, m_zhT.m_texts, m_vi.m_texts},
      m_own_Languages{m_en.m_own_texts, m_es.m_own_texts, m_la.m_own_texts, m_bp.m_own_texts,
                      m_pt.m_own_texts, m_fr.m_own_texts, m_de.m_own_texts, m_it.m_own_texts,
                      m_da.m_own_texts, m_nl.m_own_texts, m_no.m_own_texts, m_pl.m_own_texts,
                      m_ru.m_own_texts, m_uk.m_own_texts, m_sk.m_own_texts, m_id.m_own_texts,
                      m_tl.m_own_texts, m_tr.m_own_texts, m_ar.m_own_texts, m_fa.m_own_texts,
                      m_he.m_own_texts, m_ko.m_own_texts, m_jp.m_own_texts, m_th.m_own_texts,
                      m_zhS.m_own_texts, m_zhT.m_own_texts, m_vi.m_own_texts},
      m_CurrentLanguageCode(),
      m_CurrentLanguageCode_index(0)
{
}

std::string CLE::getText(int text_nr, bool substitute, std::string a1, std::string a2, std::string a3,
                         std::string a4, std::string a5, std::string a6, std::string a7, std::string a8,
                         std::string a9, std::string a10) const
{
    const int index = m_CurrentLanguageCode_index;
    const bool own = text_nr >= kFirstOwnText;
    const std::vector<std::vector<std::string>>& tables = own ? m_own_Languages : m_Languages;
    // Own texts count from 0 again: 705 is entry 5. Numbers between a table's end and 700, such as
    // 400, fail the range check.
    const int entry = own ? text_nr - kFirstOwnText : text_nr;
    // Read as unsigned, a negative number is out of range too.
    if (static_cast<unsigned>(index) >= tables.size() ||
        static_cast<unsigned>(entry) >= tables[index].size()) {
        char fallback[99];
        std::snprintf(fallback, sizeof fallback, "<%s-%d-%d>", m_CurrentLanguageCode.c_str(), index, text_nr);
        return fallback;
    }
    std::string text = tables[index][entry];
    if (!substitute || text.empty())
        return text;
    const std::string* values[10] = {&a1, &a2, &a3, &a4, &a5, &a6, &a7, &a8, &a9, &a10};
    static const char* const keys[10] = {"1$", "2$", "3$", "4$", "5$", "6$", "7$", "8$", "9$", "0$"};
    // Later passes search inserted values too: a "2$" within a1 is filled from a2, but a "1$"
    // within a2 stays.
    for (int pass = 0; pass < 10; ++pass)
        replace_all_dollar(text, keys[pass], *values[pass], 0);
    return text;
}

void CLE::replace_all_dollar(std::string& text, std::string key, std::string value, int start) const
{
    if (start < 0)
        return;
    std::size_t at = static_cast<std::size_t>(start);
    while (at <= text.size()) {
        at = text.find(key, at);
        if (at == std::string::npos)
            return;
        // The dollars that follow the digit, the key's own included.
        const std::size_t dollars_from = at + 1;
        std::size_t dollars = 0;
        while (dollars_from + dollars < text.size() && text[dollars_from + dollars] == '$')
            ++dollars;
        std::size_t next = dollars_from;
        // With value "X", "1$$$" has three dollars: "1$" becomes "X" and one of the two left is
        // erased, giving "X$". "1$$" has two and becomes "1$".
        if (dollars % 2 == 1) {
            text.replace(at, key.size(), value);
            next = at + value.size();
        }
        text.erase(next, dollars / 2);
        // Going on behind the digit or the value keeps a "1$" just left there from being filled in
        // this pass.
        at = next;
    }
}

int CLE::m_set__m_CurrentLanguageCode_index()
{
    for (std::size_t i = 0; i < m_Languages.size(); ++i) {
        const std::vector<std::string>& table = m_Languages[i];
        if (!table.empty() && table[0] == m_CurrentLanguageCode) {
            m_CurrentLanguageCode_index = static_cast<int>(i);
            return 0;
        }
    }
    return 1;
}

int CLE::init()
{
    m_CurrentLanguageCode = vx::device_language_code();
    // A failed search leaves the index alone, so a device code that no table has ends up with
    // English texts.
    m_CurrentLanguageCode_index = 0;
    return m_set__m_CurrentLanguageCode_index();
}
