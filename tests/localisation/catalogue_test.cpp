/*
 * Checks how the catalogue turns a text number into a string: lookup in the current table, a
 * fallback outside it, filling of placeholders such as "1$", and the choice of a table from a
 * language code. The tests share the object mLE, except one that builds its own catalogue. Tests
 * that change the current language use the fixture, which resets it before and after, so that no
 * choice leaks into the next test.
 */
#include "localisation/cle.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Puts the catalogue back to its state after construction: English, no code.
class Catalogue : public ::testing::Test {
protected:
    void SetUp() override { select("", 0); }
    void TearDown() override { select("", 0); }

    static void select(const std::string& code, int index)
    {
        mLE.m_CurrentLanguageCode = code;
        mLE.m_CurrentLanguageCode_index = index;
    }
};

} // namespace

TEST_F(Catalogue, OutOfRangeGivesTheFallbackAndNeverEnglish)
{
    struct Case {
        const char* code;
        int index;
        int text_nr;
        const char* text;
    };
    // The Spanish table ends at 332, so 333 gives the fallback although English has a text there.
    // With 27 tables, index 27 is the first past the end. The numbers 700 to 779 are a second
    // range of 80 texts: 779 holds an empty text, while 699 and 780 lie just outside.
    const Case cases[] = {
        {"en", 0, 333, "Language__00"},
        {"en", 0, 358, "Language__25"},
        {"en", 0, 359, "<en-0-359>"},
        {"es", 1, 333, "<es-1-333>"},
        {"es", 1, -1, "<es-1--1>"},
        {"", 0, 400, "<-0-400>"},
        {"xx", 27, 0, "<xx-27-0>"},
        {"xx", -1, 0, "<xx--1-0>"},
        {"en", 0, 203, "Human-1$"},
        {"en", 0, 699, "<en-0-699>"},
        {"en", 0, 779, ""},
        {"en", 0, 780, "<en-0-780>"},
    };
    for (const Case& c : cases) {
        select(c.code, c.index);
        EXPECT_EQ(mLE.getText(c.text_nr, false), c.text) << c.index << " " << c.text_nr;
        EXPECT_EQ(mLE.getText(c.text_nr, true, "A", "B"), c.text_nr == 203 ? "Human-A" : c.text)
            << c.index << " " << c.text_nr;
    }
}

TEST_F(Catalogue, FallbackOfAnOverlongCodeIsCutToItsBuffer)
{
    select(std::string(200, 'c'), 99);
    // The whole fallback would take 207 characters: "<", the 200 of the code and "-99-5>". Only 98
    // come back, so the index and the text number are lost.
    const std::string text = mLE.getText(5, false);
    EXPECT_EQ(text.size(), 98u);
    EXPECT_EQ(text.substr(0, 4), "<ccc");
}

TEST_F(Catalogue, LooksTextsUpInTheCurrentTableOnly)
{
    EXPECT_EQ(mLE.getText(20, false), "“Velonix”");
    EXPECT_EQ(mLE.getText(101, true, "Red", "!"), "Player “Red” is the winner! !");
    EXPECT_EQ(mLE.getText(153, true, "40", "30"), "40 × 30");
    select("es", 1);
    EXPECT_EQ(mLE.getText(0, false), "es");
    EXPECT_EQ(mLE.getText(53, false), mLE.m_Languages[0][53]);
    EXPECT_EQ(mLE.getText(332, true, "x"), " ");
}

TEST(DollarRuns, FillKeysByTheRunLengthRule)
{
    struct Case {
        const char* text;
        const char* a1;
        const char* a2;
        const char* filled;
    };
    // An odd run of n dollar signs fills the key and keeps (n-1)/2 signs; an even run keeps the
    // digit and n/2 signs. So "1$$$" gives "v$", and a text that wants a literal "1$" writes
    // "1$$".
    const Case cases[] = {
        {"Bot-1$", "12", "", "Bot-12"},
        {"Bot-1$", "", "", "Bot-"},
        {"1$$", "v", "", "1$"},
        {"1$$$", "v", "", "v$"},
        {"1$$$$", "v", "", "1$$"},
        {"1$$$$$", "v", "", "v$$"},
        {"1$", "2$", "z", "z"},        // the pass for 2$ sees what the pass for 1$ inserted
        {"1$ 1$", "1$", "", "1$ 1$"},  // a value holding its own key is not filled again
        {"2$1$", "a", "b", "ba"},
        {"$1$2$$", "a", "b", "$a2$"},
        {"1", "a", "", "1"},
        {"", "a", "", ""},
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        mLE.replace_all_dollar(text, "1$", c.a1, 0);
        mLE.replace_all_dollar(text, "2$", c.a2, 0);
        EXPECT_EQ(text, c.filled) << c.text;
    }
}

