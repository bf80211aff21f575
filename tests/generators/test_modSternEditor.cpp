// The Euro-number rewrites of whole lists, the sequences, the stored table of
// sequences, the copy names and the printout, without a window.
#include "PrintRecorder.h"
#include "NotedFolder.h"
#include "SmallDisk.h"
#include "TipRows.h"

#include "core/MadeFiles.h"
#include "generators/modSternEditor.h"

#include <cstring>
#include <filesystem>
#include <set>

namespace fs = std::filesystem;
namespace test_modSternEditor_cases {
namespace se = modSternEditor;
using namespace testenv;
using Pairs = std::vector<se::Pair>;

namespace {

// Rows whose every field but the Euro numbers is distinctive, so a rewrite
// that touches anything else shows.
std::vector<TippSatz> Distinct(int n)
{
    // Each row carries five ascending numbers between 1 and 45 and the Euro numbers 11 and 12.
    // Tests rely on that starting pair: a row that still reads 11,12 after a run was not written.
    std::vector<TippSatz> rows;
    for (int i = 0; i < n; ++i) {
        TippSatz t = Row({1 + i % 40, 2 + i % 40, 3 + i % 40, 4 + i % 40, 5 + i % 40}, 11, 12,
                         std::to_string(1000000 + i));
        // The low half holds the row index, so rows that trade places show up in the byte
        // comparison as well. The largest list here has 3000 rows, which fits below the fixed
        // upper half.
        t.FilterFlags = 0x5A5A0000 | i;
        t.FilterTreffer = static_cast<uint8_t>(i % 16);
        t.Markiert = static_cast<uint8_t>(i % 2);
        rows.push_back(t);
    }
    return rows;
}

// The whole record is taken as raw memory, so the comparison covers every field of TippSatz
// without naming them, and a field added later is covered too.
std::string Bytes(const TippSatz& t) { return std::string(reinterpret_cast<const char*>(&t), sizeof t); }

// The Euro pairs of a list, and a check that nothing else of its rows moved.
Pairs EuroPairs(const std::string& path, const std::vector<TippSatz>& before)
{
    // A changed row count is reported here, and the loop below then stops at the shorter list
    // instead of reading past its end.
    const auto after = ReadRows(path);
    EXPECT_EQ(after.size(), before.size());
    Pairs pairs;
    for (size_t i = 0; i < after.size() && i < before.size(); ++i) {
        // The expected row is the old row with the two Euro numbers just read put in. A difference
        // that remains lies in another field. The pairs go back to the caller, which judges them.
        TippSatz b = before[i];
        b.Eurozahlen[0] = after[i].Eurozahlen[0];
        b.Eurozahlen[1] = after[i].Eurozahlen[1];
        EXPECT_EQ(ToHex(Bytes(after[i])), ToHex(Bytes(b))) << "row " << i + 1;
        pairs.emplace_back(after[i].Eurozahlen[0], after[i].Eurozahlen[1]);
    }
    return pairs;
}

// The generator is seeded with 7 for each test, since GoogleTest builds a new fixture every time.
// Within one test it runs on, so a second random run does not repeat the draws of the first.
class EuroNumbers : public testenv::NotedProgramFolderTest {
protected:
    // This writes the list and keeps the same rows in the member before, against which EuroPairs
    // compares. A second call replaces them, so the pairs of one list must be checked before the
    // next is made.
    std::string list(const std::string& name, int rows)
    {
        const std::string p = tmp(name);
        before = Distinct(rows);
        WriteRows(p, before);
        return p;
    }
    std::vector<TippSatz> before;
    std::mt19937 gen{7};
};

TEST_F(EuroNumbers, TickedNumbersGiveTheirPairsInTurn)
{
    // Pairs are handed out row by row and start again when used up. With 1, 3, 4, 8 ticked and
    // bank 4, the pairs holding 4 are 1,4 and 3,4 and 4,8, so row 4 gets 1,4 again. The list
    // without rows must succeed and report 0 rows.
    struct Case {
        std::vector<int> chosen;
        int bank;
        se::Mode mode;
        int rows;
        Pairs want;
    } cases[] = {
        // two ticked numbers are one pair, whatever the bank or option
        {{3, 8}, 3, se::Mode::Fortlaufend, 4, {{3, 8}, {3, 8}, {3, 8}, {3, 8}}},
        {{2, 5, 9}, 0, se::Mode::Fortlaufend, 7, {{2, 5}, {2, 9}, {5, 9}, {2, 5}, {2, 9}, {5, 9}, {2, 5}}},
        {{1, 3, 4, 8}, 4, se::Mode::Fortlaufend, 5, {{1, 4}, {3, 4}, {4, 8}, {1, 4}, {3, 4}}},
        // the bank sorts into its place: smaller number first
        {{2, 7, 12}, 12, se::Mode::Fortlaufend, 3, {{2, 12}, {7, 12}, {2, 12}}},
        {{4, 6}, 0, se::Mode::Direkt, 0, {}},
    };
    for (const auto& c : cases) {
        // All cases use the same path, so each one overwrites the list and the companion file of
        // the case before it.
        const std::string p = list("LISTE.QXT", c.rows);
        WriteFile(tmp("LISTE.ini"), "[VERWENDET]\r\nFILTER=1\r\n");
        const auto r = se::ReplaceEuroNumbers(p, c.chosen, c.bank, c.mode, gen);
        ASSERT_TRUE(r.ok) << r.error;
        EXPECT_EQ(r.rows, c.rows);
        EXPECT_EQ(EuroPairs(p, before), c.want) << "chosen " << c.chosen.size() << " bank " << c.bank;
        EXPECT_FALSE(fs::exists(tmp("LISTE.qx$")));
        // The companion file must come through byte for byte; a rewrite of the Euro numbers does
        // not touch its filter entry.
        EXPECT_EQ(ReadFile(tmp("LISTE.ini")), "[VERWENDET]\r\nFILTER=1\r\n");
    }
}

TEST_F(EuroNumbers, ModeOfARunFollowsTheTickCount)
{
    // Two ticked numbers allow one pair, so the random option has no effect and the mode is
    // Direkt. From three numbers on, the option chooses between Zufaellig and Fortlaufend.
    EXPECT_EQ(se::RunMode(2, true), se::Mode::Direkt);
    EXPECT_EQ(se::RunMode(3, false), se::Mode::Fortlaufend);
    EXPECT_EQ(se::RunMode(5, true), se::Mode::Zufaellig);
    EXPECT_EQ(se::ModeCaps(se::Mode::Zufaellig), "ZUFÄLLIG");
    // Four numbers give 4 * 3 / 2 = 6 pairs, ordered by the first number and then by the second.
    // The sequential mode hands them out in this order, so changing it changes the lists written.
    EXPECT_EQ(se::BuildPairs({2, 5, 7, 9}), (Pairs{{2, 5}, {2, 7}, {2, 9}, {5, 7}, {5, 9}, {7, 9}}));
}

TEST_F(EuroNumbers, RandomPairsStayAmongTheChosenAndAroundTheBank)
{
    const std::string p = list("Zufall.qxt", 400);
    // Bank 5 leaves 2,5 and 5,9 out of the three possible pairs; 2,9 must not turn up. Over 400
    // rows both remaining pairs are practically certain to be drawn.
    ASSERT_TRUE(se::ReplaceEuroNumbers(p, {2, 5, 9}, 5, se::Mode::Zufaellig, gen).ok);
    std::set<se::Pair> seen;
    for (const auto& pr : EuroPairs(p, before)) {
        EXPECT_TRUE(pr == se::Pair(2, 5) || pr == se::Pair(5, 9)) << pr.first << "," << pr.second;
        seen.insert(pr);
    }
    EXPECT_EQ(seen.size(), 2u);

    seen.clear();
    // The second run works on the list the first one left. The rows in before still serve for the
    // check, because the first run changed nothing but Euro numbers.
    ASSERT_TRUE(se::ReplaceEuroNumbers(p, {1, 4, 6, 11}, 0, se::Mode::Zufaellig, gen).ok);
    for (const auto& pr : EuroPairs(p, before)) {
        EXPECT_LT(pr.first, pr.second);
        EXPECT_TRUE(std::set<int>({1, 4, 6, 11}).count(pr.first) && std::set<int>({1, 4, 6, 11}).count(pr.second));
        seen.insert(pr);
    }
    EXPECT_EQ(seen.size(), 6u);  // every pair turns up over 400 rows
}

// Steps at every interval of rows; a stop at one leaves the list as it was,
// through the work copy as well as by the sequence.
TEST_F(EuroNumbers, ProgressComesAtEveryIntervalOfRowsAndAStopLeavesTheList)
{
    const std::string p = list("Dreissig.qxt", 30);
    std::vector<int64_t> steps;
    // With 30 rows the calls come at 11 and 22. The next would be at 33, past the end, so there is
    // no closing call for row 30. The second argument is the total number of rows each time.
    ASSERT_TRUE(se::ReplaceEuroNumbers(p, {1, 2, 3}, 0, se::Mode::Fortlaufend, gen,
                                       [&](int64_t r, int64_t all) {
                                           EXPECT_EQ(all, 30);
                                           steps.push_back(r);
                                           return true;
                                       })
                    .ok);
    EXPECT_EQ(steps, (std::vector<int64_t>{11, 22}));

    // This local text hides the fixture's rows of the same name. It holds the file after the first
    // run, since that is the state a stopped run has to leave.
    const std::string before = ReadFile(p);
    // The callback agrees at row 11 and refuses at row 22, so the stop falls in the middle of the
    // run, when rows have already been worked on.
    const auto stopAtSecond = [](int64_t r, int64_t) { return r < 22; };
    // A stopped run sets stopped and leaves ok false, so a caller that looks at ok alone takes it
    // for a failure and has to ask stopped to tell the two apart.
    const se::RunResult r = se::ReplaceEuroNumbers(p, {4, 5}, 0, se::Mode::Direkt, gen, stopAtSecond);
    EXPECT_TRUE(r.stopped);
    EXPECT_FALSE(r.ok);
    const se::RunResult q = se::InsertSequence(p, "7,8", 12, stopAtSecond);
    EXPECT_TRUE(q.stopped);
    EXPECT_FALSE(q.ok);
    EXPECT_EQ(ReadFile(p), before);
    EXPECT_FALSE(std::filesystem::exists(se::WorkCopyPath(p)));
}

TEST_F(EuroNumbers, TheWorkCopyIsTheProgramsOwnAndAFailureLeavesTheList)
{
    // a user's files at the old visible name and at the hidden one stay
    // byte for byte; the work copy takes the next hidden name and goes
    const std::string p = list("Alt.qxt", 3);
    WriteFile(tmp("Alt.qx$"), "eigen");
    const std::string versteckt = tmp(".TIRVO-Eurozahlen.qx$");
    WriteFile(versteckt, "auch eigen");
    // The first hidden name is taken by the file just written, so the counting goes on with 2. The
    // name depends on which files exist at the moment of the call.
    EXPECT_EQ(se::WorkCopyPath(p), tmp(".TIRVO-Eurozahlen-2.qx$"));
    ASSERT_TRUE(se::ReplaceEuroNumbers(p, {6, 7}, 0, se::Mode::Direkt, gen).ok);
    EXPECT_EQ(EuroPairs(p, before), (Pairs{{6, 7}, {6, 7}, {6, 7}}));
    EXPECT_EQ(ReadFile(tmp("Alt.qx$")), "eigen");
    EXPECT_EQ(ReadFile(versteckt), "auch eigen");
    EXPECT_FALSE(fs::exists(tmp(".TIRVO-Eurozahlen-2.qx$")));

    // a full disk: the list stays byte for byte, nothing of the run is left
    const std::string voll = tmp("Voll");
    SmallDisk disk(voll, 1024 * 1024);
    // Without a mounted disk this part is skipped and the test goes on with the missing list.
    if (disk.Mounted()) {
        const std::string q = voll + "/Fest.qxt";
        WriteRows(q, Distinct(3000));
        const std::string was = ReadFile(q);
        // The list is written and read before the disk is filled, so the lack of space first meets
        // the run itself and not the preparation.
        disk.Fill();
        const auto r = se::ReplaceEuroNumbers(q, {6, 7}, 0, se::Mode::Direkt, gen);
        disk.Free();
        EXPECT_FALSE(r.ok);
        // The message has to carry the system's own text for a full disk, so that the user learns
        // the cause and not just that the run failed.
        EXPECT_NE(r.error.find(std::strerror(ENOSPC)), std::string::npos) << r.error;
        EXPECT_EQ(ReadFile(q), was);
        EXPECT_FALSE(fs::exists(se::WorkCopyPath(q)));
    }

    // a missing list is reported, and nothing is made
    const auto m = se::ReplaceEuroNumbers(tmp("Fehlt.qxt"), {6, 7}, 0, se::Mode::Direkt, gen);
    EXPECT_FALSE(m.ok);
    // Opening a list for the rewrite must not create it, otherwise a mistyped name would leave an
    // empty list behind.
    EXPECT_FALSE(fs::exists(tmp("Fehlt.qxt")));
}

TEST_F(EuroNumbers, SequenceTextsAreNormalisedAndFaultyPairsFound)
{
    // Semicolons and dots become commas, tabs become blanks, runs of blanks shrink to one and the
    // ends are trimmed. The faulty pair is counted from 0: in 3,8 2,9 0,5 it is pair 2, as 0 is
    // below the range. An empty text counts as faulty at 0, so an empty sequence cannot be
    // inserted.
    const struct {
        const char* text;
        const char* normalized;
        size_t faulty;  // SIZE_MAX: every pair can be written
    } cases[] = {
        {"3;8\t2.9", "3,8 2,9", SIZE_MAX},
        {"  1,2    3,4 ", "1,2 3,4", SIZE_MAX},
        {"11,12 9,2", "11,12 9,2", SIZE_MAX},
        {"3,8 2,9 0,5", "3,8 2,9 0,5", 2},
        {"1,13", "1,13", 0},
        {"5,5", "5,5", 0},         // two equal Euro numbers are no pair
        {"1,2 7", "1,2 7", 1},     // no second number
        {"", "", 0},
    };
    for (const auto& c : cases) {
        const std::string n = se::NormalizeSequence(c.text);
        EXPECT_EQ(n, c.normalized) << c.text;
        // The parser gets the normalised text, the form it works on, with 12 as the highest Euro
        // number allowed.
        EXPECT_EQ(se::ParseSequence(n, 12).faulty, c.faulty) << c.text;
    }
    // A typed sequence keeps 9 before 2, while the pairs built from ticked numbers put the smaller
    // number first.
    EXPECT_EQ(se::ParseSequence("9,2", 12).pairs, (Pairs{{9, 2}}));  // the order given stays
}

TEST_F(EuroNumbers, SequencesRepeatDownTheList)
{
    const std::string p = list("Seq.qxt", 5);
    // Two pairs over five rows: rows 1, 3 and 5 get the first pair, rows 2 and 4 the second. The
    // sequence may break off anywhere at the end of the list.
    ASSERT_TRUE(se::InsertSequence(p, "1,2 3,4", 12).ok);
    EXPECT_EQ(EuroPairs(p, before), (Pairs{{1, 2}, {3, 4}, {1, 2}, {3, 4}, {1, 2}}));
    ASSERT_TRUE(se::InsertSequence(p, se::NormalizeSequence("9;2 3.8"), 12).ok);
    EXPECT_EQ(EuroPairs(p, before), (Pairs{{9, 2}, {3, 8}, {9, 2}, {3, 8}, {9, 2}}));
}

TEST_F(EuroNumbers, AFaultyPairLeavesTheListOrWritesTheRowsBeforeIt)
{
    // through the work copy: nothing changes
    const std::string p = list("Ganz.qxt", 5);
    const std::string was = ReadFile(p);
    for (const char* seq : {"3,8 2,9 0,5", "", "4,4"}) {
        const auto r = se::InsertSequence(p, seq, 12);
        EXPECT_FALSE(r.ok) << seq;
        // The flag sets a fault in the sequence apart from a failure of the file, and it is set
        // for the empty sequence too.
        EXPECT_TRUE(r.faultyPair) << seq;
        EXPECT_EQ(ReadFile(p), was) << seq;
    }
    // straight into the file: rows 1 and 2 carry the new numbers
    const auto r = se::InsertSequenceIntoFile(p, "3,8 2,9 0,5", 12);
    EXPECT_TRUE(r.faultyPair);
    EXPECT_EQ(r.written, 2);
    EXPECT_EQ(EuroPairs(p, before), (Pairs{{3, 8}, {2, 9}, {11, 12}, {11, 12}, {11, 12}}));
}

TEST_F(EuroNumbers, TableFileLoadsAndSavesNameAndSequence)
{
    const std::string path = tmp("Textdateien/EuroSEQUENZEN.txt");
    // Lines that are empty or hold blanks alone give no row. A line is split at its first
    // semicolon, so B keeps 1,2;x as its sequence, and a line without one is all name.
    WriteFile(path, "Mai;3,8 2,9\r\n\r\n   \r\nNur Name\nB;1,2;x\r\n");
    const auto rows = se::LoadSequenceTable(path);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].name, "Mai");
    EXPECT_EQ(rows[0].sequence, "3,8 2,9");
    EXPECT_EQ(rows[1].name, "Nur Name");
    EXPECT_EQ(rows[1].sequence, "");
    EXPECT_EQ(rows[2].sequence, "1,2;x");
    EXPECT_FALSE(rows[0].ticked);

