/*
 * Runs the three ways of making a tip list (full system, expansion of a system file, random rows)
 * and compares what lands on disk, in the status panels and in the message log. A run gets its
 * progress callback, panels and message slot through an Anzeige. The message it leaves there is
 * turned into a logged box by zeigt, so the answer for that box has to be pushed before the run.
 * Tests of refused, failed or stopped runs lay down an old list first and compare its bytes
 * afterwards.
 */
#include "SystemsFixture.h"

#include "OpenList.h"
#include "core/DoEvents.h"
#include "core/modGetID.h"
#include "core/modSevMsgbox.h"
#include "systems/ModTippAufbauen.h"
#include "systems/Zahlenauswahl.h"
#include "platform/StatusPanels.h"
#include "systems/modZufallsreihen.h"

#include <QCoreApplication>

#include <csignal>
#include <filesystem>
#include <map>

#include <sys/resource.h>

namespace test_Generation_cases {
namespace {

using ModTippAufbauen::Ergebnis;
using testenv::ReadRows;
using testenv::Row;
using testenv::WriteRows;
namespace fs = std::filesystem;

class GenerationTest : public testenv::SystemsTest {
protected:
    void TearDown() override
    {
        // The hook is set through a free function and so outlives the fixture. Putting plain event
        // processing back keeps one test's hook from reaching the next.
        SetDoEventsHook([] { QCoreApplication::processEvents(); });
        testenv::SystemsTest::TearDown();
    }
    std::string list() { return tmp("L.qxt"); }
    // the document a built list opens in
    tiplist::Document& offen = tiplist::Document::Instance();
    // Every stored row is well formed: ascending numbers, their IdNr, the
    // fields of a new row.
    void expectNewRows(const std::vector<TippSatz>& rows)
    {
        std::set<int32_t> ids;
        for (const TippSatz& t : rows) {
            // A failing ASSERT in this void helper leaves the helper, not the test that called it;
            // the caller goes on with its next check.
            ASSERT_TRUE(std::is_sorted(t.Zahlen, t.Zahlen + 5));
            EXPECT_EQ(t.IdNr, modGetID::IdNr5(t.Zahlen));
            EXPECT_GT(t.IdNr, 0);
            EXPECT_EQ(t.FilterFlags, 0);
            EXPECT_EQ(t.FilterTreffer, 0);
            EXPECT_EQ(t.Markiert, 0);
            EXPECT_EQ(t.Eurozahlen[0] + t.Eurozahlen[1], 0);
            EXPECT_EQ(t.ScheinNrText(), "0000000");
            // The set drops a repeated IdNr, so a size below the row count further down means that
            // two rows hold the same numbers.
            ids.insert(t.IdNr);
        }
        EXPECT_EQ(ids.size(), rows.size()) << "a row occurs twice";
    }
    // A stop request at the first progress step.
    static void stopAtFirstStep(ModTippAufbauen::Anzeige& a)
    {
        // The callback's return value decides: true lets the run go on, false asks it to stop.
        a.progress = [](int64_t, int64_t) { return false; };
    }
    // The box the run left, shown as the window shows it.
    Ergebnis zeigt(Ergebnis e)
    {
        // The run is the argument of this call, so it has finished and filled meldung before the
        // text is read here. An empty text means that no box is due, and no pushed answer is used
        // up.
        if (!meldung.text.empty())
            modSevMsgbox::ShowMsgBox(meldung.text, meldung.flags, meldung.titel);
        // Cleared so that a second run in the same test cannot show the first run's box again.
        meldung = {};
        return e;
    }
    // Filled only when a test points Anzeige::meldung at it; otherwise it stays empty and zeigt
    // shows nothing.
    ModTippAufbauen::Meldung meldung;
    // A list of 500 rows that must survive a failed or stopped run.
    std::string oldList()
    {
        // 500 rows are more than the successful runs here make (252 at most), so rows left over
        // from the old list would show up in the row count.
        WriteRows(list(), std::vector<TippSatz>(500, Row({1, 2, 3, 4, 5})));
        return testenv::ReadFile(list());
    }
};

TEST_F(GenerationTest, FullSystemRowsForEachBankCount)
{
    struct Case {
        const char* sys;
        const char* bank;
        size_t rows;
        std::vector<int> first, last;
    };
    // The row count is the number of ways to fill the places the bank numbers leave: ten numbers
    // on five places give 252, eight on three give 56, six on one give 6. First and last row come
    // from the order of the text: 12 03 40 07 22 sorted is 3 7 12 22 40, and the last five, 31 09
    // 18 44 50, give 9 18 31 44 50.
    const Case cases[] = {
        {"12 03 40 07 22 31 09 18 44 50", "", 252, {3, 7, 12, 22, 40}, {9, 18, 31, 44, 50}},
        {"01 02 03 04 05 06 07 08", "10 20", 56, {1, 2, 3, 10, 20}, {6, 7, 8, 10, 20}},
        // one loop: each row the four bank numbers and one system number, in text order
        {"30 05 17 41 09 26", "01 02 03 04", 6, {1, 2, 3, 4, 30}, {1, 2, 3, 4, 26}},
    };
    ModTippAufbauen::Anzeige a;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sys);
        oldList();
        ASSERT_EQ(ModTippAufbauen::BuildVollsystem(offen, a, list(), Zahlenwahl(c.sys, c.bank)), Ergebnis::Fertig);
        const auto rows = ReadRows(list());
        ASSERT_EQ(rows.size(), c.rows);
        EXPECT_EQ(gAnzVollsystemTipps, static_cast<int32_t>(c.rows));
        expectNewRows(rows);
        EXPECT_EQ(sorted(rows.front()), c.first);
        EXPECT_EQ(sorted(rows.back()), c.last);
        // Without bank numbers this loop has no pass; otherwise each bank number must stand in
        // each row.
        for (int b : Zahlenauswahl::Zahlen(c.bank))
            for (const TippSatz& t : rows)
                ASSERT_TRUE(numbers(t).count(b));
        EXPECT_EQ(testenv::OpenList(), list());
        // Rows go to a work file beside the list first; after a finished run nothing of it may
        // remain.
        EXPECT_FALSE(fs::exists(list() + ".~wrk"));
    }
    // with four bank numbers the rows follow the system numbers' text order
    const auto rows = ReadRows(list());
    // The list of the last case is still on disk. Its system numbers are 30 05 17 41 09 26, so row
    // 1 carries 5 and row 2 carries 17, although 5 is the smallest.
    EXPECT_TRUE(numbers(rows[1]).count(5));
    EXPECT_TRUE(numbers(rows[2]).count(17));
}

