/*
 * Checks the language tables themselves, as data: their number, order and sizes, the entries that
 * are fixed in every table, and the agreement of each translation with English. Table 0 is English
 * and serves as the reference; the other tables are compared with it entry by entry, by emptiness,
 * by placeholder counts and by leftover English words. The second set of tables, m_own_Languages,
 * uses the same language index and gets the same emptiness and placeholder checks.
 */
#include "localisation/cle.h"

#include <gtest/gtest.h>

#include <cctype>
#include <set>

namespace {

const std::vector<std::vector<std::string>>& tables()
{
    return mLE.m_Languages;
}

// Counts matches that do not overlap, going on behind each match. The searched string must not be
// empty, or the position would stay the same and the loop would not end.
int occurrences(const std::string& text, const std::string& what)
{
    int count = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size()))
        ++count;
    return count;
}

// The ASCII words of a text ("Bot-1$" has the word "Bot").
std::set<std::string> ascii_words(const std::string& text)
{
    std::set<std::string> words;
    std::string word;
    // The added space ends the last word, which would otherwise not reach the set when the text
    // ends in a letter.
    for (const char c : text + ' ') {
        // The cast is needed because bytes of UTF-8 letters can be negative as char, and isalpha
        // is undefined for such values.
        if (std::isalpha(static_cast<unsigned char>(c))) {
            word += c;
        } else if (!word.empty()) {
            words.insert(word);
            word.clear();
        }
    }
    return words;
}

// Words that several languages write exactly as English does.
bool is_shared_word(const std::string& word)
{
    static const std::set<std::string> shared = {"Velonix", "OK", "Bot", "normal", "magenta", "cyan", "olive", "expert"};
    return shared.count(word) > 0;
}

} // namespace

TEST(LanguageTables, CodesAndOwnNamesInLanguageIndexOrder)
{
    const char* const expected[27][2] = {
        {"en", "English"},     {"es", "Castellano"},    {"la", "Español Latam"}, {"pt", "Português Brasileiro"},
        {"pT", "Português Europeu"}, {"fr", "Français"}, {"de", "Deutsch"},      {"it", "Italiano"},
        {"da", "Dansk"},       {"nl", "Nederlands"},    {"no", "Norsk"},         {"pl", "Polski"},
        {"ru", "Русский"},     {"uk", "Українська"},    {"sk", "Slovenčina"},    {"id", "Bahasa Indonesia"},
        {"tl", "Tagalog"},     {"tr", "Türkçe"},        {"ar", "العربية"},       {"fa", "فارسی"},
        {"he", "עברית"},       {"ko", "한국어"},         {"jp", "日本語"},         {"th", "ไทย"},
        {"zh", "简体中文"},     {"zhT", "繁體中文"},      {"vi", "Tiếng Việt"},
    };
    ASSERT_EQ(tables().size(), 27u);
    std::set<std::string> codes;
    std::set<std::string> names;
    for (std::size_t i = 0; i < tables().size(); ++i) {
        // English has 26 entries more than the others, 333 to 358. The assertion stops the test
        // before a table that is too short is indexed.
        ASSERT_EQ(tables()[i].size(), i == 0 ? 359u : 333u) << i;
        EXPECT_EQ(tables()[i][0], expected[i][0]) << i;
        EXPECT_EQ(tables()[i][1], expected[i][1]) << i;
        codes.insert(tables()[i][0]);
        names.insert(tables()[i][1]);
    }
    // A set drops duplicates, so 27 entries mean that all codes differ. The lookup by code takes
    // the first match, so a repeated code would leave the later table out of reach. Case counts:
    // "pt" and "pT" are two codes.
    EXPECT_EQ(codes.size(), 27u);
    EXPECT_EQ(names.size(), 27u);
}

TEST(LanguageTables, FixedEntriesHoldInEveryTable)
{
    const std::string& language_word_in_six_scripts = tables()[0][53];
    EXPECT_EQ(language_word_in_six_scripts, "Language    语言    भाषा  \\  Idioma    لغة    Язык");
    for (std::size_t i = 0; i < tables().size(); ++i) {
        const std::vector<std::string>& table = tables()[i];
        ASSERT_GE(table.size(), 333u) << i;
        for (const int empty : {6, 19, 248, 271})
            EXPECT_EQ(table[empty], "") << i << " " << empty;
        EXPECT_EQ(table[53], language_word_in_six_scripts) << i;
        EXPECT_EQ(table[332], " ") << i;
    }
}

TEST(LanguageTables, EnglishOnlyEntriesNameTheMenuButtons)
{
    for (int n = 333; n <= 358; ++n) {
        const int button = n - 333;
        // Two digits with a leading zero: entry 338 is button 5 and reads "Language__05", entry
        // 358 is button 25.
        const std::string expected = std::string("Language__") + char('0' + button / 10) + char('0' + button % 10);
        EXPECT_EQ(tables()[0][n], expected) << n;
    }
}