    // Saving trims both parts and writes the semicolon even when the sequence is empty. The tick
    // is not stored, which is why loaded rows start unticked.
    ASSERT_TRUE(se::SaveSequenceTable(path, {{" Mai ", " 3,8 2,9 ", true}, {"Nur Name", "", false}}));
    EXPECT_EQ(ReadFile(path), "Mai;3,8 2,9\r\nNur Name;\r\n");
    // A table that does not exist yet is not an error and loads as no rows.
    EXPECT_TRUE(se::LoadSequenceTable(tmp("keine.txt")).empty());
}

TEST_F(EuroNumbers, TableCheckFindsTheFirstFaultyPart)
{
    using C = se::TableCheck;
    // Rows count from 0 and empty sequences pass. The check does not normalise first: 3;8 is
    // unreadable as it stands. Double blanks are replaced in a single pass, so three blanks become
    // two and leave an empty part between the pairs. Readable numbers out of range or equal give
    // BadPair, while 1, lacks its second number and is Unreadable.
    const struct {
        std::vector<std::string> seqs;
        C::Status status;
        size_t row;
        const char* part;
    } cases[] = {
        {{"3,8 2,9", "", "11,12  1,2"}, C::Ok, 0, ""},   // up to the twelve Euro numbers; two blanks are one
        {{"1,2", "3;8"}, C::Unreadable, 1, "3;8"},
        {{"1,2   3,4"}, C::Unreadable, 0, ""},           // one pass leaves an empty part
        {{"1,2", "", "4,13 1,2"}, C::BadPair, 2, "4,13"},
        {{"6,6"}, C::BadPair, 0, "6,6"},
        {{"1,"}, C::Unreadable, 0, "1,"},
    };
    for (const auto& c : cases) {
        std::vector<se::TableRow> rows;
        for (const auto& s : c.seqs)
            rows.push_back({"n", s, false});
        const C r = se::CheckSequenceTable(rows, 12);
        EXPECT_EQ(r.status, c.status) << c.seqs.back();
        // Row and part mean something just when there is a fault, so they are not compared for a
        // table that passes.
        if (c.status != C::Ok) {
            EXPECT_EQ(r.row, c.row) << c.seqs.back();
            EXPECT_EQ(r.part, c.part) << c.seqs.back();
        }
    }
}

