// Rankings, user weights, the weighted pick and the forecast files.
#include "MadeUpDraws.h"
#include "RealDraws.h"
#include "TestEnv.h"

#include "core/Globals.h"
#include "core/Lotterie.h"
#include "core/VbRuntime.h"
#include "platform/TextFile.h"
#include "platform/profile.h"
#include "systems/modGewichtung.h"
#include "systems/modNormalverteilung.h"
#include "systems/modZahlAnPos.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>

namespace test_Vorschlag_cases {
namespace {

namespace fs = std::filesystem;
using testenv::DrawOf;

// Every test starts with the paths of its own main.ini and draws.dat set, but neither file is
// written here. A test that needs draws must write them first, through draws() or threeDraws().
class VorschlagTest : public testenv::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        // The table is global, so values left by one test would leak into the next. A row's index
        // is the number itself, 1 to 50. The tests below read columns 0 and 1 as class counts of
        // the two samples, 2 as absence, 3 as frequency and 4 as the user's weight.
        gGewichtung = {};
        gHauptIni = tmp("main.ini");
        gZiehungsDatei = tmp("draws.dat");
    }
    void draws(const std::vector<ZiehungSatz>& d) { testenv::WriteFile(gZiehungsDatei, testenv::RecordBytes(d)); }
    // oldest first: 1 2 3 4 5, then 6 7 8 9 10, then 1 6 11 12 13
    void threeDraws() { draws({DrawOf({1, 2, 3, 4, 5}), DrawOf({6, 7, 8, 9, 10}), DrawOf({1, 6, 11, 12, 13})}); }
    // The default "?" tells a key that was never written from a ranking stored as empty text.
    std::string ranking(const char* section) { return platform::profile::GetString(section, "EuroJackpot", "?", gHauptIni); }
    // Builds the expected text in the form of the rankings: two digits, largest first, joined by
    // semicolons. descending(10, 8) gives "10;09;08".
    static std::string descending(int from, int to)
    {
        std::string t;
        for (int n = from; n >= to; --n)
            t += (t.empty() ? "" : ";") + std::string(n < 10 ? "0" : "") + std::to_string(n);
        return t;
    }
    static std::vector<std::string> lines(const std::string& path)
    {
        return platform::SplitLines(testenv::ReadFile(path));
    }
};

