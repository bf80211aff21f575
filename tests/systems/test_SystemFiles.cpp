/*
 * Checks how system files are found, read and refused. Auflisten picks files by the count of
 * system numbers in their name and by the folder for the count of bank numbers, LeseZeile turns
 * one line into five positions or a reason, and LeseSystem accepts a file as a whole or not at
 * all. BeschaedigtText then turns a refused result into the message for the user.
 */
#include "SystemsFixture.h"

#include "systems/SystemDateien.h"

namespace test_SystemFiles_cases {
namespace {

using namespace SystemDateien;
using testenv::WriteFile;

class SystemFilesTest : public testenv::SystemsTest {};

TEST_F(SystemFilesTest, ListsFittingFilesOfTheBankFolderSortedByName)
{
    // Three names fit 12 system numbers, whatever the case of their extension. The others differ
    // in one point each: a count of 120 or 11, a dash in place of the underscore, or the extension
    // DAT.
    for (const char* name : {"12_3'4_2345.txt", "12_3'4_20.Txt", "12_20.TXT", "120_3'3_5.TXT", "12-3'3_5.TXT",
                             "11_1'1_5.TXT", "12_1'1_4.DAT"})
        WriteFile(home() + "/Systeme/Garantie/Bank0/" + name, "01,02,03,04,05\r\n");
    WriteFile(home() + "/Systeme/Eigene/Bank0/12_1'1_7.TXT", "");
    WriteFile(home() + "/Systeme/Eigene/Bank1/12_1'1_9.TXT", "");

    const auto rows = Auflisten(12, 0);
    // The three files of Garantie come first, in the order of their names, then the one of Eigene:
    // 12_1'1_7 stands last although its name would sort before the others.
    ASSERT_EQ(rows.size(), 4u);
    const std::string g = home() + "/Systeme/Garantie/Bank0/";
    struct Expect {
        std::string name, garantie, anzahl, pfad;
    };
    // A name of two parts has no guarantee. The row count gets a dot for the thousands (2345
    // becomes 2.345), and an extension in mixed case stays part of the text.
    const Expect want[] = {
        {"12_20.TXT", "", "20", g + "12_20.TXT"},
        {"12_3'4_20.Txt", "3aus4", "20.Txt", g + "12_3'4_20.Txt"},
        {"12_3'4_2345.txt", "3aus4", "2.345", g + "12_3'4_2345.txt"},
        {"12_1'1_7.TXT", "1aus1", "7", home() + "/Systeme/Eigene/Bank0/12_1'1_7.TXT"},
    };
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(want[i].name);
        EXPECT_EQ(rows[i].name, want[i].name);
        EXPECT_EQ(rows[i].garantie, want[i].garantie);
        EXPECT_EQ(rows[i].anzahl, want[i].anzahl);
        EXPECT_EQ(rows[i].pfad, want[i].pfad);
    }
    // the bank folder follows the count of bank numbers
    ASSERT_EQ(Auflisten(12, 1).size(), 1u);
    EXPECT_EQ(Auflisten(12, 1)[0].name, "12_1'1_9.TXT");
    EXPECT_TRUE(Auflisten(12, 3).empty());
}

TEST_F(SystemFilesTest, LinesAreReadOrRefusedWithTheirReason)
{
    struct Case {
        const char* line;
        int zahlen;
        // Valid positions start at 1, so a 0 in the first place can serve as the mark for a
        // refusal; an empty initialiser sets the whole array to 0.
        std::array<int, 5> pos; // all 0: refused
    };
    // A comma with a blank, or two blanks, still count as one separator. Positions keep the order
    // of the line. The upper bound is the smaller of the chosen count and 50, so 51 is refused
    // even with 60.
    const Case cases[] = {
        {"01, 02 03,04  05", 6, {1, 2, 3, 4, 5}},
        {"05,04,03,02,01", 6, {5, 4, 3, 2, 1}},
        {"01,02,03,04,05,06", 6, {1, 2, 3, 4, 5}}, // a sixth position is ignored
        {"  07,02,03,04,05  ", 7, {7, 2, 3, 4, 5}},
        {"01,02,03,04", 6, {}},                    // fewer than five
        {"01,,02,03,04", 6, {}},                   // an empty part
        {"01   02 03 04 05", 6, {}},               // three blanks leave an empty part
        {"01,02,02,03,04", 6, {}},                 // a repeat
        {"00,01,02,03,04", 6, {}},                 // 0
        {"01,02,03,04,07", 6, {}},                 // beyond the chosen numbers
        {"01,02,03,04,51", 60, {}},                // above 50
        {"01,02,03,x4,05", 6, {}},                 // not a number
        {"01,02,03,04,2e15", 50, {}},              // too big for an int
        {"01,02,03,04,-1e300", 50, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const Zeile z = LeseZeile(c.line, c.zahlen);
        if (c.pos[0] == 0) {
            EXPECT_FALSE(z.ok());
        } else {
            ASSERT_TRUE(z.ok()) << z.fehler;
            EXPECT_EQ(z.pos, c.pos);
        }
    }
}

TEST_F(SystemFilesTest, AFileIsCheckedWholeAndNeedsALineBreak)
{
    const std::string p = home() + "/s.txt";
    // the last line may lack its break; blank lines are passed over
    WriteFile(p, "01,02,03,04,05\r\n\r\n02,03,04,05,06");
    System s = LeseSystem(p, 6);
    ASSERT_TRUE(s.ok);
    ASSERT_EQ(s.zeilen.size(), 2u);
    // zeilen counts from 0 and holds no entry for the blank line, so the third line of the file is
    // entry 1.
    EXPECT_EQ(s.zeilen[1], (std::array<int, 5>{2, 3, 4, 5, 6}));

    WriteFile(p, "01,02,03,04,05");
    s = LeseSystem(p, 6);
    EXPECT_FALSE(s.ok);
    EXPECT_EQ(s.fehlerZeile, 0);
    EXPECT_FALSE(LeseSystem(home() + "/missing.txt", 6).ok);

    WriteFile(p, "01,02,03,04,05\r\n01,02,03,04,06\r\n01,02,03,04\r\n");
    s = LeseSystem(p, 6);
    EXPECT_FALSE(s.ok);
    EXPECT_EQ(s.fehlerZeile, 3);
    // The first two lines were valid, yet none is handed out, so a caller cannot work with part of
    // a system.
    EXPECT_TRUE(s.zeilen.empty());
    EXPECT_EQ(BeschaedigtText(p, s), "Folgende Systemdatei ist beschädigt:\r\n" + p +
                                         "\r\nZeile 3: weniger als 5 Positionen\r\n\r\nBitte ersetzen Sie diese "
                                         "Systemdatei.");
}

} // namespace

} // namespace test_SystemFiles_cases
