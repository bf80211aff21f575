// The record files of a draws text are known by what they were made from:
// a changed text, record file or sorted copy is rebuilt from the text read in
// its own notation, an unchanged one is not written, and a text that cannot
// be taken changes nothing.
#include "RealDraws.h"
#include "TestEnv.h"

#include "core/Globals.h"
#include "core/Quellkennung.h"
#include "draws/DrawHistory.h"
#include "draws/modACCOUNT.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
namespace test_DrawRecordSource_cases {
using testenv::ReadFile;
using testenv::WriteFile;

namespace {

// Stands for the identity of a file on disk, so a test can tell a rewritten file from an untouched
// one even when the bytes come out equal. It works as long as a write puts a new file in the old
// one's place; a file that cannot be looked up counts as 0.
ino_t inode(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

class DrawRecordSourceTest : public testenv::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        fs::create_directories(home() + "/DAT");
        text = home() + "/QXZQ2.TXT";
        record = home() + "/DAT/QX5_50_2_12.dat";
        sorted = home() + "/DAT/QX5_50_2_12S.dat";
        side = home() + "/DAT/QX5_50_2_12.quelle";
        gAnzStars = 12;
        german();
        draws = testenv::WithMadeUpQuotas(testenv::RealDraws());
        // Amounts from a million up need group marks and a decimal mark in the text: 2125001.39
        // stands there as 2.125.001,39 in the German notation. A text read under the wrong marks
        // would therefore not give the expected records. Indexes 99 and 100 need at least 101
        // draws.
        draws[99].Gewinner[4] = 629850;
        draws[99].Quote[1] = 2125001.39;
        draws[100].Quote[0] = 10000000.0;
    }
    void german()
    {
        gTausenderTrenner = ".";
        gDezimalTrenner = ",";
    }
    void swiss()
    {
        gTausenderTrenner = "'";
        gDezimalTrenner = ".";
    }
    draws::Ergebnis abgleichen() { return draws::SaetzeAbgleichen(lotterie::Lotterie::Eurojackpot, text, record); }

    std::vector<ZiehungSatz> draws;
    std::string text, record, sorted, side;
};

// From a current state, each change is noticed by content alone; only the
// files that come out otherwise are written.
TEST_F(DrawRecordSourceTest, EachChangeIsRebuiltAndNothingElseWritten)
{
    const std::vector<ZiehungSatz> first100(draws.begin(), draws.end() - 1);
    const std::string text101 = testenv::GermanDrawsText(draws, 12);
    struct Case {
        const char* what;
        std::function<void()> change;
        const std::vector<ZiehungSatz>& want;
        bool recordWritten, sortedWritten;
    };
    // The cases run in this order on the same files, and each starts from the current state the
    // one before left: the second cuts the text to 100 draws, the third brings the 101 back. A
    // case put in between must leave text and records so that the next still makes sense.
    const Case cases[] = {
        {"nothing changed", [] {}, draws, false, false},
        {"text cut to 100 draws", [&] { WriteFile(text, testenv::GermanDrawsText(first100, 12)); }, first100, true, true},
        {"the 101 draws back", [&] { WriteFile(text, text101); }, draws, true, true},
        {"record file of another history", [&] { WriteFile(record, testenv::RecordBytes(first100)); }, draws, true,
         false},
        {"one byte of a quota in the record file", [&] {
             std::string b = ReadFile(record);
             // A record takes 181 bytes, so this is byte 100 of the record at index 50, offset
             // 9150. The exclusive or with 1 changes the byte whatever its value; the file keeps
             // its length, so size alone would not show the change.
             b[181 * 50 + 100] ^= 1;
             WriteFile(record, b);
         }, draws, true, false},
        {"sorted copy cut", [&] { WriteFile(sorted, ReadFile(sorted).substr(181)); }, draws, false, true},
        {"side record gone", [&] { fs::remove(side); }, draws, false, false},
        {"side record of another text", [&] {
             auto k = *quellkennung::Lies(record);
             k.quelleSumme ^= 1;
             quellkennung::Schreibe(record, k);
         }, draws, false, false},
        {"read under another notation", [&] { swiss(); }, draws, false, false},
    };
    WriteFile(text, text101);
    ASSERT_TRUE(abgleichen().ok());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Put back before the change, not after it, as the last case switches the marks itself.
        german();
        c.change();
        // Looked up after the change and before the comparison, so that a file the case itself
        // wrote is not counted as written by the program.
        const ino_t r0 = inode(record), s0 = inode(sorted);
        const draws::Ergebnis e = abgleichen();
        EXPECT_TRUE(e.ok()) << e.fehler;
        EXPECT_EQ(ReadFile(record), testenv::RecordBytes(c.want));
        EXPECT_EQ(ReadFile(sorted), testenv::SortedRecordBytes(c.want));
        EXPECT_EQ(inode(record) != r0, c.recordWritten);
        EXPECT_EQ(inode(sorted) != s0, c.sortedWritten);
        EXPECT_TRUE(quellkennung::Lies(record).has_value());
        // a second look finds everything current
        const ino_t side0 = inode(side);
        EXPECT_TRUE(abgleichen().ok());
        EXPECT_EQ(inode(side), side0);
    }
}