TEST_F(GenerationTest, FullSystemPositionsRunInLexicographicOrder)
{
    ModTippAufbauen::Anzeige a;
    // Seven numbers on five places give 21 rows.
    ASSERT_EQ(ModTippAufbauen::BuildVollsystem(offen, a, list(), Zahlenwahl("01 02 03 04 05 06 07", "")), Ergebnis::Fertig);
    const auto rows = ReadRows(list());
    ASSERT_EQ(rows.size(), 21u);
    EXPECT_EQ(sorted(rows[0]), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(sorted(rows[1]), (std::vector<int>{1, 2, 3, 4, 6}));
    EXPECT_EQ(sorted(rows[2]), (std::vector<int>{1, 2, 3, 4, 7}));
    // The last place moves fastest. Once it has reached 7, the fourth place steps from 4 to 5 and
    // the last one starts again right behind it, at 6.
    EXPECT_EQ(sorted(rows[3]), (std::vector<int>{1, 2, 3, 5, 6}));
    // an ascending choice gives the rows in the order of their IdNr
    for (size_t i = 1; i < rows.size(); ++i)
        EXPECT_LT(rows[i - 1].IdNr, rows[i].IdNr);
}

// Status panels as the window shows them.
class GenerationPanels : public platform::StatusPanels {
public:
    // A later text replaces the earlier one, so after a run the map holds the final text of each
    // panel.
    void SetPanelText(int panel, const std::string& text) override { texts[panel] = text; }
    void SetPanelWidth(int, int) override {}
    std::map<int, std::string> texts;
};

// A write that fails half way (the file size limit of the process stands
// for a full disk): the list stays as it was, and the count says that no row
// was made.
TEST_F(GenerationTest, AFailedWriteCountsNoRows)
{
    const std::string before = oldList();
    GenerationPanels panels;
    ModTippAufbauen::Anzeige a;
    a.status = &panels;
    a.meldung = &meldung;
    // 20 numbers: 15,504 rows, 372,096 bytes
    const Zahlenwahl zwanzig("01 02 03 04 05 06 07 08 09 10 11 12 13 14 15 16 17 18 19 20", "");
    platform::modal::TestResponder::Push("msgbox OK");
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    // By default SIGXFSZ ends the process. Ignored, it lets the write past the limit return an
    // error that the run can report.
    const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    // 102,400 bytes hold 4,266 rows of 24 bytes, so the write breaks off well inside the 15,504
    // rows, while the old list with 12,000 bytes fits. Only the soft limit is lowered: the hard
    // one stays, so the old value can be set again.
    small.rlim_cur = 100 * 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const Ergebnis e = zeigt(ModTippAufbauen::BuildVollsystem(offen, a, list(), zwanzig));
    // Limit and signal handling belong to the whole process, so both are put back before the
    // checks, where a failed ASSERT would leave the test early.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldSignal);
    EXPECT_EQ(e, Ergebnis::Fehler);
    EXPECT_EQ(testenv::ReadFile(list()), before);
    EXPECT_EQ(panels.texts[3], "erzeugte Reihen: 0");
    ASSERT_EQ(log().size(), 1u);
    EXPECT_NE(log()[0].find("Die Tippliste konnte nicht geschrieben werden"), std::string::npos);

    // the random rows alike
    platform::modal::TestResponder::Push("msgbox OK");
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    std::signal(SIGXFSZ, SIG_IGN);
    // 15,000 of the 15,504 possible rows are a permitted count; at 24 bytes they need 360,000
    // bytes and hit the same limit.
    const Ergebnis r = zeigt(modZufallsreihen::CreateRandomTipList(a, list(), zwanzig, 15000));
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldSignal);
    EXPECT_EQ(r, Ergebnis::Fehler);
    EXPECT_EQ(testenv::ReadFile(list()), before);
    EXPECT_EQ(panels.texts[3], "erzeugte Reihen: 0");
}

