// The tip-list comparison through the real program: opened from the winnings
// menu, switched to a folder of lists, three of four lists counted against the last five real draws (two
// of them in one week), then summed; the results file is checked byte for
// byte against a count of every row against every draw.
#include "ListE2E.h"
#include "RealDraws.h"
#include "TipRows.h"

#include "core/ModTools_progress.h"
#include "core/VbRuntime.h"
#include "core/modMain.h"
#include "draws/modComboLoader.h"
#include "platform/TextFile.h"

#include <bit>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>

namespace fs = std::filesystem;
using namespace testenv;

namespace test_TippsVergleichen_e2e_cases {
namespace {

using TippsVergleichenE2E = ListE2E;

// Sets bit z[i] for each of the n numbers, so ANDing two masks and counting the bits gives how
// many numbers a row and a draw share, whatever their order. Rows 3 8 20 31 44 and 8 9 20 40 41
// share bits 8 and 20, which counts as 2. A number must stay below 64 for the shift to be defined;
// 1 to 50 fit.
uint64_t Mask(const uint8_t* z, int n)
{
    uint64_t m = 0;
    for (int i = 0; i < n; ++i)
        m |= uint64_t{1} << z[i];
    return m;
}

// Builds lists whose hits are known from the draws, lets the program compare and sum three of
// them, then recomputes the results file independently and compares the text as a whole.
TEST_F(TippsVergleichenE2E, ComparesChosenListsOverAPeriodAndSumsThem)
{
    const auto draws = PrepareRealDrawFiles(home());
    const auto entries = modComboLoader::ZiehungsEintraege(home() + "/DAT/" + modMain::DrawFileName("QX5aus50_2aus12"));
    ASSERT_EQ(entries.size(), draws.size());
    const size_t n = draws.size();
    // The last five draws; the script picks the same span by setting the period's ends to entries
    // n-5 and n-1, so both sides count over identical draws.
    const std::vector<ZiehungSatz> period(draws.end() - 5, draws.end());

    // rows made from the period's draws (every class turns up) and random rows
    std::mt19937 rng(53);
    // Shuffles 1 to 50 and takes the first five, sorted, so a row never repeats a main number. The
    // two Euro numbers are drawn independently and may coincide. The fixed seed makes runs
    // repeatable, and the expectation is computed from these same rows, so no particular sequence
    // matters.
    auto random = [&](int count) {
        std::vector<TippSatz> rows;
        for (int k = 0; k < count; ++k) {
            std::vector<int> all(50);
            for (int i = 0; i < 50; ++i)
                all[static_cast<size_t>(i)] = i + 1;
            std::shuffle(all.begin(), all.end(), rng);
            std::sort(all.begin(), all.begin() + 5);
            rows.push_back(Row({all[0], all[1], all[2], all[3], all[4]}, static_cast<int>(rng() % 12) + 1,
                               static_cast<int>(rng() % 12) + 1));
        }
        return rows;
    };
    // 5 draws x 4 values of keep x 3 Euro variants give 60 rows.
    std::vector<TippSatz> fromDraws;
    for (const ZiehungSatz& d : period)
        for (int keep = 5; keep >= 2; --keep) {
            // Keeps the first numbers of the draw and fills up with the smallest numbers that are
            // neither drawn nor already in the row, so the hits in this draw are exactly keep.
            // With the draw 3 8 20 31 44 and keep 3 the row becomes 3 8 20 1 2.
            std::vector<int> z(d.Zahlen, d.Zahlen + keep);
            for (int x = 1; z.size() < 5; ++x)
                if (std::find(d.Zahlen, d.Zahlen + 5, x) == d.Zahlen + 5 && std::find(z.begin(), z.end(), x) == z.end())
                    z.push_back(x);
            // Variant 0 has no Euro number (0 stands for none), variant 1 the draw's first and
            // variant 2 both.
            for (int e = 0; e < 3; ++e)
                fromDraws.push_back(Row({z[0], z[1], z[2], z[3], z[4]}, e >= 1 ? d.Eurozahlen[0] : 0,
                                        e >= 2 ? d.Eurozahlen[1] : 0));
        }
    // a folder below the tip folder: the main window's closing clears the
    // tip folder itself of everything but lists
    const std::string folder = tipFolder() + "/Vergleich";
    fs::create_directories(folder);
    // The names sort in this order, so a position here is also the index the script selects in
    // File1. B_nicht is left unselected and must not show up in the results.
    const std::vector<std::pair<std::string, std::vector<TippSatz>>> lists = {
        {"A_Ziehungen.qxt", fromDraws}, {"B_nicht.qxt", random(10)}, {"C_Zufall.qxt", random(400)},
        {"D_Bank.qxt", random(150)}};
    for (const auto& [name, rows] : lists)
        WriteRows(folder + "/" + name, rows);
    // Gives D_Bank its own SZ and BZ, which change its two columns and its U/O threshold; the
    // other lists have no companion file and are expected with 50 and 0.
    WriteFile(folder + "/D_Bank.ini", "[ZAHLENAUSWAHL]\r\nSZ=10\r\nBZ=1\r\n");

    // Order matters: the folder is changed before files are selected, files and period are set
    // before the run, and the sums come before the dumps, because the grid has to be read while
    // the window is still open.
    WriteFile(tmp("script.txt"),
              platform::JoinCrLf({"key frmMain Escape", "click mnuGewinne(0)", "click cmdButton(3)/btnSeekFolder", "select File1 0", "select File1 2", "select File1 3",
                                  "set cmbVON " + entries[n - 5], "set cmbBis " + entries[n - 1],
                                  "click cmdButton(2)", "click cmdButton(5)", "dump Grid1 " + tmp("grid.txt"),
                                  "dump txtAnzZhg " + tmp("anzahl.txt"), "click cmdButton(0)"}));
    Result r = start({}, {"folder " + folder}, {"TIRVO_TEST_SCRIPT=" + tmp("script.txt")});
    ASSERT_EQ(r.exitCode, 0) << r.log;

    // the expected lines, counted row by row against each draw
    const int codes[12] = {25, 15, 5, 24, 14, 4, 23, 22, 13, 3, 21, 12};  // Eurojackpot's slots 0..11
    std::string want;
    // Indexed by column counted from 1: 4 is the rows, 5 the "under" numbers, 6 to 18 the class
    // slots and 20 the wins. Column 19 is never added to and enters the sum line as zero.
    int64_t sums[21] = {};
    for (size_t li : {0u, 2u, 3u}) {
        const auto& [name, rows] = lists[li];
        // The largest code is 5 + 10 x 2 = 25, hence 26 entries.
        int64_t hist[26] = {};
        int count[51] = {};
        for (const TippSatz& t : rows) {
            for (uint8_t z : t.Zahlen)
                ++count[z];
            for (const ZiehungSatz& d : period) {
                const int main = std::popcount(Mask(t.Zahlen, 5) & Mask(d.Zahlen, 5));
                int euro = 0;
                // A Euro number 0 is skipped, so a row without Euro numbers can never score a Euro
                // hit.
                for (uint8_t e : t.Eurozahlen)
                    euro += e != 0 && (e == d.Eurozahlen[0] || e == d.Eurozahlen[1]);
                if (main >= 1)
                    ++hist[main + 10 * euro];
            }
        }
        const int sz = li == 3 ? 10 : 50, bz = li == 3 ? 1 : 0;
        // Integer division, as for D_Bank: 4 x 150 / 10 = 60, and for C_Zufall: 5 x 400 / 50 = 40.
        // A number occurring exactly that often counts as "over"; one that occurs in no row counts
        // on neither side.
        const int64_t threshold = (5 - bz) * static_cast<int64_t>(rows.size()) / sz;
        int under = 0, over = 0;
        for (int z = 1; z <= 50; ++z)
            if (count[z] > 0)
                (count[z] < threshold ? under : over)++;
        char uo[32];
        std::snprintf(uo, sizeof uo, "%02d/%02d", under, over);
        std::string line = name + ";" + std::to_string(sz) + ";" + std::to_string(bz) + ";" +
                           ModTools::FormatAnzahl(static_cast<int64_t>(rows.size()), ".") + ";" + uo;
        int64_t wins = 0;
        // Thirteen slots are written although twelve classes have codes; the last one is a plain
        // 0.
        for (int k = 0; k < 13; ++k) {
            const int64_t v = k < 12 ? hist[codes[k]] : 0;
            wins += v;
            line += ";" + std::to_string(v);
            sums[6 + k] += v;
        }
        // The double semicolon leaves one empty field between the slots and the wins, which puts
        // the wins at index 19 counted from 0.
        line += ";;" + std::to_string(wins);
        sums[4] += static_cast<int64_t>(rows.size());
        sums[5] += under;
        sums[20] += wins;
        want += line + "\r\n";
    }
    std::string sumLine = "SPALTENSUMMEN:; ; ";
    for (int c = 4; c <= 20; ++c)
        sumLine += ";" + ModTools::FormatAnzahl(sums[c], ".");
    char share[32];
    // Wins per hundred rows and draw: 61 wins on the 610 rows over 5 draws would be 61 x 100 / 610
    // / 5 = 2.000, written "2,000" once the point is replaced.
    std::snprintf(share, sizeof share, "%.3f", static_cast<double>(sums[20]) * 100.0 / static_cast<double>(sums[4]) / 5);
    std::string s = share;
    s[s.find('.')] = ',';
    sumLine += ";" + s;
    want += sumLine + "\r\n";
    EXPECT_EQ(ReadFile(folder + "/Tippvergleich.txt"), want);

    const auto grid = lines(tmp("grid.txt"));
    // Header, three compared lists and the sum line.
    ASSERT_EQ(grid.size(), 5u) << ReadFile(tmp("grid.txt"));
    EXPECT_EQ(grid[0], "Dateiname\tSZ\tBZ\tReihen\tU/O\t5+2\t5+1\t5+0\t4+2\t4+1\t4+0\t3+2\t2+2\t3+1\t3+0\t1+2\t2+1\t\t"
                       "Gewinne\tAnteil %\t[A]\t[V]");
    EXPECT_EQ(grid[1].substr(0, 16), "A_Ziehungen.qxt\t");
    EXPECT_EQ(grid[4].substr(0, 15), "SPALTENSUMMEN:\t");
    const auto last = vb::Split(grid[4], '\t');
    // The grid has one field fewer than the file before the wins: "Gewinne" is at index 18 and the
    // share at 19, followed by [A] and [V].
    ASSERT_EQ(last.size(), 22u);
    EXPECT_EQ(last[19], s);  // the share over the five draws of the period
    EXPECT_EQ(ReadFile(tmp("anzahl.txt")).substr(0, 1), "5");
}

// EuroMillions on an Austrian slip: 2+0 became a class with the Tuesday
// draws of 10.05.2011. Over four Friday draws of April 2010 a list whose
// every row holds two numbers of one draw wins nothing; over a period across
// that day both lists' lines are those of a count of every row against every
// draw that takes 2+0 from that day on.
TEST_F(TippsVergleichenE2E, TwoPlusZeroCountsOnlyInDrawsOfItsDays)
{
    slipType = "Österreich";
    using namespace std::chrono;
    // Formats a day as dd.mm.yyyy, for example 02.04.2010; ten characters and the terminator fit
    // the buffer.
    auto datum = [](sys_days d) {
        const year_month_day t{d};
        char buf[16];
        std::snprintf(buf, sizeof buf, "%02u.%02u.%04d", unsigned(t.day()), unsigned(t.month()), int(t.year()));
        return std::string(buf);
    };
    // Fridays from 02.04.2010, then Tuesdays and Fridays from 10.05.2011
    const sys_days tuesdays = year{2011} / 5 / 10;
    std::vector<sys_days> tage;
    // Runs weekly up to 06.05.2011, the last Friday before the change, which gives 58 days.
    for (sys_days d = year{2010} / 4 / 2; d < tuesdays; d += days{7})
        tage.push_back(d);
    // k / 2 is the week and k % 2 chooses Tuesday or Friday: k = 0, 1, 2 give 10.05., 13.05. and
    // 17.05.2011. The list stays ascending, and tage[i] remains the day of draws[i], on which the
    // expectation relies.
    for (int k = 0; k < 8; ++k)
        tage.push_back(tuesdays + days{7 * (k / 2) + 3 * (k % 2)});
    std::mt19937 rng(2011);
    std::vector<ZiehungSatz> draws;
    for (size_t i = 0; i < tage.size(); ++i) {
        ZiehungSatz z;
        z.SetDatum(datum(tage[i]));
        std::vector<int> all(50);
        for (int v = 0; v < 50; ++v)
            all[static_cast<size_t>(v)] = v + 1;
        std::shuffle(all.begin(), all.end(), rng);
        std::sort(all.begin(), all.begin() + 5);
        for (int k = 0; k < 5; ++k)
            // the four April draws: 1-5, 6-10, 11-15, 16-20
            z.Zahlen[k] = static_cast<uint8_t>(i < 4 ? static_cast<int>(i) * 5 + k + 1 : all[static_cast<size_t>(k)]);
        // The later draws take one Euro number from 1 to 4 and one from 5 to 8, so the two never
        // coincide and none exceeds 8.
        z.Eurozahlen[0] = static_cast<uint8_t>(i < 4 ? 1 : 1 + rng() % 4);
        z.Eurozahlen[1] = static_cast<uint8_t>(i < 4 ? 2 : 5 + rng() % 4);
        const bool zweiNull = tage[i] >= tuesdays;
        for (int k = 0; k < 13; ++k) {
            // Index 12 is the 2+0 class: before the change it has neither winners nor a payout,
            // while the other twelve have both throughout.
            z.Gewinner[k] = k < 12 || zweiNull ? 3 : 0;
            z.Quote[k] = k < 12 || zweiNull ? 10.0 + k : 0.0;
        }
        draws.push_back(z);
    }
    WriteFile(home() + "/RZZQ.TXT", GermanDrawsText(draws, 13));
    // This run without script steps comes first because the draw file read next, whose entries
    // name the period's ends, must already hold the draws from the text.
    ASSERT_EQ(start({}, {}).exitCode, 0);
    const auto entries = modComboLoader::ZiehungsEintraege(home() + "/DAT/RZ5_50_2_12.dat");
    ASSERT_EQ(entries.size(), draws.size());

    // two numbers of one April draw and three no draw of April holds, Euro
    // numbers none of them has: one 2+0 each
    std::vector<TippSatz> paare;
    // Ten pairs from each block of five make 40 rows; d = 1, a = 2, b = 4 gives 7 9 46 47 48. Euro
    // numbers 11 and 12 lie above any drawn here, so Euro hits cannot lift a row into another
    // class.
    for (int d = 0; d < 4; ++d)
        for (int a = 1; a <= 5; ++a)
            for (int b = a + 1; b <= 5; ++b)
                paare.push_back(Row({d * 5 + a, d * 5 + b, 46, 47, 48}, 11, 12));
    std::vector<TippSatz> zufall;
    for (int k = 0; k < 300; ++k) {
        std::vector<int> all(50);
        for (int v = 0; v < 50; ++v)
            all[static_cast<size_t>(v)] = v + 1;
        std::shuffle(all.begin(), all.end(), rng);
        zufall.push_back(Row({all[0], all[1], all[2], all[3], all[4]}, 1 + static_cast<int>(rng() % 6),
                             7 + static_cast<int>(rng() % 6)));
    }
    const std::string folder = home() + "/Österreich/RZ5aus50_2aus12/Vergleich";
    fs::create_directories(folder);
    WriteRows(folder + "/A_Paare.qxt", paare);
    WriteRows(folder + "/B_Zufall.qxt", zufall);

    // the plain count: slot s takes code main + 10 x Euro; 2+0 only on its days
    const int codes[13] = {25, 15, 5, 24, 14, 23, 4, 22, 13, 3, 21, 12, 2};
    // Returns the thirteen slot counts followed by their total at index 13, the same layout that
    // counted() reads from a results line. Both ends, von and bis, are included.
    auto expected = [&](const std::vector<TippSatz>& rows, size_t von, size_t bis) {
        std::vector<int64_t> v(14, 0);
        for (const TippSatz& t : rows)
            for (size_t i = von; i <= bis; ++i) {
                const ZiehungSatz& d = draws[i];
                const int main = std::popcount(Mask(t.Zahlen, 5) & Mask(d.Zahlen, 5));
                int euro = 0;
                for (uint8_t e : t.Eurozahlen)
                    euro += e != 0 && (e == d.Eurozahlen[0] || e == d.Eurozahlen[1]);
                for (int s = 0; s < 13; ++s)
                    if (main >= 1 && main + 10 * euro == codes[s] && (s < 12 || tage[i] >= tuesdays)) {
                        ++v[static_cast<size_t>(s)];
                        ++v[13];
                    }
            }
        return v;
    };
    // q01..q13 and "Gewinne" of a results line, digit groups dropped
    auto counted = [](const std::string& line) {
        const auto f = vb::Split(line, ';');
        std::vector<int64_t> v;
        // Index 18 is the empty field before the wins and is left out, since std::stoll throws on
        // an empty string. "1.234" is read as 1234, and a field the line lacks becomes -1, which
        // no count can equal.
        for (size_t k : {5u, 6u, 7u, 8u, 9u, 10u, 11u, 12u, 13u, 14u, 15u, 16u, 17u, 19u}) {
            std::string digits;
            for (char c : k < f.size() ? std::string(f[k]) : std::string("-1"))
                if (c != '.')
                    digits += c;
            v.push_back(std::stoll(digits));
        }
        return v;
    };
    const std::vector<int64_t> nichts(14, 0);
    // Checks the expectation itself first: if it found a class here, agreement with the program
    // would not prove that 2+0 is left out.
    ASSERT_EQ(expected(paare, 0, 3), nichts) << "the oracle sees no class in April 2010";
    struct Case {
        const char* what;
        size_t von, bis;
    } cases[] = {{"four Friday draws of April 2010", 0, 3}, {"across 10.05.2011", 0, draws.size() - 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes the previous case's results, so the lines read below can only come from this
        // run.
        fs::remove(folder + "/Tippvergleich.txt");
        WriteFile(tmp("script.txt"),
                  platform::JoinCrLf({"key frmMain Escape", "click mnuGewinne(0)", "click cmdButton(3)/btnSeekFolder",
                                      "select File1 0", "select File1 1", "set cmbVON " + entries[c.von],
                                      "set cmbBis " + entries[c.bis], "click cmdButton(2)", "click cmdButton(0)"}));
        Result r = start({}, {"folder " + folder}, {"TIRVO_TEST_SCRIPT=" + tmp("script.txt")});
        ASSERT_EQ(r.exitCode, 0) << r.log;
        const auto got = lines(folder + "/Tippvergleich.txt");
        // One line per list and no sum line, as this script does not click cmdButton(5).
        ASSERT_EQ(got.size(), 2u) << ReadFile(folder + "/Tippvergleich.txt");
        EXPECT_EQ(got[0].substr(0, 12), "A_Paare.qxt;");
        EXPECT_EQ(counted(got[0]), expected(paare, c.von, c.bis)) << got[0];
        EXPECT_EQ(got[1].substr(0, 13), "B_Zufall.qxt;");
        EXPECT_EQ(counted(got[1]), expected(zufall, c.von, c.bis)) << got[1];
    }
    // Without a 2+0 hit in the later draws, the second case would also pass for a program that
    // never counts the class.
    EXPECT_GT(expected(paare, 0, draws.size() - 1)[12], 0) << "2+0 hits of the later draws are counted";
}

// Three packs compared, all lines chosen by the pop-up, Shift released: the
// 2-combination listing opens, Beste 2 takes packs 2 and 3 (30 pairs, pack 1
// lies inside pack 2), and "&schwarz" leaves only those two ticked.
TEST_F(TippsVergleichenE2E, SelectedLinesGoToThePairListingAndBestXComesBack)
{
    const auto draws = PrepareRealDrawFiles(home());
    const auto entries = modComboLoader::ZiehungsEintraege(home() + "/DAT/" + modMain::DrawFileName("QX5aus50_2aus12"));
    const size_t n = entries.size();
    const std::string folder = tipFolder() + "/Packs";
    fs::create_directories(folder);
    // Five numbers form 10 pairs. Pack 2 covers 20, including the 10 of pack 1, and pack 3 adds 10
    // others, so packs 2 and 3 together reach the 30 expected in the message.
    WriteRows(folder + "/Basis(0001).qxt", {Row({1, 2, 3, 4, 5})});
    WriteRows(folder + "/Basis(0002).qxt", {Row({1, 2, 3, 4, 5}), Row({6, 7, 8, 9, 10})});
    WriteRows(folder + "/Basis(0003).qxt", {Row({11, 12, 13, 14, 15})});

    // Grid1 names the grid of the window in front: the first dump reads the pair listing, the
    // second the comparison grid after the listing has closed. The ticks must therefore be dumped
    // between the two clicks on cmdButton(0).
    WriteFile(tmp("script.txt"),
              platform::JoinCrLf({"key frmMain Escape", "click mnuGewinne(0)", "click cmdButton(3)/btnSeekFolder", "select File1 0",
                                  "select File1 1", "select File1 2", "set cmbVON " + entries[n - 3],
                                  "set cmbBis " + entries[n - 1], "click cmdButton(2)", "cell Grid1 1 1 right",
                                  "click mnuSelect(2)",
                                  "key Grid1 Shift", "dump Grid1 " + tmp("pairs.txt"), "click cmdButton(3)/5",
                                  "click cmdButton(2)", "click cmdButton(0)", "dump Grid1 " + tmp("grid.txt"),
                                  "click cmdButton(0)"}));
    Result r = start({}, {"folder " + folder, "msgbox Yes", "msgbox No", "msgbox No"},
                     {"TIRVO_TEST_SCRIPT=" + tmp("script.txt")});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    EXPECT_NE(r.log.find("Die höchste Anzahl = 0030"), std::string::npos) << r.log;

    const auto pairs = lines(tmp("pairs.txt"));
    ASSERT_GE(pairs.size(), 2u) << ReadFile(tmp("pairs.txt"));
    EXPECT_EQ(pairs[0], "2er\tAnz\t0001\t0002\t0003");
    // Pair 1 and 2 occurs once in pack 1 and once in pack 2, hence the count 0002 and an empty
    // cell for pack 3.
    EXPECT_EQ(pairs[1], "01.02\t0002\t1\t1\t");
    const auto grid = lines(tmp("grid.txt"));
    ASSERT_EQ(grid.size(), 4u) << ReadFile(tmp("grid.txt"));
    const std::string names[] = {"Basis(0001).qxt", "Basis(0002).qxt", "Basis(0003).qxt"};
    // The expected last cell of each line, column [V]: pack 1 has lost its tick, packs 2 and 3
    // keep theirs.
    const char* ticks[] = {"0", "1", "1"};
    for (size_t k = 0; k < 3; ++k) {
        const auto cells = vb::Split(grid[k + 1], '\t');
        ASSERT_EQ(cells.size(), 22u);
        EXPECT_EQ(cells.front(), names[k]);
        EXPECT_EQ(cells.back(), ticks[k]) << names[k];
    }
}

} // namespace

} // namespace test_TippsVergleichen_e2e_cases
