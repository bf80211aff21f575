/*
 * Checks the small text functions against tables of input and expected output: cutting and
 * replacing parts of a string, normalising rows of numbers, formatting durations, reading numbers
 * from text, and the separators of a locale. Most expectations pin down edge cases such as
 * rounding halves to even, missing separators and values out of range. Two tests read a log or
 * build a caption in a program folder fixture. The locale tests change LC_ALL for the whole
 * process, so they must not run beside other code that reads it.
 */
#include "TestEnv.h"
#include "core/Globals.h"
#include "core/ModTools.h"
#include "core/VbRuntime.h"
#include "core/clsNewString.h"
#include "core/modFunktionen.h"
#include "core/modSubroutinen.h"

#include <cstdlib>
#include <regex>
#include <stdexcept>

namespace test_TextHelpers_cases {
namespace {

using modFunktionen::NormalizeTippText;

// RightStr looks for the last separator and LeftStr for the first. A missing separator gives an
// empty text, while a count beyond the end gives the whole text.
TEST(NewString, ReadsPartsBeforeAfterAndBetweenSeparators)
{
    clsNewString ns;
    EXPECT_EQ(ns.RightStr("C:\\A\\B.qxt", "\\"), "B.qxt");
    EXPECT_EQ(ns.RightStr("C:\\A\\B.qxt", ".", true), ".qxt");
    EXPECT_EQ(ns.RightStr("abc", ","), "");
    EXPECT_EQ(ns.RightStr("a  b   c", "  "), " c") << "the last double blank starts inside the three";
    EXPECT_EQ(ns.RightStr("Größe", 3), "öße") << "counts characters";
    EXPECT_EQ(ns.RightStr("ab", 5), "ab");

    EXPECT_EQ(ns.LeftStr("a,b,c", ","), "a");
    EXPECT_EQ(ns.LeftStr(",abc", ","), "");
    EXPECT_EQ(ns.LeftStr(",abc", ",", true), ",");
    EXPECT_EQ(ns.LeftStr("abXYcd", "XY", true), "abX") << "only the separator's first character";
    EXPECT_EQ(ns.LeftStr("abc", "-"), "");
    EXPECT_EQ(ns.LeftStr("äbc", 2), "äb");
    // 1.5 and 2.5 both become 2, so both calls return "ab"; rounding halves up would give "abc"
    // for the second.
    EXPECT_EQ(ns.LeftStr("abc", 1.5), "ab") << "positions round half to even";
    EXPECT_EQ(ns.LeftStr("abc", 2.5), "ab");
    // A number-shaped text is searched for, a number is a count
    EXPECT_EQ(ns.LeftStr("x7y", "7"), "x");
    EXPECT_EQ(ns.LeftStr("x7y", 7), "x7y");

    // Positions start at 1, so 3 is the "C". Position 0 and a position past the end give an empty
    // text, unlike a negative count for LeftStr, which throws.
    EXPECT_EQ(ns.MidStr("ABCDEFG", 3, 2), "CD");
    EXPECT_EQ(ns.MidStr("ABCDEFG", 9), "");
    EXPECT_EQ(ns.MidStr("ABCDEFG", 0), "");
    EXPECT_EQ(ns.MidStr("ABCDEFG", 5), "EFG");
    EXPECT_EQ(ns.MidStr("ABCDEFG", "C", "F"), "DE");
    EXPECT_EQ(ns.MidStr("ABCDEFG", "C", "F", true), "CDEF");
    // A missing end means up to the end of the text. That differs from an end separator that is
    // given but not found, which yields nothing.
    EXPECT_EQ(ns.MidStr("ABCDEFG", "C", std::nullopt, true), "CDEFG");
    EXPECT_EQ(ns.MidStr("ABCDEFG", "X", "F"), "");
    EXPECT_EQ(ns.MidStr("ABCDEFG", "C", "X"), "") << "an absent end separator gives nothing";

    EXPECT_THROW(ns.LeftStr("abc", -1), std::out_of_range);
}

TEST(NewString, AssignmentFormsChangeTheTextInPlace)
{
    clsNewString ns;
    struct Case { const char* text; int op; const char* want; };
    // Takes the text by value, because the setters change their first argument. The changed copy
    // is returned and the table stays as it is.
    auto run = [&](std::string t, int op) {
        switch (op) {
        case 0: ns.SetLeftStr(t, ".", false, "neu"); break;       // before the first "."
        case 1: ns.SetLeftStr(t, 2, false, "XY"); break;          // first two characters
        case 2: ns.SetRightStr(t, "\\", false, "B.ini"); break;   // after the last "\"
        case 3: ns.SetRightStr(t, ".", true, ".ini"); break;      // from the last "." on
        case 4: ns.SetRightStr(t, 3, false, "ini"); break;        // last three characters
        case 5: ns.SetMidStr(t, 3, 2, false, "xyz"); break;       // two characters from 3
        case 6: ns.SetMidStr(t, 3, std::nullopt, false, "!"); break;
        case 7: ns.SetMidStr(t, 6, 4, false, "Z"); break;         // runs past the end
        }
        return t;
    };
    // The replacement may be longer or shorter than the part it replaces: op 5 turns "CD" into
    // "xyz". Op 7 asks for four characters from position 6, but only "FG" is left, so just those
    // two go.
    const Case cases[] = {
        {"a.b.c", 0, "neu.b.c"},
        {"abc", 0, "abc"},                 // no separator: unchanged
        {"abcd", 1, "XYcd"},
        {"C:\\A\\B.qxt", 2, "C:\\A\\B.ini"},
        {"C:\\A\\B.qxt", 3, "C:\\A\\B.ini"},
        {"noslash", 2, "noslash"},
        {"B.qxt", 4, "B.ini"},
        {"ABCDEFG", 5, "ABxyzEFG"},
        {"ABCDEFG", 6, "AB!"},
        {"ABCDEFG", 7, "ABCDEZ"},
        {"AB", 5, "AB"},                   // nothing from position 3 on
    };
    for (const auto& c : cases)
        EXPECT_EQ(run(c.text, c.op), c.want) << c.text << " op " << c.op;
}

// The separator shapes only the result; the input is split at blanks whichever one is passed.
// Numbers come out with two digits, and each appears once.
TEST(TextHelpers, NormalizeTippTextKeepsNumbersOneToFiftyOnceAscending)
{
    struct Case { const char* text; const char* sep; const char* want; };
    // In the longest row, "8,5" ends at the comma and gives 8, 2.5 becomes 2, 3.5 becomes 4, 0.4
    // becomes 0 and is dropped, and 0.6 becomes 1. The range is checked after rounding, not
    // before.
    const Case cases[] = {
        {"  7 3  12 7 51 0  ", " ", "03 07 12"},
        {"7 3 12 7 51 0", ",", "03,07,12"},
        {"50 50 1", "-", "01-50"},
        {"51 0 -3", " ", ""},
        {"abc", " ", ""},
        {"", " ", ""},
        {"7x 8,5 2.5 3.5 0.4 0.6", " ", "01 02 04 07 08"}, // leading number, halves to even
        {"50.7 49", " ", "49"},                             // rounds to 51: dropped
        {"1\t2", " ", "12"},                                // tabs are skipped inside a number
    };
    for (const auto& c : cases)
        EXPECT_EQ(NormalizeTippText(c.text, c.sep), c.want) << "'" << c.text << "'";

    // The number forms follow the same rules as the text form: 0 and 51 are dropped, the second 7
    // is merged and the rest is sorted.
    const int row[] = {33, 7, 7, 0, 50, 51};
    EXPECT_EQ(NormalizeTippText(std::span<const int>(row)), "07 33 50");
    const uint8_t z[] = {45, 2, 19};
    EXPECT_EQ(NormalizeTippText(std::span<const uint8_t>(z), ","), "02,19,45");
    EXPECT_EQ(modFunktionen::TippZahlen("12 3 3"), (std::vector<uint8_t>{3, 12}));
}

// Hours are not wrapped at a day: 90000 seconds are 25 hours. FormatSekunden writes the hour
// without a leading zero, FormatDuration with at least two digits.
TEST(TextHelpers, DurationTexts)
{
    struct S { int32_t s; const char* want; };
    for (auto c : {S{3725, "1:02:05"}, S{0, "0:00:00"}, S{59, "0:00:59"}, S{90000, "25:00:00"}})
        EXPECT_EQ(modFunktionen::FormatSekunden(c.s), c.want) << c.s;
    struct D { double x; const char* want; };
    // Fractions are cut off, not rounded, so 59.9 stays at 59 seconds, and a negative duration
    // shows as zero.
    for (auto c : {D{59.9, "00:00:59"}, D{-0.5, "00:00:00"}, D{360000, "100:00:00"}, D{3725, "01:02:05"}})
        EXPECT_EQ(ModTools::FormatDuration(c.x), c.want) << c.x;

    using namespace std::chrono;
    // 3725 seconds are 1:02:05. The call without an end is compared on "01:02" only, which leaves
    // almost 55 seconds before the minute changes and a slow run would fail.
    auto start = system_clock::now() - seconds(3725);
    EXPECT_EQ(modSubroutinen::FormatLaufzeit(start, start + seconds(61)), "00:01:01");
    // An end before the start gives zero and no negative time.
    EXPECT_EQ(modSubroutinen::FormatLaufzeit(start + seconds(5), start), "00:00:00");
    EXPECT_EQ(modSubroutinen::FormatLaufzeit(start).substr(0, 5), "01:02") << "no end means now";
}

TEST(TextHelpers, ValReadsTheLeadingNumber)
{
    struct Case { const char* text; double want; };
    // Blanks are skipped even between digits, so " 12 34 " is 1234. A comma ends the number, and
    // an exponent sign without digits is ignored. &HFFFF is read as a signed 16-bit value and
    // gives -1.
    const Case cases[] = {
        {"", 0}, {"abc", 0}, {" 12 34 ", 1234}, {"-3.5x", -3.5}, {"1,5", 1}, {"1e3", 1000},
        {"&H10", 16}, {"&HFFFF", -1}, {"&O17", 15}, {".5", 0.5}, {"1e", 1},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(vb::Val(c.text), c.want) << "'" << c.text << "'";
    // whole-number settings: Val rounded as CLng
    struct Whole { const char* text; int32_t want; };
    // The value is rounded with halves to even, so "2.5" gives 2. 9e9 does not fit into 32 bits
    // and is held at the largest value, while 1e400, too large even for a double, gives 0.
    const Whole whole[] = {
        {"", 0}, {"1", 1}, {" 2", 2}, {"-1", -1}, {"+2", 2}, {"1abc", 1}, {"abc", 0}, {"12 3", 123},
        {"1.6", 2}, {"2.5", 2}, {"1e1", 10}, {"1e400", 0}, {"9e9", 2147483647},
    };
    for (const auto& c : whole)
        EXPECT_EQ(vb::ValLong(c.text), c.want) << "'" << c.text << "'";
    EXPECT_EQ(vb::CLng(2.5), 2);
    EXPECT_EQ(vb::CLng(3.5), 4);
    EXPECT_EQ(vb::CLng(-2.5), -2);
}

class TextHelpersFolder : public testenv::ProgramFolderTest {};

// The date is taken from the labelled line without the blanks in front of it. The later line with
// the same label but no date must not replace it.
TEST_F(TextHelpersFolder, InstallationDateComesFromThePreviousStartLog)
{
    std::string log = tmp("PROGRAMMSTART.LOG");
    testenv::WriteFile(log, "Start\r\nInstallations-Datum:" + std::string(41, ' ') + "03.01.2022 10:11:12\r\n"
                            "Installations-Datum:  anders\r\n");
    EXPECT_EQ(modFunktionen::GetInstallationsDatum(log), "03.01.2022 10:11:12");

    // If the log has no such line or does not exist, the result is still a full date and time.
    // Only its shape is checked.
    const std::regex stamp(R"(\d\d\.\d\d\.\d{4} \d\d:\d\d:\d\d)");
    testenv::WriteFile(log, "Start\r\nnichts\r\n");
    EXPECT_TRUE(std::regex_match(modFunktionen::GetInstallationsDatum(log), stamp));
    EXPECT_TRUE(std::regex_match(modFunktionen::GetInstallationsDatum(tmp("fehlt.log")), stamp));
}

TEST_F(TextHelpersFolder, CaptionCarriesNameVersionTextAndAddress)
{
    // The version in the caption comes from this global, so it is set before the call to make the
    // expected text fixed.
    gVersion = "22.1.0";
    EXPECT_EQ(modSubroutinen::BuildCaption("B.qxt"),
              "TIRVO2022 22.1.0 -      B.qxt" + std::string(40, ' ') + "WWW.TIRVO2022.DE");
}

TEST(TextHelpers, SeparatorsFallBackToGermanWithoutALocale)
{
    ::setenv("LC_ALL", "C", 1);
    // The C locale itself has a point as decimal sign and no thousands mark. The expected German
    // pair therefore shows that its values are not taken over.
    EXPECT_EQ(modFunktionen::GetDezimalTrennzeichen(), ",");
    EXPECT_EQ(modFunktionen::GetTausenderTrennzeichen(), ".");
    ::unsetenv("LC_ALL");
}

// The marks of the users' locales, one byte each: Swiss locales group with
// U+2019, which the columns and draws files take as the apostrophe.
TEST(TextHelpers, SeparatorsOfTheUsersLocales)
{
    struct Fall {
        const char* locale;
        const char* tausender;
        const char* dezimal;
    } faelle[] = {
        {"C.UTF-8", ".", ","},
        {"de_DE.UTF-8", ".", ","},
        {"de_AT.UTF-8", ".", ","},
        {"de_CH.UTF-8", "'", "."},
        {"fr_CH.UTF-8", "'", "."},
    };
    // getenv gives null for a variable that is not set, and the pointer is kept to tell that from
    // an empty one at the end. The text is copied because setenv may make the old pointer invalid.
    const char* vorher = std::getenv("LC_ALL");
    const std::string alt = vorher ? vorher : "";
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.locale);
        ::setenv("LC_ALL", f.locale, 1);
        // The marks have to be looked up on each call. If the first result were kept, the Swiss
        // rows would still get the point and comma of the rows before them.
        EXPECT_EQ(modFunktionen::GetTausenderTrennzeichen(), f.tausender);
        EXPECT_EQ(modFunktionen::GetDezimalTrennzeichen(), f.dezimal);
    }
    if (vorher)
        ::setenv("LC_ALL", alt.c_str(), 1);
    else
        ::unsetenv("LC_ALL");
}

} // namespace

} // namespace test_TextHelpers_cases