TEST_F(GenerationTest, AStoppedRunLeavesTheListAsItWas)
{
    ModTippAufbauen::Anzeige a;
    GenerationPanels panels;
    a.status = &panels;
    a.meldung = &meldung;
    const std::string before = oldList();
    // stopped at the second step, with rows written to the work file
    int steps = 0;
    // The first call returns true (1 < 2), the second false.
    a.progress = [&](int64_t, int64_t) { return ++steps < 2; };
    EXPECT_EQ(zeigt(ModTippAufbauen::BuildVollsystem(offen, a, list(), Zahlenwahl("01 02 03 04 05 06 07 08 09 10", ""))),
              Ergebnis::Abgebrochen);
    EXPECT_EQ(testenv::ReadFile(list()), before);
    EXPECT_EQ(panels.texts[3], "erzeugte Reihen: 0") << "the rows were kept: none was made";
    // The expansion below uses the same Anzeige and is now stopped at its first progress call.
    stopAtFirstStep(a);
    EXPECT_FALSE(fs::exists(list() + ".~wrk"));
    EXPECT_TRUE(log().empty()); // the full system stops without a message

    // the expansion of a file tells that the system is incomplete
    std::vector<std::string> lines;
    // Bit p - 1 of m stands for position p, and masks with five bits set are kept: m = 31 gives
    // "01,02,03,04,05". Of the 1024 masks 252 remain, the complete system for ten numbers.
    for (int m = 0; m < 1024; ++m)
        if (__builtin_popcount(static_cast<unsigned>(m)) == 5) {
            std::string l;
            for (int p = 1; p <= 10; ++p)
                if (m >> (p - 1) & 1)
                    l += (l.empty() ? "" : ",") + Zahlenauswahl::Zwei(p);
            lines.push_back(l);
        }
    std::string sys = system("Eigene/Bank0/10_1'1_252.TXT", lines);
    platform::modal::TestResponder::Push("msgbox OK");
    EXPECT_EQ(zeigt(ModTippAufbauen::ExpandSystemFile(offen, a, list(), sys, {"01 02 03 04 05 06 07 08 09 10", ""})),
              Ergebnis::Abgebrochen);
    EXPECT_EQ(testenv::ReadFile(list()), before);
    ASSERT_EQ(log().size(), 1u);
    // In the log a box is one line of tab-separated parts, with a line break in its text written
    // as backslash and n.
    EXPECT_EQ(log()[0], "msgbox\tTipperzeugung abgebrochen!\tDas System ist nicht vollständig!\\nDie "
                        "Systemgarantie ist NICHT gegeben!");
}