TEST_F(EuroNumbers, CopyNamesComeFromTheListAndTheRow)
{
    // The suffix is trimmed and set straight behind the list's name. A blank one is replaced by an
    // underscore and the row number, here _3. The extension comes out in lower case even for
    // Mai.QXT.
    EXPECT_EQ(se::CopyTarget("/t/Mai.qxt", "A", 1), "/t/MaiA.qxt");
    EXPECT_EQ(se::CopyTarget("/t/Mai.qxt", "  ", 3), "/t/Mai_3.qxt");
    EXPECT_EQ(se::CopyTarget("/t/Mai.QXT", " Juni 2 ", 1), "/t/MaiJuni 2.qxt");
    // An empty suffix is valid because CopyTarget then falls back on the row number.
    for (const char* ok : {"A", "Juni 2", "x-y_z", "Öl", ""})
        EXPECT_TRUE(se::ValidCopyName(ok)) << ok;
    // Separators and dots are refused, so the suffix can neither lead into another folder nor
    // change the extension.
    for (const char* bad : {"../x", "a/b", "a.b", "a*", "a\\b"})
        EXPECT_FALSE(se::ValidCopyName(bad)) << bad;
}

TEST_F(EuroNumbers, PrintLinesBreakAtTheLastBlankWithinEighty)
{
    std::string s(75, '1');
    s += ' ';  // position 76
    // The blank at position 76 is the last one within the first 80 characters, so the line ends
    // there and keeps it. The remaining 24 characters form the second line.
    s += std::string(10, '2') + std::string(14, '3');
    ASSERT_EQ(s.size(), 100u);
    auto lines = se::BreakPrintLines(s);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].size(), 76u);
    EXPECT_EQ(lines[0].back(), ' ');
    EXPECT_EQ(lines[1].size(), 24u);

    // Without a blank the text is cut hard at 80: 80 + 80 + 10 = 170.
    lines = se::BreakPrintLines(std::string(170, '7'));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].size(), 80u);
    EXPECT_EQ(lines[2].size(), 10u);
    // An empty text gives one empty line rather than none, so a caller that prints line by line
    // still moves down the page.
    EXPECT_EQ(se::BreakPrintLines(""), std::vector<std::string>{""});
}