TEST_F(VorschlagTest, RankingsOverThreeDraws)
{
    threeDraws();
    ASSERT_TRUE(modZahlAnPos::WriteAusbleiberRanking());
    // Absence counts back from the newest draw, which is 1. 13 came in the third draw and has 1, 7
    // in the second has 2, 2 in the first has 3. 14 to 50 never came and get the number of draws,
    // also 3, so they tie with 02 to 05. Ties run from the larger number down.
    EXPECT_EQ(ranking("AUSBLEIBER_RANKING"), descending(50, 14) + ";05;04;03;02;10;09;08;07;13;12;11;06;01");
    // 6 and 1 came twice and lead; the others came once. Numbers that were never drawn are left
    // out here, unlike in the absence ranking.
    EXPECT_EQ(ranking("ZIEHUNGSHÄUFIGKEIT_RANKING"), "06;01;13;12;11;10;09;08;07;05;04;03;02");
    struct {
        int n, absence, frequency;
    } const cases[] = {{1, 1, 2}, {2, 3, 1}, {6, 1, 2}, {7, 2, 1}, {13, 1, 1}, {14, 3, 0}, {50, 3, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(gGewichtung[static_cast<size_t>(c.n)][2], c.absence) << c.n;
        EXPECT_EQ(gGewichtung[static_cast<size_t>(c.n)][3], c.frequency) << c.n;
    }
    // a range: only the numbers drawn there; the range is cut to the file
    EXPECT_EQ(modZahlAnPos::FrequencyRanking(2, 2), "10;09;08;07;06");
    EXPECT_EQ(modZahlAnPos::FrequencyRanking(0, 99), ranking("ZIEHUNGSHÄUFIGKEIT_RANKING"));
    // A range whose start lies after its end is empty, not an error.
    EXPECT_EQ(modZahlAnPos::FrequencyRanking(3, 2), "");

    // the other lottery writes under the same key
    lotterie::Waehle(lotterie::Lotterie::EuroMillions);
    draws({DrawOf({5, 4, 3, 2, 1})});
    ASSERT_TRUE(modZahlAnPos::WriteAusbleiberRanking());
    // With a single draw the numbers drawn and those never drawn both have absence 1, so the whole
    // ranking is one tie from 50 down to 1.
    EXPECT_EQ(ranking("AUSBLEIBER_RANKING"), descending(50, 1));
    EXPECT_EQ(ranking("ZIEHUNGSHÄUFIGKEIT_RANKING"), "05;04;03;02;01");
}

TEST_F(VorschlagTest, RankingRuleOrdersByCountThenNumberDown)
{
    std::array<int32_t, 51> c{};
    // 12 and 7 share the count 3, so the larger comes first. Numbers with count 0 do not appear in
    // the text.
    c[40] = 5, c[12] = 3, c[7] = 3, c[2] = 1;
    EXPECT_EQ(modZahlAnPos::RankingText(c), "40;12;07;02");
    EXPECT_EQ(modZahlAnPos::RankingText({}), "");
}

TEST_F(VorschlagTest, DoubtfulOrMissingDrawFileLeavesIniAndColumns)
{
    platform::profile::WriteString("AUSBLEIBER_RANKING", "EuroJackpot", "alt", gHauptIni);
    platform::profile::WriteString("ZIEHUNGSHÄUFIGKEIT_RANKING", "EuroJackpot", "alt", gHauptIni);
    // Marker values: 9 occurs in both bad files below, so counting even part of such a file would
    // change this row.
    gGewichtung[9][2] = 77;
    gGewichtung[9][3] = 66;
    // 0 and 51 lie just outside the range 1 to 50. In the second file a good draw follows the bad
    // one, and the file is refused all the same.
    for (const auto& d : {std::vector<ZiehungSatz>{DrawOf({9, 0, 3, 4, 5})},
                          std::vector<ZiehungSatz>{DrawOf({9, 51, 3, 4, 5}), DrawOf({1, 2, 3, 4, 5})}}) {
        draws(d);
        EXPECT_FALSE(modZahlAnPos::WriteAusbleiberRanking());
        EXPECT_EQ(modZahlAnPos::FrequencyRanking(1, 2), "");
    }
    fs::remove(gZiehungsDatei);
    EXPECT_FALSE(modZahlAnPos::WriteAusbleiberRanking());
    EXPECT_EQ(ranking("AUSBLEIBER_RANKING"), "alt");
    EXPECT_EQ(ranking("ZIEHUNGSHÄUFIGKEIT_RANKING"), "alt");
    EXPECT_EQ(gGewichtung[9][2], 77);
    EXPECT_EQ(gGewichtung[9][3], 66);

    // an empty history is no error: both rankings become empty
    draws({});
    // A missing file returns false and keeps "alt", while a file with no records returns true and
    // overwrites it.
    EXPECT_TRUE(modZahlAnPos::WriteAusbleiberRanking());
    EXPECT_EQ(ranking("AUSBLEIBER_RANKING"), "");
    EXPECT_EQ(ranking("ZIEHUNGSHÄUFIGKEIT_RANKING"), "");
}

TEST_F(VorschlagTest, NumbersOfADrawRangeOnceAtTheirFirstPlace)
{
    draws({DrawOf({1, 2, 3, 4, 5}), DrawOf({10, 9, 8, 7, 6}), DrawOf({13, 1, 6, 12, 11})});
    // Numbers keep the order in which they were drawn; they are not sorted.
    EXPECT_EQ(modZahlAnPos::ZiehungsZahlen(3, 3).zahlen, (std::vector<int>{13, 1, 6, 12, 11}));
    auto a = modZahlAnPos::ZiehungsZahlen(2, 3);
    EXPECT_TRUE(a.ok);
    // 1 is new in draw 3 and is kept, but 6 already stands in draw 2 and is skipped, so ten drawn
    // numbers give nine.
    EXPECT_EQ(a.zahlen, (std::vector<int>{10, 9, 8, 7, 6, 13, 1, 12, 11}));
    // There is no draw 4: ok turns false, yet the five numbers of draw 3 are still returned. A
    // caller has to look at ok and not at whether the list is empty.
    a = modZahlAnPos::ZiehungsZahlen(3, 4);
    EXPECT_FALSE(a.ok);
    EXPECT_EQ(a.zahlen.size(), 5u);
}

TEST_F(VorschlagTest, UserWeightsFromAndToTheIni)
{
    // A start value of 1 shows which rows LeseUser leaves alone. Empty text touches none, and a
    // text of three fields leaves row 4 as it was.
    for (auto& row : gGewichtung)
        row[4] = 1;
    modGewichtung::LeseUser("");
    EXPECT_EQ(gGewichtung[1][4], 1);
    modGewichtung::LeseUser("5;0;7");
    EXPECT_EQ(gGewichtung[1][4], 5);
    EXPECT_EQ(gGewichtung[2][4], 0);
    EXPECT_EQ(gGewichtung[3][4], 7);
    EXPECT_EQ(gGewichtung[4][4], 1);
    std::string sixty;
    for (int k = 1; k <= 60; ++k)
        sixty += std::to_string(k) + ";";
    // The text has more fields than there are numbers. Field k goes to row k, and what follows
    // field 50 must not be written past the table.
    modGewichtung::LeseUser(sixty + "x;2.5");
    EXPECT_EQ(gGewichtung[50][4], 50);
    modGewichtung::LeseUser("x;2.5;3.5;012");
    // A field that is no number counts as 0; it does not keep the old weight.
    EXPECT_EQ(gGewichtung[1][4], 0);
    EXPECT_EQ(gGewichtung[2][4], 2); // rounded half to even
    EXPECT_EQ(gGewichtung[3][4], 4);
    EXPECT_EQ(gGewichtung[4][4], 12);

    // A cell keeps its digits only, three at most, and becomes "000" when none remain. Leading
    // zeros stay, and short entries are not padded.
    struct {
        const char* typed;
        const char* kept;
    } const cells[] = {{"12", "12"}, {"", "000"}, {"007", "007"}, {"1a2", "12"}, {"1234", "123"}, {" ", "000"}};
    for (const auto& c : cells)
        EXPECT_EQ(modGewichtung::UserZelle(c.typed), c.kept) << c.typed;
    std::array<std::string, 51> z;
    z.fill("001");
    z[2] = "";
    z[50] = "12";
    const std::string text = modGewichtung::UserText(z);
    EXPECT_EQ(text.substr(0, 12), "001;000;001;");
    EXPECT_EQ(text.substr(text.size() - 7), ";001;12");
    // Entry 0 of the array is not written: 50 fields need 49 separators, and the text begins with
    // z[1].
    EXPECT_EQ(std::count(text.begin(), text.end(), ';'), 49);
}

TEST_F(VorschlagTest, WeightedPickDrawsOnlyFreeNumbersByTheirWeight)
{
    // a steady sweep over [0, 1) stands for the random numbers
    int step = 0;
    // Yields 0.0005, 0.0015 and so on up to 0.9995, then starts again, so 1000 values cover the
    // range evenly and the hit counts can be checked exactly.
    auto sweep = [&step] { return ((step++ % 1000) + 0.5) / 1000.0; };
    auto always = [](int64_t, int64_t) { return true; };
    std::array<bool, 51> chosen{};
    gGewichtung[1][4] = 3;
    gGewichtung[2][4] = 1;
    std::array<int, 51> hits{};
    for (int i = 0; i < 1000; ++i) {
        const auto z = modGewichtung::Ziehe(4, chosen, 1, sweep, always);
        ASSERT_EQ(z.zahlen.size(), 1u);
        ++hits[static_cast<size_t>(z.zahlen[0])];
    }
    // Weights 3 and 1 add up to 4, so number 1 owns three quarters of the range: 750 of the 1000
    // values, with 250 left for number 2.
    EXPECT_EQ(hits[1], 750);
    EXPECT_EQ(hits[2], 250);

    // two wanted, one with weight left: it comes, then the pick stops
    auto z = modGewichtung::Ziehe(4, chosen, 3, sweep, always);
    // Only 1 and 2 carry a weight, so asking for three yields two and sets erschoepft. Numbers of
    // weight 0 are never used to fill up.
    EXPECT_EQ(z.zahlen.size(), 2u);
    EXPECT_TRUE(z.erschoepft);
    chosen[1] = true;
    z = modGewichtung::Ziehe(4, chosen, 2, sweep, always);
    EXPECT_EQ(z.zahlen, std::vector<int>{2});
    EXPECT_TRUE(z.erschoepft);
    // The two ways to end short are kept apart: erschoepft means that no weight was left,
    // abgebrochen that the callback said stop.
    EXPECT_FALSE(z.abgebrochen);

    // no weighting: every free number may come, each once
    for (auto& row : gGewichtung)
        row[5] = 3;
    chosen = {};
    for (int n = 1; n <= 46; ++n)
        chosen[static_cast<size_t>(n)] = true;
    z = modGewichtung::Ziehe(5, chosen, 4, vb::Rnd, always);
    std::vector<int> got = z.zahlen;
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, (std::vector<int>{47, 48, 49, 50}));
    // Four wanted and exactly four free: using up the last number does not count as erschoepft,
    // because the request was met.
    EXPECT_FALSE(z.erschoepft);

    // the stop flag is asked before each number
    int asked = 0;
    // The callback agrees twice and refuses the third time, so two of the ten numbers come.
    z = modGewichtung::Ziehe(5, {}, 10, vb::Rnd, [&asked](int64_t, int64_t) { return ++asked <= 2; });
    EXPECT_EQ(z.zahlen.size(), 2u);
    EXPECT_TRUE(z.abgebrochen);
}

