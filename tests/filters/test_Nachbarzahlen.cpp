// Neighbour numbers: the gap analysis with its five files over ten hand-made
// draws, the gap history lines, the ranking, the report rows, and the groups
// and criterion of the filter.
#include "core/Globals.h"
#include "core/RecordFile.h"
#include "filters/zusatz/modNachbarzahlen.h"
#include "platform/TextFile.h"

#include "RealDraws.h"
#include "TenDraws.h"
#include "TestEnv.h"
#include "TipRows.h"

#include <filesystem>
#include <set>

namespace test_Nachbarzahlen_cases {
namespace {

namespace fs = std::filesystem;
using namespace testenv;
using namespace modNachbarzahlen;

// The expected gap histories of the ten draws, one line a number. Number n sits at index n - 1,
// which the report loop further down relies on.
std::vector<std::string> AllShortLines()
{
    std::vector<std::string> l;
    for (int n = 1; n <= 50; ++n)
        l.push_back(TenDrawsShortLine(n));
    return l;
}

// Pads to two digits at least; a value of 100 or more would keep its three digits.
std::string TwoDigits(int n)
{
    return (n < 10 ? "0" : "") + std::to_string(n);
}

// Joins the numbers from..to, both ends included, with single blanks and none at the edges. An
// empty list leaves nothing out, so NumbersExcept({}, 39, 49) gives the plain run 39 to 49.
std::string NumbersExcept(std::initializer_list<int> out, int from = 1, int to = 50)
{
    std::string s;
    for (int n = from; n <= to; ++n)
        if (std::find(out.begin(), out.end(), n) == out.end())
            s += (s.empty() ? "" : " ") + TwoDigits(n);
    return s;
}

// Fixture for the tests that run the whole analysis on disk. The draw file lies outside the output
// folder, so a listing of that folder shows only what the analysis wrote.
class Tendenz : public ProgramFolderTest {
protected:
    std::string folder() const { return home() + "/Tendenz"; }
    std::string drawFile() const { return tmp("draws.dat"); }
    std::string file(const std::string& name) const { return ReadFile(folder() + "/" + name); }
};

TEST_F(Tendenz, TenDrawsWriteTheFiveFiles)
{
    WriteFile(drawFile(), RecordBytes(TenDraws()));
    // a stop at any step ends the analysis before a file is written
    for (const int64_t stopAt : {0, 10}) {
        // The callback returns false to stop. Step 0 is the first report and step 10 the last of
        // the ten draws, so even a stop after all draws are counted must leave no file.
        EXPECT_EQ(TendenzAnalyse(drawFile(), 3, [&](int64_t v, int64_t) { return v != stopAt; }, folder()), "");
        EXPECT_FALSE(fs::exists(folder() + "/HZhg.dat")) << stopAt;
        EXPECT_FALSE(fs::exists(folder() + "/Empfehlung.txt")) << stopAt;
    }
    std::vector<std::pair<int64_t, int64_t>> steps;
    const std::string empfohlen = TendenzAnalyse(drawFile(), 3, [&](int64_t v, int64_t m) {
        steps.emplace_back(v, m);
        return true;
    }, folder());
    // the numbers of the latest draw are never recommended
    EXPECT_EQ(empfohlen, NumbersExcept({1, 17, 24, 38, 50}));
    EXPECT_EQ(steps.front(), std::make_pair(int64_t{0}, int64_t{10}));
    // The progress goes back to 0 at the end, so the last report equals the first; the next check
    // makes sure that 10 was reached in between.
    EXPECT_EQ(steps.back(), std::make_pair(int64_t{0}, int64_t{10}));
    EXPECT_NE(std::find(steps.begin(), steps.end(), std::make_pair(int64_t{10}, int64_t{10})), steps.end());

    const std::vector<std::string> shortLines = AllShortLines();
    EXPECT_EQ(file("HZhgShort.txt"), platform::JoinCrLf(shortLines));

    // the gaps after the latest draw are the current gaps of the histories
    std::string current, currentBytes;
    for (const std::string& l : shortLines) {
        // An entry starts at offset 5, behind the number in brackets, and takes two places and a
        // blank, or three digits. A "#" means drawn in the latest draw, which is a gap of 0.
        const std::string first = l.substr(5, 3);
        const int g = first.find('#') != std::string::npos ? 0 : std::stoi(first);
        current += (current.empty() ? "" : " ") + TwoDigits(g);
        currentBytes += static_cast<char>(g);
    }
    const auto gapLines = platform::SplitLines(file("HZhg.txt"));
    // One heading line and one line for each of the ten draws, so index 10 is the state after the
    // latest draw.
    ASSERT_EQ(gapLines.size(), 11u);
    EXPECT_EQ(gapLines[0].substr(0, 9), " 01 02 03");
    // Each heading is a blank and two digits, 50 * 3 = 150. The last two numbers therefore start
    // at 150 - 6 = 144.
    EXPECT_EQ(gapLines[0].size(), 150u);
    EXPECT_EQ(gapLines[0].substr(144), " 49 50");
    EXPECT_EQ(gapLines[10], current);
    // draw 1: its numbers 0, all others 1
    EXPECT_EQ(gapLines[1].substr(0, 21), "01 00 00 00 00 00 01 ");
    const std::string dat = file("HZhg.dat");
    // The binary file has no heading: 10 draws with one byte for each of 50 numbers make 500
    // bytes, and the latest draw starts at 9 * 50 = 450.
    ASSERT_EQ(dat.size(), 500u);
    EXPECT_EQ(dat.substr(450), currentBytes);

    std::vector<std::string> report = {"Letzte Ziehung 10 - 22/2021  <38 01 17 24 50/03;09>",
                                       "Zahl   1x   2x   3x   4x   5x   6x   7x   8x  Faktor Zahl Summe",
                                       std::string(64, '-')};
    // The rows come from TendenzRow itself, so this test covers the frame around them and their
    // order; their contents are checked in ReportRows.
    for (int n = 1; n <= 50; ++n)
        report.push_back(TendenzRow(n, shortLines[static_cast<size_t>(n - 1)]));
    report.insert(report.end(), {std::string(64, '-'), "Aktueller Durchschnitts-Faktor der Zahlen      0,6", "",
                                 "Info:", "Diejenigen Zahlen der letzten Ziehung, deren Faktor unterhalb des",
                                 "Durchschnittes liegen, haben eine etwas höhere Wahrscheinlichkeit",
                                 "sich in der nächsten Ziehung zu wiederholen.",
                                 "Ein niedriger Faktor ist somit besser als ein hoher."});
    EXPECT_EQ(file("Tendenz.txt"), platform::JoinCrLf(report));

    // neighbours of 01 17 24 38 50: 50, 2, 16, 18, 23, 25, 37, 39, 49 and 1
    const std::set<int> neighbours = {1, 2, 16, 18, 23, 25, 37, 39, 49, 50};
    const std::set<int> drawn = {1, 17, 24, 38, 50};
    std::vector<std::string> empfehlung;
    // The first mark is the recommendation, which at intensity 3 goes to every number not drawn
    // last; the second marks neighbours. 1 and 50 are drawn and also neighbours of each other, so
    // they get only the second.
    for (int n = 1; n <= 50; ++n)
        empfehlung.push_back("(" + TwoDigits(n) + ")" + (drawn.count(n) ? "---" : "--+")
                             + (neighbours.count(n) ? "--+" : "---"));
    EXPECT_EQ(file("Empfehlung.txt"), platform::JoinCrLf(empfehlung));

    // intensity 0: only the single most frequent gap counts
    EXPECT_EQ(TendenzAnalyse(drawFile(), 0, {}, folder()),
              "03 04 05 06 07 08 09 10 11 12 13 14 15 16 19 20 21 " + NumbersExcept({}, 39, 49));
}

TEST_F(Tendenz, MissingEmptyOrTrailingBytes)
{
    // nothing to analyse: no file, no recommendation
    EXPECT_EQ(TendenzAnalyse(tmp("missing.dat"), 3, {}, folder()), "");
    WriteFile(drawFile(), "");
    EXPECT_EQ(TendenzAnalyse(drawFile(), 3, {}, folder()), "");
    // This file exists and is not empty, yet its bytes hold no draw to analyse, so it must end
    // like a missing one.
    WriteFile(drawFile(), std::string(180, 'x'));
    EXPECT_EQ(TendenzAnalyse(drawFile(), 3, {}, folder()), "");
    EXPECT_FALSE(fs::exists(folder() + "/HZhgShort.txt"));
    EXPECT_FALSE(fs::exists(folder() + "/Empfehlung.txt"));

    // 100 stray bytes after ten draws are no eleventh draw
    WriteFile(drawFile(), RecordBytes(TenDraws()) + std::string(100, '\xff'));
    EXPECT_EQ(TendenzAnalyse(drawFile(), 3, {}, folder()), NumbersExcept({1, 17, 24, 38, 50}));
    EXPECT_EQ(platform::SplitLines(file("Tendenz.txt")).at(0), "Letzte Ziehung 10 - 22/2021  <38 01 17 24 50/03;09>");
    EXPECT_EQ(file("HZhg.dat").size(), 500u);
}

TEST_F(Tendenz, FailedWriteKeepsTheLastCompleteFile)
{
    WriteFile(drawFile(), RecordBytes(TenDraws()));
    // A complete first run supplies the files that the second run has to replace.
    TendenzAnalyse(drawFile(), 3, {}, folder());
    const std::string before = file("Tendenz.txt");
    // a folder in the way of the work file's rename
    fs::remove(folder() + "/Empfehlung.txt");
    // The entry inside keeps the folder from being removed as an empty one, so a file cannot take
    // its name.
    fs::create_directories(folder() + "/Empfehlung.txt/x");
    std::vector<ZiehungSatz> more = TenDraws();
    // An eleventh draw changes the latest draw and with it the report, so an unchanged Tendenz.txt
    // would show that the failed file had stopped the others.
    more.push_back(Draw("11.06.2021", "23/2021 ", {40, 41, 42, 43, 44}));
    WriteFile(drawFile(), RecordBytes(more));
    TendenzAnalyse(drawFile(), 3, {}, folder());
    EXPECT_NE(file("Tendenz.txt"), before);  // the others still come
    EXPECT_TRUE(fs::is_directory(folder() + "/Empfehlung.txt"));
    std::set<std::string> names;  // no work file left behind
    for (const auto& e : fs::directory_iterator(folder()))
        names.insert(e.path().filename().string());
    // The exact set of names is compared, so a leftover under whatever name fails the test.
    EXPECT_EQ(names, (std::set<std::string>{"Empfehlung.txt", "HZhg.dat", "HZhg.txt", "HZhgShort.txt", "Tendenz.txt"}));
}

TEST(Nachbarzahlen, GapHistoryLines)
{
    struct Case {
        std::vector<ZiehungSatz> draws;
        int number;
        std::string line;
    };
    std::vector<ZiehungSatz> twelve(12, Draw("01.01.2021", "01/2021 ", {1, 2, 3, 4, 5}));
    // 1 in draws 1..8 of nine: eight zeros come out as the chain gives them
    std::vector<ZiehungSatz> eight(8, Draw("01.01.2021", "01/2021 ", {1, 2, 3, 4, 5}));
    eight.push_back(Draw("01.01.2021", "01/2021 ", {6, 7, 8, 9, 10}));
    // 50 only in draw 1 of 301, 49 in draws 1 and 102
    std::vector<ZiehungSatz> long301(301, Draw("01.01.2021", "01/2021 ", {1, 2, 3, 4, 5}));
    long301[0] = Draw("01.01.2021", "01/2021 ", {46, 47, 48, 49, 50});
    // Index 101 is draw 102. For 49 this leaves 301 - 102 = 199 draws after it, 102 - 1 - 1 = 100
    // between its two draws, and 1 as the oldest entry: "199 100  1".
    long301[101] = Draw("01.01.2021", "01/2021 ", {1, 2, 3, 4, 49});
    // numbers outside 1..50 count for nothing
    std::vector<ZiehungSatz> odd = {Draw("01.01.2021", "01/2021 ", {0, 51, 200, 7, 8}),
                                    Draw("01.01.2021", "01/2021 ", {9, 10, 11, 12, 0})};
    // Entries run from the newest gap to the oldest. A number that was never drawn has the count
    // of all draws as its single entry, as 33 has with 12 and 50 with 2 in the odd draws.
    const Case cases[] = {
        {TenDraws(), 1, "(01)  #  0  4  0  2 "},
        {TenDraws(), 2, "(02)  6  1  0  1 "},  // first draw: oldest entry 1
        {TenDraws(), 17, "(17)  #  2  0  0  4 "},
        {twelve, 33, "(33) 12 "},
        {twelve, 1, "(01)  #  0  0  0  0  0  0  0  0  0  0  1 "},
        {eight, 1, "(01)  1  0  0  0  0  0  0  1 "},
        {long301, 50, "(50) 300  1 "},
        {long301, 49, "(49) 199 100  1 "},
        {odd, 7, "(07)  1  1 "},
        {odd, 50, "(50)  2 "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShortLine(c.number, GapTable(c.draws)), c.line) << c.number;

    // a gap of 100 shows "00", 300 is stored as 255
    const auto table = GapTable(long301);
    // The table index is the draw number, so row 101 is the state after draw 101, when 50 has been
    // missing for 100 draws.
    const std::string line101 = GapLine(table[101]);
    EXPECT_EQ(line101.size(), 149u);
    EXPECT_EQ(line101.substr(147), "00");
    // Here "00" is a true zero, as 1 was in that draw; the text alone cannot tell it from the 100
    // above.
    EXPECT_EQ(line101.substr(0, 3), "00 ");
}

TEST_F(Tendenz, GapBytesStopAt255)
{
    std::vector<ZiehungSatz> long301(301, Draw("01.01.2021", "01/2021 ", {1, 2, 3, 4, 5}));
    long301[0] = Draw("01.01.2021", "01/2021 ", {46, 47, 48, 49, 50});
    WriteFile(drawFile(), RecordBytes(long301));
    TendenzAnalyse(drawFile(), 3, {}, folder());
    const std::string dat = file("HZhg.dat");
    ASSERT_EQ(dat.size(), 301u * 50);
    // The offset is (draw - 1) * 50 + (number - 1). The cast is needed because char may be signed,
    // and 255 would then read as -1.
    EXPECT_EQ(static_cast<uint8_t>(dat[100 * 50 + 49]), 100);   // after draw 101
    // Cutting 300 down to its low byte would give 44; the expected 255 shows that the value is
    // held at the limit instead.
    EXPECT_EQ(static_cast<uint8_t>(dat[300 * 50 + 49]), 255);   // 300
    EXPECT_EQ(static_cast<uint8_t>(dat[300 * 50 + 0]), 0);
    EXPECT_EQ(platform::SplitLines(file("HZhg.txt")).at(101).substr(147), "00");
}

TEST(Nachbarzahlen, TitleLine)
{
    // The title pads the drawn numbers and the two extra ones to two digits; the 812 is passed in
    // and does not come from the record.
    ZiehungSatz z = Draw("31.12.2021", "52/2021 ", {3, 11, 24, 38, 45}, 2, 9);
    EXPECT_EQ(TitleLine(812, z), "Letzte Ziehung 812 - 52/2021  <03 11 24 38 45/02;09>");
}

TEST(Nachbarzahlen, RankingOfGaps)
{
    struct Case {
        const char* line;
        std::vector<std::pair<int, int>> ranks;
    };
    // Ranks go by falling frequency and cover the values from 0 to the largest gap, unseen ones
    // with frequency 0, but stop after eleven. With a largest gap of 12 there are 13 values, so 1
    // and 0 drop out.
    const Case cases[] = {
        // the "#" counts as an entry 0
        {"(01)  #  0  4  0  2 ", {{0, 3}, {4, 1}, {2, 1}, {3, 0}, {1, 0}}},
        // equal frequencies: the larger gap first
        {"(05) 12  3  7  3  7  3  7  3  7  3  7 ",
         {{7, 5}, {3, 5}, {12, 1}, {11, 0}, {10, 0}, {9, 0}, {8, 0}, {6, 0}, {5, 0}, {4, 0}, {2, 0}}},
        // fewer than eleven gap values: only those ranks exist
        {"(03)  9  1 ", {{9, 1}, {1, 1}, {8, 0}, {7, 0}, {6, 0}, {5, 0}, {4, 0}, {3, 0}, {2, 0}, {0, 0}}},
        {"(33) 12 ", {{12, 1}, {11, 0}, {10, 0}, {9, 0}, {8, 0}, {7, 0}, {6, 0}, {5, 0}, {4, 0}, {3, 0}, {2, 0}}},
        {"(12) 14  9 14  3 11 14  2 ", {{14, 3}, {11, 1}, {9, 1}, {3, 1}, {2, 1}, {13, 0}, {12, 0}, {10, 0}, {8, 0},
                                        {7, 0}, {6, 0}}},
    };
    for (const Case& c : cases) {
        std::vector<std::pair<int, int>> got;
        for (const Rank& r : Ranking(c.line))
            got.emplace_back(r.value, r.frequency);
        EXPECT_EQ(got, c.ranks) << c.line;
    }
}

TEST(Nachbarzahlen, RecommendationLines)
{
    struct Case {
        const char* line;
        // The last rank, counted from 0, at which the current gap still recommends the number. A
        // gap of 12 on rank 2 fails at intensity 1 and passes at 2.
        int16_t intensity;
        bool neighbour;
        const char* out;
    };
    const Case cases[] = {
        {"(02)  6  1  0  1 ", 0, true, "(02)-----+"},       // 6 holds rank 1
        {"(02)  6  1  0  1 ", 1, true, "(02)--+--+"},
        {"(01)  #  0  4  0  2 ", 10, true, "(01)-----+"},   // drawn last: never
        {"(05) 12  3  7  3  7  3  7  3  7  3  7 ", 1, false, "(05)------"},
        {"(05) 12  3  7  3  7  3  7  3  7  3  7 ", 2, false, "(05)--+---"},
        {"(05)  3 12  7  3  7  3  7  3  7  3  7 ", 0, false, "(05)------"},  // 3 loses the tie to 7
        {"(05)  3 12  7  3  7  3  7  3  7  3  7 ", 1, false, "(05)--+---"},
        {"(03)  9  1 ", 10, false, "(03)--+---"},
    };
    for (const Case& c : cases) {
        bool hit = false;
        const std::string out = EmpfehlungLine(c.line, Ranking(c.line), c.intensity, c.neighbour, &hit);
        EXPECT_EQ(out, c.out) << c.line << " " << c.intensity;
        // The flag must agree with the first mark only; characters 7 to 9 hold the neighbour mark,
        // which has no say in it.
        EXPECT_EQ(hit, out.substr(4, 3) == "--+");
    }
    ZiehungSatz last = Draw("01.01.2021", "01/2021 ", {1, 17, 24, 38, 50});
    const Flags f = NeighbourFlags(last);
    std::vector<int> set;
    // Starts at 0 to show that the neighbour below 1 becomes 50 and does not set the unused index
    // 0.
    for (int n = 0; n <= 50; ++n)
        if (f[static_cast<size_t>(n)])
            set.push_back(n);
    EXPECT_EQ(set, (std::vector<int>{1, 2, 16, 18, 23, 25, 37, 39, 49, 50}));
}

TEST(Nachbarzahlen, ReportRows)
{
    gDezimalTrenner = ",";
    // In these rows the sum is each column's count times its multiple: -1 * 1 + 1 * 2 + 1 * 3 = 4.
    // The factor is the first column divided by the total of the others, -1 / 2 = -0,5, or the
    // first column itself where the others are empty.
    const std::pair<const char*, const char*> cases[] = {
        {"(01)  #  0  4  0  2 ", "(01)   -1    1    1    -    -    -    -    -   -0,5  (01)     4"},
        {"(03)  9  1 ", "(03)    1    -    -    -    -    -    -    -    1,0  (03)     1"},
        {"(39) 10 ", "(39)    -    -    -    -    -    -    -    -    0,0  (39)     0"},
        {"(12)  1  2  3  4  5  6  7  8  9 11 12 ",
         "(12)   10    -    -    -    -    -    -    -   10,0  (12)    10"},  // ten stays ten
        {"(07)  1  0  0  0  0  0  0  0  0  3 ", "(07)    -    -    -    -    -    -    -    1    0,0  (07)     8"},
        {"(38)  #  9 ", "(38)   -1    1    -    -    -    -    -    -   -1,0  (38)     1"},
        {"(18)  3  1  4 ", "(18)    2    -    -    -    -    -    -    -    2,0  (18)     2"},
    };
    for (auto [line, row] : cases) {
        const int z = std::stoi(std::string(line).substr(1, 2));
        EXPECT_EQ(TendenzRow(z, line), row) << line;
    }
    gDezimalTrenner = ".";
    // The factor field starts behind the number and eight columns, 4 + 8 * 5 = 44, and is 7 wide.
    // Only the decimal sign may differ from the first case above.
    EXPECT_EQ(TendenzRow(1, "(01)  #  0  4  0  2 ").substr(44, 7), "   -0.5");
}

TEST(Nachbarzahlen, GroupLists)
{
    struct Case {
        std::initializer_list<int> draw;
        const char* z;
        const char* n;
    };
    // The drawn numbers keep their draw order, while the neighbours come sorted and once each.
    // They may include drawn numbers: 17 and 18 are neighbours of each other.
    const Case cases[] = {
        {{1, 2, 3, 4, 5}, " 01 02 03 04 05 ", " 01 02 03 04 05 06 50 "},
        {{10, 20, 30, 40, 50}, " 10 20 30 40 50 ", " 01 09 11 19 21 29 31 39 41 49 "},
        {{17, 18, 3, 40, 33}, " 17 18 03 40 33 ", " 02 04 16 17 18 19 32 34 39 41 "},
        {{0, 51, 7, 8, 200}, " 07 08 ", " 06 07 08 09 "},  // out of range: not counted
    };
    for (const Case& c : cases) {
        const ZiehungSatz d = Draw("01.01.2021", "01/2021 ", c.draw);
        EXPECT_EQ(ZiehungsListe(d), c.z);
        EXPECT_EQ(NachbarListe(d), c.n);
    }
    // Typed numbers keep their order and duplicates; those outside 1 to 50 are dropped one by one.
    const std::pair<const char*, const char*> typed[] = {
        {"  7   3 7 0 51 12", "07 03 07 12"}, {"5 12  49 77", "05 12 49"}, {"", ""}, {"    ", ""}, {"50 1", "50 01"},
        {"1      2", "01 02"}};
    for (auto [in, out] : typed)
        EXPECT_EQ(NormalizeNumberList(in), out) << in;

    const auto m = BuildMembers(" 05 12  49 ");
    ASSERT_TRUE(m);
    for (int n = 0; n <= 50; ++n)
        EXPECT_EQ((*m)[static_cast<size_t>(n)], n == 5 || n == 12 || n == 49 ? 1 : 0) << n;
    // Unlike the clean-up of typed text, a single number out of range makes the whole list fail,
    // so 05 is not used alone.
    EXPECT_FALSE(BuildMembers("05 77"));  // only a hand-made list can hold it
    EXPECT_EQ(StoredList(" 07  03 07 "), "07 03 07");
    EXPECT_EQ(CountEntries(" 03 17 41 "), 3);
    EXPECT_EQ(CountEntries("  "), 0);
}

TEST(Nachbarzahlen, CheckStatusAndSettingsText)
{
    // Too few values or one that is no number discards the whole text: the good groups are not
    // kept beside defaults for the rest.
    const char* defaults[] = {"", "   ", "1 0 1 1 2 3", "x 0 1 1 2 3 0 1 2 1 2 3", "1 0 1 1 2 3 0 1 2 a 2 3"};
    for (const char* stored : defaults)
        EXPECT_EQ(CheckStatusText(ParseCheckStatus(stored)), kDefaultCheckStatus) << stored;
    // Three values a group, tick, minimum and maximum, in the order Z, N, P, E: "1 3 4" is N
    // ticked with 3 to 4.
    const Settings s = ParseCheckStatus("0 1 2 1 3 4 1 0 6 0 2 3");
    EXPECT_FALSE(s[Z].ticked);
    EXPECT_TRUE(s[N].ticked);
    EXPECT_EQ(s[N].minimum, "3");
    EXPECT_EQ(s[P].maximum, "6");
    EXPECT_EQ(CheckStatusText(s), "0 1 2 1 3 4 1 0 6 0 2 3");

    EXPECT_EQ(SettingsText(ParseCheckStatus(""), "Intensität 3"), "(Z) 0-1: (N) 2-3: (E) 2-3: Intensität 3");
    // The intensity text goes with group E, which is not ticked here, so it is left out although
    // it was passed in.
    EXPECT_EQ(SettingsText(s, "Intensität 3"), "(N) 3-4: (P) 0-6:");
    Settings none = s;
    for (auto& g : none)
        g.ticked = false;
    EXPECT_EQ(SettingsText(none, "Intensität 3"), "");
}

TEST(Nachbarzahlen, CriterionCountsEachTickedGroup)
{
    auto members = [](std::initializer_list<int> ns) {
        Members m{};
        for (int n : ns)
            m[static_cast<size_t>(n)] = 1;
        return m;
    };
    std::array<GroupRule, kGroups> g{};
    g[Z] = {true, members({1, 17, 24, 38, 50}), 0, 1};
    g[N] = {true, members({2, 16, 18, 23, 25, 37, 39, 49}), 2, 3};
    // Its limits would reject the first row, which holds none of 5, 6 and 7. That this row is kept
    // shows that a group without a tick is ignored.
    g[P] = {false, members({5, 6, 7}), 1, 2};
    g[E] = {true, members({3, 4, 5, 6, 7, 8}), 1, 2};
    struct Case {
        TippSatz row;
        bool keep;
    };
    // Both limits are included, and each ticked group must hold. Every rejected row breaks just
    // one group, so a failure points to that group.
    const Case cases[] = {
        {Row({1, 2, 16, 3, 30}), true},    // Z 1, N 2, E 1
        {Row({1, 17, 2, 16, 3}), false},   // Z 2
        {Row({2, 16, 18, 3, 30}), true},   // N 3
        {Row({2, 16, 18, 23, 3}), false},  // N 4
        {Row({2, 30, 31, 32, 3}), false},  // N 1
        {Row({2, 16, 30, 31, 32}), false}, // E 0
        {Row({2, 16, 3, 4, 5}), false},    // E 3
    };
    auto keep = Nachbarzahlen(g);
    for (const Case& c : cases)
        EXPECT_EQ(keep(c.row), c.keep) << int(c.row.Zahlen[0]) << " " << int(c.row.Zahlen[4]);

    // min above max keeps nothing; 0-6 or no ticked group keeps everything
    auto inverted = g;
    inverted[N].minimum = 3;
    inverted[N].maximum = 2;
    auto wide = g;
    for (auto& r : wide) {
        r.minimum = 0;
        r.maximum = 6;
    }
    auto none = g;
    for (auto& r : none)
        r.ticked = false;
    for (const Case& c : cases) {
        EXPECT_FALSE(Nachbarzahlen(inverted)(c.row));
        EXPECT_TRUE(Nachbarzahlen(wide)(c.row));
        EXPECT_TRUE(Nachbarzahlen(none)(c.row));
    }
}

} // namespace

} // namespace test_Nachbarzahlen_cases