TEST(LanguageTables, EnglishSamplesAreStoredAsWritten)
{
    const std::vector<std::string>& en = tables()[0];
    EXPECT_EQ(en[20], "“Velonix”");
    EXPECT_EQ(en[26], "Play\\ Campaign");
    EXPECT_EQ(en[101], "Player “1$” is the winner! 2$");
    EXPECT_EQ(en[203], "Human-1$");
    EXPECT_EQ(en[204], "Bot-1$");
    EXPECT_EQ(en[219], "Show unapproved texts (map names and comments), \nI am over 21 years old (moderator mode)");
    EXPECT_EQ(en[310], "Show maps with an area: (1$ × 2$   -   3$ × 4$]");
    EXPECT_EQ(en[314], "Error loading file  \n“1$”\n\n2$");
    EXPECT_NE(en[3].find("SIL Open Font License"), std::string::npos);
    EXPECT_EQ(en[4], "");
    EXPECT_EQ(en[21], "");
}

TEST(LanguageTables, EveryTranslatedEntryIsFilledWithTheEnglishPlaceholdersAndLineBreaks)
{
    static const char* const marks[] = {"1$", "2$", "3$", "4$", "5$", "6$", "7$", "8$", "9$", "0$", "\n"};
    const std::vector<std::string>& en = tables()[0];
    // Starts at table 1, as English is the reference, and at entry 2, as entries 0 and 1 are the
    // code and the language's own name. Counts are compared, not positions, so a translation may
    // put "2$" before "1$".
    for (std::size_t i = 1; i < tables().size(); ++i)
        for (std::size_t n = 2; n < tables()[i].size(); ++n) {
            const std::string& text = tables()[i][n];
            // Entry 4, the English line of a translator's credit, stays empty; entry 3 holds
            // the credits in the table's language.
            if (n == 4) {
                EXPECT_EQ(text, "") << "translator credits stay empty in " << tables()[i][0];
                continue;
            }
            // Needed beside the counts: an empty translation of an English text without marks
            // would have the right count of zero for each of them.
            EXPECT_EQ(text.empty(), en[n].empty()) << "table " << tables()[i][0] << " entry " << n;
            for (const char* mark : marks)
                EXPECT_EQ(occurrences(text, mark), occurrences(en[n], mark))
                    << "table " << tables()[i][0] << " entry " << n << " mark " << mark;
        }
}

TEST(LanguageTables, NoTranslatedEntryIsLeftInEnglish)
{
    const std::vector<std::string>& en = tables()[0];
    for (std::size_t i = 1; i < tables().size(); ++i)
        for (std::size_t n = 5; n < 332; ++n) {
            // Only entries equal to English as a whole are looked at further. "Bot-1$" may stay,
            // since its one word is shared, while an unchanged "Human-1$" would fail on "Human". A
            // text without ASCII letters, such as "1$ × 2$", yields no words and passes.
            if (n == 53 || en[n].empty() || tables()[i][n] != en[n])
                continue;
            for (const std::string& word : ascii_words(en[n]))
                EXPECT_TRUE(is_shared_word(word))
                    << "table " << tables()[i][0] << " entry " << n << " is still English: " << en[n];
        }
}

TEST(LanguageTables, TitleIsTheNameInTypographicQuotes)
{
    for (const auto& table : tables()) {
        // Languages differ in the shape of their quotation marks, so no particular mark is
        // required: the name must be there, the plain ASCII quote must not, and the text must be
        // longer than the bare name.
        EXPECT_NE(table[20].find("Velonix"), std::string::npos) << table[0];
        EXPECT_EQ(table[20].find('"'), std::string::npos) << table[0];
        EXPECT_GT(table[20].size(), std::string("Velonix").size()) << table[0];
    }
}

TEST(LanguageTables, EveryOwnTextIsTranslatedWithTheEnglishPlaceholdersAndLineBreaks)
{
    static const char* const marks[] = {"1$", "2$", "3$", "4$", "5$", "6$", "7$", "8$", "9$", "0$", "\n"};
    const std::vector<std::vector<std::string>>& own = mLE.m_own_Languages;
    ASSERT_EQ(own.size(), 27u);
    for (std::size_t i = 0; i < own.size(); ++i) {
        ASSERT_EQ(own[i].size(), 80u) << i;
        for (std::size_t k = 0; k < own[i].size(); ++k) {
            const std::string& text = own[i][k];
            // The number by which getText reaches the entry, used here for the messages: k = 79
            // gives 779, the last one.
            const int text_nr = kFirstOwnText + static_cast<int>(k);
            EXPECT_EQ(text.empty(), own[0][k].empty()) << "table " << tables()[i][0] << " entry " << text_nr;
            for (const char* mark : marks)
                EXPECT_EQ(occurrences(text, mark), occurrences(own[0][k], mark))
                    << "table " << tables()[i][0] << " entry " << text_nr << " mark " << mark;
        }
    }
}