TEST_F(GenerationTest, ExpansionMapsPositionsOntoTheChosenNumbers)
{
    struct Case {
        const char* sys;
        const char* bank;
        const char* line;
        std::vector<int> row;
    };
    // A position counts in the order of the text, not by size: in 40 10 20 30 45 50 position 1 is
    // 40, so 01 to 05 give 40 10 20 30 45. In the third case positions 1, 2, 4, 5 and 7 are 7, 3,
    // 44, 25 and the bank number 9.
    const Case cases[] = {
        {"40 10 20 30 45 50", "", "01,02,03,04,05", {10, 20, 30, 40, 45}},
        {"40 10 20 30 45 50", "", "06 05  04,03, 02", {10, 20, 30, 45, 50}},
        // the bank number is position 7, after the six system numbers
        {"07 03 12 44 25 31", "09", "01,02,04,05,07", {3, 7, 9, 25, 44}},
    };
    ModTippAufbauen::Anzeige a;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        oldList();
        // The second line names other positions than the first line of any case, so the check for
        // repeated rows holds.
        const std::string sys = system("Eigene/Bank0/x.TXT", {c.line, "01,03,04,05,06"});
        ASSERT_EQ(ModTippAufbauen::ExpandSystemFile(offen, a, list(), sys, {c.sys, c.bank}), Ergebnis::Fertig);
        const auto rows = ReadRows(list());
        ASSERT_EQ(rows.size(), 2u); // exactly the new rows
        expectNewRows(rows);
        EXPECT_EQ(sorted(rows[0]), c.row);
    }
}

