/*
 * Checks how chosen numbers become rows of five: reading the typed text, the info lines, the rows
 * cut from an order and the repeated mixing. DistributionRows and MixingRows both slide a window
 * of five over the order, wrapping at its end. A Mixing takes an order and a number of passes; Run
 * does the work, reports through hooks and writes repeated rows to a log. Complete and Rows are
 * meaningful after Run, and a further Run on the same object starts from the beginning.
 */
#include "TestEnv.h"

#include "analysis/modPseudoGenerator.h"

#include <filesystem>
#include <map>
#include <set>
#include <sstream>

namespace test_modPseudoGenerator_cases {
namespace {

using namespace modPseudoGenerator;

class PseudoGenerator : public testenv::ProgramFolderTest {};

TEST_F(PseudoGenerator, ChosenNumberText)
{
    const struct {
        const char* text;
        // Counts the raw pieces before validation. Outer blanks are cut, but two blanks inside
        // leave an empty piece, so "  3  x 12 " has four: 3, the empty one, x and 12.
        size_t items;
        const char* validated;
        std::vector<int> chosen;
        bool outside;
    } cases[] = {
        {"5 5 60 7", 4, "5 7", {5, 7}, true},
        {"  3  x 12 ", 4, "3 12", {3, 12}, true},  // an empty item and "x" count as 0
        {"50 1 07", 3, "50 1 7", {1, 7, 50}, false},
        {"", 0, "", {}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Items(c.text).size(), c.items) << c.text;
        // Validate keeps the typed order and drops repeats, values outside 1..50 and leading
        // zeros. The loop below walks from 1 to 50, so the same text "50 1 07" gives "50 1 7" here
        // but 1, 7, 50 there.
        EXPECT_EQ(Validate(c.text), c.validated) << c.text;
        const Marks m = Mark(c.text);
        std::vector<int> chosen;
        for (int i = 1; i <= 50; ++i)
            if (m.chosen[static_cast<size_t>(i)])
                chosen.push_back(i);
        EXPECT_EQ(chosen, c.chosen) << c.text;
        EXPECT_EQ(m.outside, c.outside) << c.text;
    }
}

TEST_F(PseudoGenerator, InfoSaysWhatDistributingMakes)
{
    EXPECT_EQ(Info(4), (std::vector<std::string>{"4 Zahlen sind aktuell gewählt.", "",
                                                 "Für eine Verteilung müssen mindestens 6 Zahlen gewählt werden!"}));
    // Five is a case of its own: the numbers make a single row in which each stands once, so the
    // text for six and more would be wrong.
    EXPECT_EQ(Info(5)[1], "Es werden 1 Pseudo-Ziehungsreihen erzeugt.");
    EXPECT_EQ(Info(5)[2], "Pro Verteilung ist jede gewählte Zahl einmal vertreten.");
    for (int n : {6, 8, 10, 15, 50}) {
        const auto lines = Info(n);
        ASSERT_EQ(lines.size(), 4u);
        EXPECT_EQ(lines[0], std::to_string(n) + " Zahlen sind aktuell gewählt.");
        EXPECT_EQ(lines[1], "Es werden " + std::to_string(n) + " Pseudo-Ziehungsreihen erzeugt.");
        EXPECT_EQ(lines[2], "Pro Verteilung ist jede gewählte Zahl 5-mal vertreten.");
        EXPECT_EQ(lines[3], StartInfo()[1]);
        // and that is what the distribution holds
        std::vector<std::string> items;
        for (int i = 1; i <= n; ++i)
            items.push_back(std::to_string(i));
        const auto rows = DistributionRows(items);
        // n rows of five have 5n places for n numbers, which is where the "5-mal" comes from: six
        // numbers fill 30 places, five each.
        ASSERT_EQ(rows.size(), static_cast<size_t>(n));
        std::map<std::string, int> seen;
        for (const std::string& r : rows) {
            std::istringstream in(r);
            for (std::string z; in >> z;)
                ++seen[z];
        }
        for (const auto& [z, k] : seen)
            EXPECT_EQ(k, 5) << n << " numbers, " << z;
    }
}

TEST_F(PseudoGenerator, WindowsOfTheOrder)
{
    // Row i starts at the i-th number and wraps to the front. The order is kept across the wrap,
    // so the fifth row reads 31 40 47 50 03, and each row ends in a blank.
    EXPECT_EQ(DistributionRows({"3", "9", "14", "22", "31", "40", "47", "50"}),
              (std::vector<std::string>{"03 09 14 22 31 ", "09 14 22 31 40 ", "14 22 31 40 47 ", "22 31 40 47 50 ",
                                        "31 40 47 50 03 ", "40 47 50 03 09 ", "47 50 03 09 14 ", "50 03 09 14 22 "}));
    // The same windows, but each row is sorted and has no blank at its end. Five equal numbers
    // thus always give the same text, which is what makes a repeated row recognisable.
    EXPECT_EQ(MixingRows({3, 9, 14, 22, 31, 40, 47, 50}),
              (std::vector<std::string>{"03 09 14 22 31", "09 14 22 31 40", "14 22 31 40 47", "22 31 40 47 50",
                                        "03 31 40 47 50", "03 09 40 47 50", "03 09 14 47 50", "03 09 14 22 50"}));
    // With five numbers every window would hold the same five, so only one row comes out, in the
    // given order.
    EXPECT_EQ(DistributionRows({"33", "41", "5", "7", "12"}), std::vector<std::string>{"33 41 05 07 12 "});
    EXPECT_TRUE(DistributionRows({"1", "2", "3", "4"}).empty());
    // Mixing needs eight different numbers; the doubled 7 leaves seven.
    EXPECT_TRUE(MixingRows({1, 2, 3, 4, 5, 6, 7, 7}).empty());
}

TEST_F(PseudoGenerator, RunsThatCannotCompleteAreRefused)
{
    const std::vector<int> eight = {3, 9, 14, 22, 31, 40, 47, 50};
    // Eight numbers allow 8 over 5 = 56 different rows and a pass uses eight of them. Seven passes
    // take all 56, while eight would need 64 and could never end.
    const struct {
        std::vector<int> order;
        int64_t passes;
        bool refused;
    } cases[] = {
        {eight, 7, false},  // 56 rows of 56
        {eight, 8, true},
        {eight, 0, false},
        {{3, 9, 14, 22, 31, 40, 47}, 1, true},
        {{3, 9, 14, 22, 31, 40, 47, 47}, 1, true},
        {{3, 9, 14, 22, 31, 40, 47, 51}, 1, true},
        {eight, -1, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(!CheckMixing(c.order, c.passes).empty(), c.refused) << c.order.size() << " x " << c.passes;

    // The constructor accepts the impossible count; it is Run that refuses, before the first
    // beforePass, so the counter stays at 0.
    Mixing m(eight, 8);
    std::string why;
    int passes = 0;
    EXPECT_FALSE(m.Run(tmp("Doppelt.txt"), {.beforePass = [&](int64_t) { return ++passes, true; }}, &why));
    EXPECT_EQ(passes, 0);
    EXPECT_NE(why.find("56"), std::string::npos) << why;
    EXPECT_FALSE(m.Complete());
}

TEST_F(PseudoGenerator, MixingStoresNoRowTwice)
{
    const std::vector<int> eight = {3, 9, 14, 22, 31, 40, 47, 50};
    const std::string log = tmp("Doppelt.txt");
    // Run has to replace the old log. A line left over from here would fail below, as it is no
    // stored row.
    testenv::WriteFile(log, "alter Inhalt\r\n");
    // Five passes of eight may shuffle into a corner where no order gives eight
    // unused rows (the window's stop button ends such a run); give up on that
    // try and start again.
    Mixing m(eight, 5);
    std::vector<int64_t> passes;
    int64_t storedRows = 0;
    int shuffles = 0;
    std::string why;
    for (int run = 0; run < 50 && !m.Complete(); ++run) {
        passes.clear();
        storedRows = 0;
        shuffles = 0;
        int attempts = 0;
        // Run also returns true when a hook stops it; only Complete tells the two apart. The
        // records are cleared for each try because a new Run begins again at pass 1.
        ASSERT_TRUE(m.Run(log,
                          {.beforePass = [&](int64_t p) { return passes.push_back(p), true; },
                           .attempt = [&] { return ++attempts < 20000; },
                           .shuffled =
                               [&](const std::vector<int>& order) {
                                   ++shuffles;
                                   EXPECT_EQ(std::set<int>(order.begin(), order.end()),
                                             std::set<int>(eight.begin(), eight.end()));
                               },
                           .stored = [&](const std::vector<std::string>& rows) { storedRows += std::ssize(rows); }},
                          &why))
            << why;
    }
    EXPECT_EQ(passes, (std::vector<int64_t>{1, 2, 3, 4, 5}));
    EXPECT_TRUE(m.Complete());
    ASSERT_EQ(m.Rows().size(), 40u);
    EXPECT_EQ(storedRows, 40);
    const std::set<std::string> distinct(m.Rows().begin(), m.Rows().end());
    EXPECT_EQ(distinct.size(), 40u);
    // one log line per repeat, each a stored row; one shuffle per pass and per repeat
    std::istringstream in(testenv::ReadFile(log));
    int repeats = 0;
    for (std::string line; std::getline(in, line); ++repeats) {
        ASSERT_FALSE(line.empty());
        // The log ends its lines with CR LF and getline removes only the LF, so the CR is checked
        // and cut before the row is looked up.
        EXPECT_EQ(line.back(), '\r');
        line.pop_back();
        EXPECT_TRUE(distinct.count(line)) << line;
    }
    // Each logged repeat leads to exactly one new shuffle, so an attempt is given up at its first
    // repeated row.
    EXPECT_EQ(shuffles, 5 + repeats);

    // no passes: complete with no rows and an empty log
    Mixing none(eight, 0);
    ASSERT_TRUE(none.Run(log, {}));
    EXPECT_TRUE(none.Complete());
    EXPECT_TRUE(none.Rows().empty());
    EXPECT_EQ(testenv::ReadFile(log), "");

    // a stop before the third pass keeps two passes' rows, incomplete
    Mixing stopped(eight, 4);
    // The hook gets pass numbers from 1, so passes 1 and 2 run and leave 2 x 8 = 16 rows.
    ASSERT_TRUE(stopped.Run(log, {.beforePass = [](int64_t p) { return p < 3; }}));
    EXPECT_EQ(stopped.Rows().size(), 16u);
    EXPECT_FALSE(stopped.Complete());
    // a stop at an attempt ends the pass without storing
    Mixing atAttempt(eight, 2);
    ASSERT_TRUE(atAttempt.Run(log, {.attempt = [] { return false; }}));
    EXPECT_TRUE(atAttempt.Rows().empty());
    EXPECT_FALSE(atAttempt.Complete());
}

} // namespace

} // namespace test_modPseudoGenerator_cases
