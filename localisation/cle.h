#pragma once
// The text catalogue: every text on the screen comes from here, by text number, in the current
// language.
#include <string>
#include <vector>

#include "localisation/language_tables.h"

class CLE {
public:
    CLE();

    // A copy of text text_nr of the current language. With substitute set and a non-empty text,
    // "1$" to "9$" are filled from a1 to a9 and then "0$" from a10; a run of k dollars after the
    // digit keeps k / 2 of them (odd k: after the value, even k: after the digit, unfilled).
    // An index or text_nr outside the tables gives "<code-index-text_nr>".
    std::string getText(int text_nr, bool substitute, std::string a1 = {}, std::string a2 = {},
                        std::string a3 = {}, std::string a4 = {}, std::string a5 = {},
                        std::string a6 = {}, std::string a7 = {}, std::string a8 = {},
                        std::string a9 = {}, std::string a10 = {}) const;

    // Fills key (a digit and "$") with value everywhere from start on, by the dollar-run rule
    // above; the search goes on after each inserted value. Nothing happens for a negative start.
    void replace_all_dollar(std::string& text, std::string key, std::string value, int start) const;

    // Makes current the first table whose code (entry 0) equals m_CurrentLanguageCode byte for
    // byte. Returns 0 when one matched, 1 (index unchanged) when none did.
    int m_set__m_CurrentLanguageCode_index();

    // Takes the device's language code, sets the index to English and selects that code's table;
    // the result is that of m_set__m_CurrentLanguageCode_index.
    int init();

    // The tables as built; read once, to fill m_Languages.
    CLE_en m_en;
    CLE_es m_es;
    CLE_de m_de;
    CLE_bp m_bp;
    CLE_no m_no;
    CLE_fa m_fa;
    CLE_he m_he;
    CLE_pl m_pl;
    CLE_ru m_ru;
    CLE_uk m_uk;
    CLE_la m_la;
    CLE_nl m_nl;
    CLE_sk m_sk;
    CLE_tl m_tl;
    CLE_tr m_tr;
    CLE_vi m_vi;
    CLE_da m_da;
    CLE_id m_id;
    CLE_it m_it;
    CLE_pt m_pt;
    CLE_fr m_fr;
    CLE_ar m_ar;
    CLE_zhS m_zhS;
    CLE_zhT m_zhT;
    CLE_ko m_ko;
    CLE_jp m_jp;
    CLE_th m_th;

    // The tables in language-index order: 0 English, 1 Castilian, 2 Latin-American Spanish, ...
    // Every lookup and every reader outside the catalogue goes through this list.
    std::vector<std::vector<std::string>> m_Languages;

    // The game's own texts of each table, in the same order; entry k is text kFirstOwnText + k.
    std::vector<std::vector<std::string>> m_own_Languages;

    // Entry 0 of the current table ("en", "pT", "zhT", ...); empty until a language is chosen.
    std::string m_CurrentLanguageCode;

    // The index into m_Languages that getText reads.
    int m_CurrentLanguageCode_index;
};

// The one catalogue. Its constructor touches no other global; init() runs at start-up.
extern CLE mLE;