TEST_F(VorschlagTest, SampleValuesKeepADecimalComma)
{
    struct {
        double v;
        // The last case shows the limit of 15 significant digits; trailing zeros are not written.
        const char* text;
    } const cases[] = {{12.5, "12,5"}, {0, "0"}, {49.999999999999, "49,999999999999"}, {1.0 / 3, "0,333333333333333"}};
    for (const auto& c : cases) {
        EXPECT_EQ(modNormalverteilung::FormatWert(c.v), c.text);
        EXPECT_DOUBLE_EQ(modNormalverteilung::LeseWert(c.text), std::stod(std::regex_replace(c.text, std::regex(","), ".")));
    }
    EXPECT_DOUBLE_EQ(modNormalverteilung::LeseWert("2.25"), 2.25);
    EXPECT_DOUBLE_EQ(modNormalverteilung::LeseWert(" 1,5e-05"), 1.5e-05);
    // Text that cannot be read gives 0 without any sign of an error, so a caller cannot tell it
    // from a real 0.
    EXPECT_EQ(modNormalverteilung::LeseWert("abc"), 0);
    EXPECT_EQ(modNormalverteilung::LeseWert(""), 0);
    const double v = 17.123456789012345;
    // 15 digits keep 17.1234567890123, which is about 4.5e-14 off, hence the tolerance of 1e-13.
    EXPECT_NEAR(modNormalverteilung::LeseWert(modNormalverteilung::FormatWert(v)), v, 1e-13);
}