// A German text on a Swiss desktop, as a server sends it, and the same text
// after the draws view's rewrite: both give the same records.
TEST_F(DrawRecordSourceTest, SwissDesktopReadsTheTextInItsOwnNotation)
{
    swiss();
    const std::string german = testenv::GermanDrawsText(draws, 12);
    std::string rewritten;
    ASSERT_TRUE(modACCOUNT::KonvertiereText(german, rewritten));
    for (const std::string& t : {german, rewritten}) {
        // Without the record file each round has to build it from its own text; otherwise the
        // second round would pass on what the first one left.
        fs::remove(record);
        WriteFile(text, t);
        const draws::Ergebnis e = abgleichen();
        EXPECT_TRUE(e.ok()) << e.fehler;
        EXPECT_EQ(ReadFile(record), testenv::RecordBytes(draws));
    }
    EXPECT_EQ(ReadFile(text), rewritten) << "reading writes no text";
}

// What cannot be taken leaves the record files as they are.
TEST_F(DrawRecordSourceTest, ATextThatCannotBeTakenChangesNothing)
{
    WriteFile(text, testenv::GermanDrawsText(draws, 12));
    ASSERT_TRUE(abgleichen().ok());
    const std::string before = ReadFile(record), beforeSorted = ReadFile(sorted);
    std::string bad = testenv::GermanDrawsText(draws, 12);
    // Ten characters go out and ten come in, which turns the third number of the first draw into
    // 77. The message below names exactly this field, Z3 of draw 1.
    bad.replace(bad.find(";01;11;17;"), 10, ";01;11;77;");
    struct Case {
        const char* what;
        std::function<void()> make;
        std::string message;   // empty: no message
    };
    // Order matters here too: the folder takes the name that the case before it freed, and the
    // pipe case first removes that folder.
    const Case cases[] = {
        {"a number out of range", [&] { WriteFile(text, bad); },
         "Ziehung 1, Feld \"Z3\": \"77\" liegt außerhalb des zulässigen Bereichs.\r\n\r\nDie Ziehungen aus \"" + text +
             "\" wurden nicht übernommen."},
        {"an emptied text", [&] { WriteFile(text, ""); }, ""},
        {"no text", [&] { fs::remove(text); }, ""},
        {"a folder in the text's place", [&] { fs::create_directory(text); },
         "Die Datei \r\n\"" + text + "\"\r\n konnte nicht eingelesen werden\r\n\r\nDas ist keine gewöhnliche Datei, sondern ein Ordner."},
        // what is no file is refused at once: a pipe would hold the start for good
        {"a pipe nobody writes into",
         [&] {
             fs::remove_all(text);
             ASSERT_EQ(::mkfifo(text.c_str(), 0644), 0);
         },
         "Die Datei \r\n\"" + text + "\"\r\n konnte nicht eingelesen werden\r\n\r\nDas ist keine gewöhnliche " +
             "Datei, sondern eine Pipe."},
        {"a link to /dev/zero",
         [&] {
             fs::remove_all(text);
             fs::create_symlink("/dev/zero", text);
         },
         "Die Datei \r\n\"" + text + "\"\r\n konnte nicht eingelesen werden\r\n\r\nDas ist keine gewöhnliche " +
             "Datei, sondern ein Gerät."},
        {"a line of 100 MB",
         [&] {
             fs::remove_all(text);
             const std::string good = testenv::GermanDrawsText(draws, 12);
             WriteFile(text, good.substr(0, good.find("\r\n") + 2) + "2;");
             // Truncating upwards fills the file with zero bytes up to 104,857,600 without a line
             // end, which is above the 16 MB bound, so the size is what the message names. The
             // next case does the same with 8,388,608 bytes: below that bound, it gets as far as
             // the check of the line length.
             ASSERT_EQ(::truncate(text.c_str(), off_t{100} << 20), 0);
         },
         "Die Datei \r\n\"" + text + "\"\r\n konnte nicht eingelesen werden\r\n\r\nDie Datei ist größer, als " +
             "eine solche Datei sein kann (höchstens 16 MB)."},
        {"a line of 8 MB",
         [&] {
             const std::string good = testenv::GermanDrawsText(draws, 12);
             WriteFile(text, good.substr(0, good.find("\r\n") + 2) + "2;");
             ASSERT_EQ(::truncate(text.c_str(), off_t{8} << 20), 0);
         },
         "Die Datei \r\n\"" + text + "\"\r\n konnte nicht eingelesen werden\r\n\r\nZeile 2 ist länger, als eine " +
             "Zeile dieser Datei sein kann (mehr als 4096 Zeichen)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.make();
        EXPECT_EQ(abgleichen().fehler, c.message);
        EXPECT_EQ(ReadFile(record), before);
        EXPECT_EQ(ReadFile(sorted), beforeSorted);
    }
}

} // namespace
} // namespace test_DrawRecordSource_cases