TEST(DollarRuns, StartAtOrBeyondTheTextOrMinusOne)
{
    std::string text = "1$ 1$";
    // Position 1 is past the first digit, so only the second key is filled. The "1$" left in front
    // then shows that neither -1 nor 99 searches from the start.
    mLE.replace_all_dollar(text, "1$", "v", 1);
    EXPECT_EQ(text, "1$ v");
    mLE.replace_all_dollar(text, "1$", "v", -1);
    EXPECT_EQ(text, "1$ v");
    mLE.replace_all_dollar(text, "1$", "v", 99);
    EXPECT_EQ(text, "1$ v");
}

TEST_F(Catalogue, FillsOneToNineThenZeroAndOnlyWhenAsked)
{
    // No table holds ten placeholders, so the passes are shown on a table of this test's own.
    CLE catalogue;
    catalogue.m_Languages[0][6] = "0$1$2$3$4$5$6$7$8$9$";
    EXPECT_EQ(catalogue.getText(6, false, "a", "b"), "0$1$2$3$4$5$6$7$8$9$");
    EXPECT_EQ(catalogue.getText(6, true, "a", "b", "c", "d", "e", "f", "g", "h", "i", "j"), "jabcdefghi");
    // "0$" is filled last, so a "0$" that an earlier value brought in is filled as well.
    EXPECT_EQ(catalogue.getText(6, true, "0$"), "");
    EXPECT_EQ(catalogue.getText(6, true, "0$", "", "", "", "", "", "", "", "", "k"), "kk");
}

TEST_F(Catalogue, SelectsTheFirstTableWithTheSameCodeByteForByte)
{
    struct Case {
        const char* code;
        int result;
        int index;
    };
    const Case cases[] = {
        {"pt", 0, 3}, {"pT", 0, 4}, {"PT", 1, 7}, {"", 1, 7},   {"zh", 0, 24},
        {"zhT", 0, 25}, {"jp", 0, 22}, {"ja", 1, 7}, {"vi", 0, 26}, {"en", 0, 0},
    };
    for (const Case& c : cases) {
        // No case selects table 7, so finding 7 afterwards shows that a failed lookup (result 1)
        // left the index alone.
        select(c.code, 7);
        EXPECT_EQ(mLE.m_set__m_CurrentLanguageCode_index(), c.result) << c.code;
        EXPECT_EQ(mLE.m_CurrentLanguageCode_index, c.index) << c.code;
        EXPECT_EQ(mLE.m_CurrentLanguageCode, c.code);
    }
}

TEST_F(Catalogue, InitTakesTheDeviceLanguageOrStaysEnglish)
{
    struct Case {
        const char* locale;
        int result;
        const char* code;
        int index;
    };
    const Case cases[] = {
        {"de_DE.UTF-8", 0, "de", 6},
        {"es_ES.UTF-8", 0, "es", 1},
        {"pt_PT.UTF-8", 0, "pt", 3}, // a Portuguese device reaches Brazilian Portuguese
        {"ja_JP.UTF-8", 1, "ja", 0}, // the Japanese table's code is "jp"
        {"C", 0, "en", 0},
    };
    const char* saved = std::getenv("LC_ALL");
    // Copied because setenv may change the storage behind getenv's pointer, which is later only
    // tested for null.
    const std::string saved_value = saved ? saved : "";
    for (const Case& c : cases) {
        setenv("LC_ALL", c.locale, 1);
        // Starting from French shows that init replaces both members: no table matches "ja", yet
        // the index becomes 0 and does not stay 5.
        select("fr", 5);
        EXPECT_EQ(mLE.init(), c.result) << c.locale;
        EXPECT_EQ(mLE.m_CurrentLanguageCode, c.code) << c.locale;
        EXPECT_EQ(mLE.m_CurrentLanguageCode_index, c.index) << c.locale;
    }
    if (saved)
        setenv("LC_ALL", saved_value.c_str(), 1);
    else
        unsetenv("LC_ALL");
}