TEST_F(VorschlagTest, ClassesOfASampleAndTheResultLines)
{
    // 0, 0.5, ..., 25: step 0.5, class k ends at k/2
    std::vector<std::string> values;
    for (int i = 0; i <= 50; ++i)
        values.push_back(modNormalverteilung::FormatWert(i / 2.0));
    values.push_back("kein Wert"); // counts as 0
    const std::string sample = tmp("sample.txt");
    testenv::WriteFile(sample, platform::JoinCrLf(values) + "\r\n");
    modNormalverteilung::ErgebnisSchreiben = false;
    ASSERT_TRUE(modNormalverteilung::CountKlassen(sample, 0));
    EXPECT_EQ(gGewichtung[1][0], 3); // 0, 0.5 and the unreadable line
    // The upper bound belongs to its class: 0.5 fell into class 1, so class 2 holds only the value
    // 1.
    EXPECT_EQ(gGewichtung[2][0], 1);
    EXPECT_EQ(gGewichtung[50][0], 1);
    EXPECT_FALSE(fs::exists(modNormalverteilung::ErgebnisDatei()));

    // the second sample: rises of 2 in classes 1, 2 and 3, of 1 in class 4
    for (const char* extra : {"0,1", "0,2", "0,9", "0,8", "1,4", "1,3", "1,8"})
        values.push_back(extra);
    // The added values stay below 25, so the step remains 0.5 and the classes can be compared with
    // the first count.
    testenv::WriteFile(sample, platform::JoinCrLf(values) + "\r\n");
    modNormalverteilung::ErgebnisSchreiben = true;
    // The result lines compare column 1 with column 0, so the count into column 0 has to come
    // first.
    ASSERT_TRUE(modNormalverteilung::CountKlassen(sample, 1));
    // The switch is global and is put back so that later calls do not write a result file.
    modNormalverteilung::ErgebnisSchreiben = false;
    // labels are the whole parts of the class bounds 0.5, 1 and 1.5
    EXPECT_EQ(testenv::ReadFile(modNormalverteilung::ErgebnisDatei()), "0000002 00\r\n0000002 01\r\n0000002 01\r\n");
    // 00 is no number and the second 01 is taken already
    EXPECT_EQ(modNormalverteilung::VorschlagZahlen(modNormalverteilung::ErgebnisDatei()), std::vector<int>{1});

    testenv::WriteFile(tmp("result.txt"), "0000003 07\r\n0000012 44\r\n  0000003 12\r\n0000002 00\r\n");
    // The highest rise comes first. Both 3s follow with 12 before 7, although 7 stands earlier in
    // the file, and leading blanks do no harm.
    EXPECT_EQ(modNormalverteilung::VorschlagZahlen(tmp("result.txt")), (std::vector<int>{44, 12, 7}));
    testenv::WriteFile(tmp("result.txt"), "");
    EXPECT_EQ(modNormalverteilung::VorschlagZahlen(tmp("result.txt")), std::vector<int>{});
    // A missing file gives no list at all, while an empty file gives an empty one.
    EXPECT_EQ(modNormalverteilung::VorschlagZahlen(tmp("missing.txt")), std::nullopt);
}