// The recorder with the bold state of each text.
class BoldRecorder : public RecordingDevice {
public:
    using RecordingDevice::RecordingDevice;
    // The state is noted and the call passed on, so the base recorder sees the same calls as it
    // would without this class. It holds until the next SetBold.
    bool SetBold(bool b) override
    {
        bold_ = b;
        return RecordingDevice::SetBold(b);
    }
    bool Text(int x, int y, const std::string& text) override
    {
        if (bold_)
            boldTexts.push_back(text);
        return RecordingDevice::Text(x, y, text);
    }
    std::vector<std::string> boldTexts;

private:
    bool bold_ = false;
};

TEST_F(EuroNumbers, PrintoutShowsTickedRowsAndBreaksPages)
{
    PrintJob job;
    BoldRecorder dev(job);
    ASSERT_TRUE(se::PrintSequenceTable(dev, {{"Mai", "3,8 2,9", true}, {"Juni", "1,2", false}, {"Leer", "", true}}));
    EXPECT_TRUE(job.ended);
    EXPECT_EQ(job.orientation, platform::printer::kPortrait);
    ASSERT_GE(job.texts.size(), 5u);
    // Text 0 is the page head, and the loop below therefore starts at 1. Body lines begin at 1440
    // and stand 200 apart, so the third one is expected at 1840.
    EXPECT_EQ(job.texts[0].text, "TIRVO_Eurosequenzen" + std::string(30, ' ') + "Seite 1");
    EXPECT_EQ(job.texts[0].y, 720);
    std::vector<std::string> body;
    for (size_t i = 1; i < job.texts.size(); ++i) {
        body.push_back(job.texts[i].text);
        EXPECT_EQ(job.texts[i].x, 1440);
        EXPECT_EQ(job.texts[i].y, 1440 + 200 * static_cast<int>(i - 1));
    }
    // Juni is not ticked: only its blank line; Leer has no sequence: an empty line
    EXPECT_EQ(body, (std::vector<std::string>{"Mai", "3,8 2,9", "", "", "", ""}));
    // Just the name Mai is bold. The name Leer appears nowhere, although its row is ticked,
    // because it has no sequence.
    EXPECT_EQ(dev.boldTexts, std::vector<std::string>{"Mai"});

    // many rows: new pages without a head, every line above the bottom
    PrintJob big;
    RecordingDevice d2(big);
    // Name, sequence and blank line make 180 lines for 60 rows. From 1440 down to 16838 - 1440
    // there is room for 69 lines of 200, so three pages are needed.
    std::vector<se::TableRow> rows(60, {"R", "1,2", true});
    ASSERT_TRUE(se::PrintSequenceTable(d2, rows));
    EXPECT_GE(big.pages, 3);
    for (const auto& t : big.texts) {
        EXPECT_LE(t.y + 200, 16838 - 1440) << t.text;
        if (t.page > 1) {
            EXPECT_EQ(t.text.find("TIRVO_Eurosequenzen"), std::string::npos);
        }
    }
    // Later pages start their text at the same height as the first, although they carry no head
    // above it.
    EXPECT_EQ(big.Page(2).front().y, 1440);
}

} // namespace

} // namespace test_modSternEditor_cases