TEST_F(GenerationTest, ADamagedSystemFileWritesNothing)
{
    ModTippAufbauen::Anzeige a;
    a.meldung = &meldung;
    // Six numbers without a bank number make 6 the highest valid position, which is why the 07 in
    // the second case is refused.
    const ModTippAufbauen::Positionen sechs("01 02 03 04 05 06", "");
    struct Case {
        const char* bytes;
        const char* detail;
    };
    // A fault in a certain line adds a detail with the line number, counted from 1. The missing
    // line break concerns the file as a whole and adds none.
    const Case cases[] = {
        {"01,02,03,04,05", ""}, // one line without a break
        {"01,02,03,04,05\r\n01,02,03,04,06\r\n01,02,03,04,07\r\n", "\\nZeile 3: Position 7 über der Anzahl der Zahlen"},
        {"01,02,03,04,05\r\n01,02,03,,05\r\n", "\\nZeile 2: leere Position"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        const std::string before = oldList();
        const std::string sys = home() + "/Systeme/Eigene/Bank0/06_1'1_6.TXT";
        // The bytes are written directly, so the line breaks on disk are exactly those of the
        // case.
        testenv::WriteFile(sys, c.bytes);
        // A fresh log per case lets the count of one box below refer to this run alone.
        fs::remove(tmp("modal.log"));
        platform::modal::TestResponder::Push("msgbox OK");
        EXPECT_EQ(zeigt(ModTippAufbauen::ExpandSystemFile(offen, a, list(), sys, sechs)), Ergebnis::Fehler);
        EXPECT_EQ(testenv::ReadFile(list()), before);
        ASSERT_EQ(log().size(), 1u);
        EXPECT_EQ(log()[0], "msgbox\tSystemfehler\tFolgende Systemdatei ist beschädigt:\\n" + sys + c.detail +
                                "\\n\\nBitte ersetzen Sie diese Systemdatei.");
    }
}

TEST_F(GenerationTest, RandomRowsAreDistinctAndUseEveryNumberOncePerPass)
{
    ModTippAufbauen::Anzeige a;
    struct Case {
        const char* sys;
        const char* bank;
        int32_t count;
    };
    // With ten numbers two rows of five use up one pass. 252 rows leave no choice but to take each
    // possible row once. Eight system numbers on three free places give two full groups per pass
    // and two numbers left over.
    const Case cases[] = {
        {"01 02 03 04 05 06 07 08 09 10", "", 2},
        {"01 02 03 04 05 06 07 08 09 10", "", 252}, // every row of the full system
        {"11 12 13 14 15 16 17 18", "01 02", 56},   // a short group every pass
        {"11 12 13 14 15 16", "01 02 03 04", 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.sys) + " / " + c.bank + " / " + std::to_string(c.count));
        oldList();
        const auto banks = Zahlenauswahl::Zahlen(c.bank);
        ASSERT_EQ(modZufallsreihen::CreateRandomTipList(a, list(), Zahlenwahl(c.sys, c.bank), c.count, 4711),
                  Ergebnis::Fertig);
        const auto rows = ReadRows(list());
        ASSERT_EQ(rows.size(), static_cast<size_t>(c.count));
        expectNewRows(rows);
        for (const TippSatz& t : rows)
            for (int b : banks)
                ASSERT_TRUE(numbers(t).count(b));
        if (c.count == 2) {
            std::set<int> both = numbers(rows[0]);
            // merge adds only numbers the first row lacks, so ten are reached only if the two rows
            // share none.
            both.merge(numbers(rows[1]));
            EXPECT_EQ(both.size(), 10u); // two disjoint rows over all ten
        }
    }
    EXPECT_TRUE(log().empty());
}

TEST_F(GenerationTest, RandomTipsAreRefusedOrStoppedWithoutTouchingTheList)
{
    ModTippAufbauen::Anzeige a;
    a.meldung = &meldung;
    const std::string before = oldList();
    platform::modal::TestResponder::Push("msgbox OK");
    // Six numbers would allow six rows, but the random rows ask for at least seven, so even a
    // count of 1 is refused.
    EXPECT_EQ(zeigt(modZufallsreihen::CreateRandomTipList(a, list(), Zahlenwahl("01 02 03 04 05 06", ""), 1)),
              Ergebnis::Fehler);

    // more rows than the full system has
    const Zahlenwahl zehn("01 02 03 04 05 06 07 08 09 10", "");
    platform::modal::TestResponder::Push("msgbox OK");
    EXPECT_EQ(zeigt(modZufallsreihen::CreateRandomTipList(a, list(), zehn, 253)), Ergebnis::Fehler);

    stopAtFirstStep(a);
    // 200 lies within 1 to 252, so this run is not refused but ended by the progress callback.
    EXPECT_EQ(zeigt(modZufallsreihen::CreateRandomTipList(a, list(), zehn, 200)), Ergebnis::Abgebrochen);
    EXPECT_EQ(testenv::ReadFile(list()), before);
    EXPECT_FALSE(fs::exists(list() + ".~wrk"));
    const auto l = log();
    // The two boxes are those of the refusals. The stopped run adds none, which is why no answer
    // was pushed for it.
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(l[0], "msgbox\tAnwenderfehler\tWählen Sie bitte zuerst mind. 7 Zahlen.\\nDer Vorgang wird abgebrochen.");
    EXPECT_EQ(l[1], "msgbox\tBitte beachten!\tEingabebereich für Zufallstippreihen aktuell: 1-252");
}

} // namespace

} // namespace test_Generation_cases