TEST_F(VorschlagTest, ForecastRunWritesBothSamplesAndItsColumns)
{
    threeDraws();
    gGewichtung[7][4] = -2;
    gGewichtung[8][4] = 0;
    gGewichtung[9][4] = 12;
    ASSERT_TRUE(modNormalverteilung::CreateVorhersage());
    const auto aktuell = lines(modNormalverteilung::AktuellDatei());
    const auto vorhersage = lines(modNormalverteilung::VorhersageDatei());
    ASSERT_EQ(aktuell.size(), 150u);
    ASSERT_EQ(vorhersage.size(), 155u);
    for (const auto* sample : {&aktuell, &vorhersage})
        for (const std::string& l : *sample) {
            // Samples are written with a decimal comma; a point would mean that FormatWert was
            // bypassed.
            ASSERT_EQ(l.find('.'), std::string::npos) << l;
            const double v = modNormalverteilung::LeseWert(l);
            ASSERT_TRUE(v >= 0 && v < 50) << l;
        }
    int sum0 = 0, sum1 = 0;
    for (size_t n = 1; n <= 50; ++n) {
        EXPECT_EQ(gGewichtung[n][5], 3);
        sum0 += gGewichtung[n][0];
        sum1 += gGewichtung[n][1];
    }
    // the largest value may fall just above the last bound
    EXPECT_GE(sum0, 149);
    EXPECT_LE(sum0, 150);
    EXPECT_GE(sum1, 154);
    EXPECT_LE(sum1, 155);
    // The run raises user weights below 1 to 1, here -2 and 0, and leaves the 12 alone.
    EXPECT_EQ(gGewichtung[7][4], 1);
    EXPECT_EQ(gGewichtung[8][4], 1);
    EXPECT_EQ(gGewichtung[9][4], 12);
    // every result line is a class that rose by more than 1
    const std::regex line("(\\d{7}) (\\d\\d)");
    for (const std::string& l : lines(modNormalverteilung::ErgebnisDatei())) {
        std::smatch m;
        ASSERT_TRUE(std::regex_match(l, m, line)) << l;
        EXPECT_GT(std::stoi(m[1]), 1);
    }

    // without a draw file the run ends and the old files are gone
    fs::remove(gZiehungsDatei);
    EXPECT_FALSE(modNormalverteilung::CreateVorhersage());
    EXPECT_FALSE(fs::exists(modNormalverteilung::AktuellDatei()));
    EXPECT_FALSE(fs::exists(modNormalverteilung::ErgebnisDatei()));
}

} // namespace

} // namespace test_Vorschlag_cases
