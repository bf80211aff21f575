// The past-hits filter's run: one pass per ticked class, the keep rule, the
// [FILTER] protocol of the whole run, stop, backup and limit failures.
#include "core/DoEvents.h"
#include "core/MadeFiles.h"
#include "core/TipListSides.h"
#include "filters/modGetFilterFile.h"
#include "platform/WorkFile.h"
#include "OpenList.h"
#include "core/Globals.h"
#include "core/VbRuntime.h"
#include "filters/dialogs/modErfolgteZiehungen.h"
#include "platform/Modal.h"
#include "platform/TextFile.h"
#include "platform/profile.h"

#include "KillAtFileStep.h"
#include "ListRows.h"
#include "OpenListRun.h"
#include "TestEnv.h"
#include "tiplist/Entries.h"

#include <csignal>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace testenv;
namespace test_ErfolgteZiehungen_cases {
using modErfolgteZiehungen::Outcome;
using modTrefferzaehlung::Zahlenmenge;

namespace {

// Runs the past-hits filter over small lists and checks the rows kept, the protocol line in the
// companion file, the backup and the status panels. A run takes the ticked classes in turn; a pass
// drops rows whose number of draws with that many hits lies outside the limits, and the next pass
// works on the survivors. The fixture turns short settings into the four classes and hands over
// the open list, its companion and the callbacks. Two tests stop or kill the run midway and expect
// list and companion to change together or not at all.
struct Panels : ModTools::StatusPanels {
    std::string text[5];
    int PanelCount() const override { return 4; }
    void SetPanelText(int p, const std::string& t) override
    {
        if (p >= 1 && p <= 4)
            text[p] = t;
    }
    void SetPanelWidth(int, int) override {}
};

// Number v becomes bit v, so {1, 3} gives 2 + 8 = 10. The one is cast before the shift because tip
// numbers go up to 50 and a plain int cannot be shifted that far.
Zahlenmenge Menge(std::initializer_list<int> z)
{
    Zahlenmenge m = 0;
    for (int v : z)
        m |= Zahlenmenge{1} << v;
    return m;
}

// Five draws and six rows whose hits are easy to count by hand:
//        5er 4er 3er 2er   (all five draws)
//  R1     1   1   2   0
//  R2     1   0   0   0
//  R3     0   0   4   0
//  R4     0   0   0   0
//  R5     0   0   1   3
//  R6     0   0   0   3
const std::vector<Zahlenmenge> kDraws = {Menge({1, 2, 3, 4, 5}), Menge({1, 2, 3, 4, 6}), Menge({1, 2, 3, 7, 8}),
                                         Menge({10, 11, 12, 13, 14}), Menge({1, 2, 3, 20, 21})};

std::vector<TippSatz> SixRows()
{
    return {RowOf({1, 2, 3, 4, 5}, 0, 0, "0000001"),      RowOf({10, 11, 12, 13, 14}, 0, 0, "0000002"),
            RowOf({1, 2, 3, 30, 31}, 0, 0, "0000003"),    RowOf({40, 41, 42, 43, 44}, 0, 0, "0000004"),
            RowOf({1, 2, 7, 30, 40}, 0, 0, "0000005"),    RowOf({1, 4, 20, 30, 45}, 0, 0, "0000006")};
}

// One ticked class in short form. The limits stay text because the run parses them itself; von and
// bis are 1-based draw numbers, both included, and default to all five draws.
struct Setting {
    int klasse;   // 0..3 for 5er..2er
    const char* min;
    const char* max;
    int von = 1, bis = 5;
};

class ErfolgteZiehungenRun : public OpenListRun {
protected:
    std::string Companion() const override { return "[ZAHLENAUSWAHL]\r\nSZ=0\r\n[FILTER]\r\nErfolgte Ziehungen=alt\r\n"; }
    modErfolgteZiehungen::Result run(const std::vector<Setting>& settings,
                                     const std::vector<Zahlenmenge>& draws = kDraws)
    {
        std::array<modErfolgteZiehungen::Klasse, 4> k;
        const char* captions[4] = {"5er", "4er", "3er", "2er"};
        for (int i = 0; i < 4; ++i)
            k[static_cast<size_t>(i)].caption = captions[i];
        for (const auto& s : settings) {
            auto& kl = k[static_cast<size_t>(s.klasse)];
            kl.ticked = true;
            kl.minText = s.min;
            kl.maxText = s.max;
            kl.von = s.von;
            kl.bis = s.bis;
        }
        modErfolgteZiehungen::Options o;
        o.list = testenv::OpenList();
        o.companion = testenv::OpenCompanion();
        o.status = &panels;
        o.progress = progress;
        o.sicherungsfehler = tiplist::entries::BackupFailed;
        o.wahlzahlen = tiplist::entries::ReportWahlzahlen;
        return modErfolgteZiehungen::RunFilter(draws, k, o);
    }
    std::string line() { return platform::profile::GetString("FILTER", "Erfolgte Ziehungen", "<none>", ini); }

    Panels panels;
    RunProgress progress;
};

TEST(ErfolgteZiehungen, ProtocolLineEndsInColumn120)
{
    gTausenderTrenner = ".";
    const std::string header = modErfolgteZiehungen::HeaderKey();
    EXPECT_EQ(vb::CharCount(header), 120u);
    // The key has 18 characters and the equals sign is the 19th, so the header text starts in the
    // same column as the values.
    EXPECT_EQ(header.find("FILTER-EINSTELLUNGEN"), 19u);
    // Nine bytes for eight letters: Ö takes two in UTF-8. For the same reason the line length is
    // measured with CharCount and not with size().
    EXPECT_EQ(header.substr(header.size() - 9), "GELÖSCHT");
    struct Case {
        std::string settings;
        int64_t deleted;
        std::string start, end;
    };
    const std::vector<Case> cases = {
        {" 5er 0-0; 4er 1-3; ", 1234, " 5er 0-0; 4er 1-3; ", " 1.234"},
        {" 3er 1-2; ", 5, " 3er 1-2; ", " 5"},
        // too long: cut, one blank, the count
        {" " + std::string(150, 'x'), 1234567, " xxx", "x 1.234.567"},
    };
    for (const auto& c : cases) {
        const std::string l = std::string(modErfolgteZiehungen::kKey) + "="
                              + modErfolgteZiehungen::ProtocolValue(c.settings, c.deleted);
        // Key and equals sign take 19 of the 120 characters, leaving 101. In the long case the
        // count 1.234.567 and its blank take 10, so 91 characters of settings remain: the leading
        // blank and 90 x.
        EXPECT_EQ(vb::CharCount(l), 120u) << l;
        EXPECT_EQ(l.substr(19, c.start.size()), c.start);
        EXPECT_EQ(l.substr(l.size() - c.end.size()), c.end);
    }
}

TEST(ErfolgteZiehungen, LimitsAndKeepRule)
{
    // A leading number counts, text without one gives 0, and halves go to the even neighbour, so
    // 2.5 is 2 and 3.5 is 4. A value outside -32768..32767 gives no limit at all, and a run with
    // such a text ends as BadLimit.
    const std::vector<std::pair<std::string, std::optional<int16_t>>> limits = {
        {"2", 2},           {"2.5", 2},  {"3.5", 4},        {"abc", 0},           {"", 0},           {" 7x", 7},
        {"32767", 32767}, {"32768", {}}, {"-32768", -32768}, {"-40000", {}}, {"99999999", {}},
    };
    for (const auto& [text, expected] : limits)
        EXPECT_EQ(modErfolgteZiehungen::Grenze(text), expected) << text;
    // c = 0 passes any maximum; c >= 1 must lie within min..max
    struct Case {
        int c, min, max;
        bool keep;
    };
    // A count of 0 still needs a minimum of 0 or less: {0, 1, 2} is dropped, {0, 0, -5} kept. With
    // the minimum above the maximum, a count of 1 or more cannot pass, as in {3, 3, 1}.
    for (const Case& k : std::vector<Case>{{0, 0, 0, true},  {1, 0, 0, false}, {0, 1, 2, false}, {2, 1, 2, true},
                                           {3, 1, 2, false}, {0, 0, -5, true}, {3, 3, 1, false}})
        EXPECT_EQ(modErfolgteZiehungen::Behalten(k.c, k.min, k.max), k.keep) << k.c << " " << k.min << "-" << k.max;
}

TEST_F(ErfolgteZiehungenRun, PassesKeepTheRowsWithinTheLimits)
{
    struct Case {
        const char* what;
        std::vector<Setting> settings;
        std::vector<int> kept;   // 1-based rows of SixRows
        std::string protocol;    // the line's start, or "<none>"
        int deleted;             // as the status tells it
    };
    // For 3er 1-2 the table of hits gives R1 two and R5 one, so these stay; R3 with four and the
    // rows with none go. Once 5er 0-0 has dropped R1 and R2, the same limits leave R5 alone, five
    // deletions in all.
    const std::vector<Case> cases = {
        {"5er 0-0 deletes the drawn rows", {{0, "0", "0"}}, {3, 4, 5, 6}, " 5er 0-0; ", 2},
        {"3er 1-2 deletes c = 0", {{2, "1", "2"}}, {1, 5}, " 3er 1-2; ", 4},
        {"3er 1-2 over draws 4..5", {{2, "1", "2", 4, 5}}, {1, 3}, " 3er 1-2; ", 4},
        {"min 3 max 1 keeps none: list unchanged", {{0, "3", "1"}}, {1, 2, 3, 4, 5, 6}, "<none>", 0},
        {"two passes, the second on the survivors", {{0, "0", "0"}, {2, "1", "2"}}, {5}, " 5er 0-0; 3er 1-2; ", 5},
        // a last pass that keeps none or all leaves the earlier deletions told
        {"last pass keeps none", {{0, "0", "0"}, {2, "9", "9"}}, {3, 4, 5, 6}, " 5er 0-0; 3er 9-9; ", 2},
        {"last pass keeps all", {{0, "0", "0"}, {3, "0", "9"}}, {3, 4, 5, 6}, " 5er 0-0; 2er 0-9; ", 2},
        // a ticked class with an empty period runs no pass and is not named
        {"empty period skipped", {{1, "0", "0", 3, 2}, {0, "0", "0"}}, {3, 4, 5, 6}, " 5er 0-0; ", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto rows = SixRows();
        WriteRows(list, rows);
        WriteFile(ini, "[ZAHLENAUSWAHL]\r\nSZ=0\r\n[FILTER]\r\nErfolgte Ziehungen=alt\r\n");
        const auto r = run(c.settings);
        EXPECT_EQ(r.outcome, Outcome::Done);
        std::vector<TippSatz> expected;
        for (int i : c.kept)
            expected.push_back(rows[static_cast<size_t>(i - 1)]);
        EXPECT_EQ(ReadFile(list), Bytes(expected));
        // After two passes the backup still holds the six rows from before the run, not the
        // survivors of the first pass.
        EXPECT_EQ(ReadFile(tmp("Liste.qxt.~bak")), Bytes(rows));
        EXPECT_FALSE(fs::exists(tmp("Liste.qxt.~flt")));
        if (c.protocol == "<none>") {
            EXPECT_EQ(line(), "<none>");
        } else {
            EXPECT_EQ(line(), modErfolgteZiehungen::ProtocolValue(c.protocol, c.deleted));
            EXPECT_NE(platform::profile::GetString("FILTER", modErfolgteZiehungen::HeaderKey(), "?", ini), "?");
            EXPECT_EQ(vb::Val(platform::profile::GetString("SYSTEMAUSWAHL", "TIPPS NACH FILTERUNG", "", ini)),
                      static_cast<double>(c.kept.size()));
        }
        EXPECT_EQ(panels.text[1], "vorher: 6");
        EXPECT_EQ(panels.text[2], "gelöscht: " + std::to_string(c.deleted));
        EXPECT_EQ(panels.text[3], "nachher: " + std::to_string(6 - c.deleted));
        // The total refers to the list before the run: even when the second pass goes over four
        // rows, the panel ends at 6/6.
        EXPECT_EQ(panels.text[4], "Fertig, 6/6 geprüft");
    }
}

TEST_F(ErfolgteZiehungenRun, StopPutsListAndCompanionBackAsBeforeTheRun)
{
    std::vector<TippSatz> rows;
    // Ids 2,000 to 2,000,000 stay below the 2,118,760 combinations and give different tips, so the
    // draw equals row 1 alone.
    for (int i = 1; i <= 1000; ++i)
        rows.push_back(RowOfId(i * 2000, 0, 0, "0000001"));
    // the first pass (5er 0-0 against a draw equal to row 1) deletes row 1
    const TippSatz& first = rows[0];
    const std::vector<Zahlenmenge> draws = {
        Menge({first.Zahlen[0], first.Zahlen[1], first.Zahlen[2], first.Zahlen[3], first.Zahlen[4]})};
    for (int stopInPass : {1, 2}) {
        SCOPED_TRACE(stopInPass);
        WriteRows(list, rows);
        WriteFile(ini, "[ZAHLENAUSWAHL]\r\nSZ=0\r\n[FILTER]\r\nErfolgte Ziehungen=alt\r\n");
        const std::string iniBefore = ReadFile(ini);
        int steps = 0;
        // For other calls the left side is true and steps is not touched. At the first step of a
        // pass steps goes up by one, and the answer is false when it equals stopInPass: with 2,
        // the first pass gives 1 and goes on, the second gives 2 and stops.
        progress = [&](int64_t done, int64_t total) {
            // the first step of each pass: 101 of 1,000 rows, 100 of 999
            return !((done == 101 && total == 1000) || (done == 100 && total == 999)) || ++steps != stopInPass;
        };
        const auto r = run({{0, "0", "0", 1, 1}, {3, "0", "9", 1, 1}}, draws);
        // The lambda refers to steps and stopInPass of this iteration, so it must not outlive them
        // in the fixture.
        progress = {};
        EXPECT_EQ(r.outcome, Outcome::Aborted);
        EXPECT_EQ(r.passes, stopInPass);
        EXPECT_EQ(ReadFile(list), Bytes(rows));
        EXPECT_EQ(ReadFile(ini), iniBefore);
        EXPECT_FALSE(fs::exists(tmp("Liste.qxt.~flt")));
        // no change: the backup it made goes again, none was there before
        EXPECT_FALSE(fs::exists(tmp("Liste.qxt.~bak")));
        EXPECT_EQ(panels.text[4], stopInPass == 1 ? "Filtervorgang bei Tipp 101/1.000 abgebrochen!"
                                                  : "Filtervorgang bei Tipp 100/1.000 abgebrochen!");
    }
}

TEST_F(ErfolgteZiehungenRun, NothingIsTouchedWithoutListWithBadLimitsOrWithoutBackup)
{
    const auto rows = SixRows();
    WriteRows(list, rows);
    const std::string iniBefore = ReadFile(ini);

    // 70000 does not fit a 16-bit limit, and the run must find that before it makes a backup.
    auto r = run({{0, "0", "70000"}});
    EXPECT_EQ(r.outcome, Outcome::BadLimit);
    EXPECT_EQ(panels.text[4], "Fehler!");
    EXPECT_FALSE(fs::exists(tmp("Liste.qxt.~bak")));

    // an old backup that cannot be removed
    fs::create_directories(tmp("Liste.qxt.~bak/voll"));
    platform::modal::TestResponder::Push("msgbox OK");
    r = run({{0, "0", "0"}});
    EXPECT_EQ(r.outcome, Outcome::NoBackup);
    EXPECT_NE(ReadFile(tmp("modal.log")).find("Backup-Fehler"), std::string::npos);
    fs::remove_all(tmp("Liste.qxt.~bak"));

    testenv::NameOpenList("", testenv::OpenCompanion());
    EXPECT_EQ(run({{0, "0", "0"}}).outcome, Outcome::NoList);
    testenv::NameOpenList(tmp("fehlt.qxt"), testenv::OpenCompanion());
    EXPECT_EQ(run({{0, "0", "0"}}).outcome, Outcome::NoList);
    EXPECT_EQ(ReadFile(list), Bytes(rows));
    EXPECT_EQ(ReadFile(ini), iniBefore);

    // no ticked class: a run that changes nothing is no change, and leaves
    // no backup a RESET would take for one
    testenv::NameOpenList(list, testenv::OpenCompanion());
    r = run({});
    EXPECT_EQ(r.outcome, Outcome::Done);
    EXPECT_EQ(r.passes, 0);
    EXPECT_FALSE(fs::exists(tmp("Liste.qxt.~bak")));
    EXPECT_EQ(ReadFile(list), Bytes(rows));
    EXPECT_EQ(ReadFile(ini), iniBefore);
}


// Two classes, each deleting rows, with a chosen number that only the rows
// of the second pass hold: killed at each step on the disk and each progress
// step of either pass, the next opening finds the rows and the companion of
// before the run or both of after all of it, never one pass alone.
TEST_F(ErfolgteZiehungenRun, AKillAnywhereLeavesTheRunWholeOrUndone)
{
    MadeFiles::Watch(tmp("gemacht.ini"));
    const std::vector<Zahlenmenge> draws = {Menge({1, 2, 3, 4, 5})};
    std::vector<TippSatz> rows;
    // 150 rows of each kind: the first pass drops the rows with 5 hits, the second those with 2,
    // and 300 remain.
    for (int i = 0; i < 600; ++i) {
        switch (i % 4) {
        case 0: rows.push_back(RowOf({1, 2, 3, 4, 5})); break;        // 5 hits: the first pass
        case 1: rows.push_back(RowOf({1, 2, 10, 11, 12})); break;     // 2 hits: the second
        case 2: rows.push_back(RowOf({20, 21, 22, 23, 24})); break;
        default: rows.push_back(RowOf({6, 30, 31, 32, 33})); break;
        }
    }
    const std::vector<Setting> settings = {{0, "0", "0", 1, 1}, {3, "0", "0", 1, 1}};
    const std::string folder = fs::path(list).parent_path().string();
    WriteRows(list, rows);
    // Number 10 occurs in the second kind alone, so it must leave the chosen numbers once that
    // pass has deleted those rows; 20 and 30 stay in other rows.
    WriteFile(ini, "[ZAHLENAUSWAHL]\r\nSystemzahlen=10 20 30\r\nSZ=3\r\nBankzahlen=\r\nBZ=0\r\n");
    const std::string vorher = ReadFile(list), vorherIni = ReadFile(ini);
    platform::modal::TestResponder::Push("msgbox OK");   // the chosen-number box
    // An undisturbed run supplies the bytes of the finished state, against which the killed runs
    // are measured.
    ASSERT_EQ(run(settings, draws).outcome, Outcome::Done);
    const std::string nachher = ReadFile(list), nachherIni = ReadFile(ini);
    ASSERT_EQ(nachher.size(), 300 * sizeof(TippSatz));
    ASSERT_NE(nachherIni.find("Systemzahlen=20 30"), std::string::npos) << nachherIni;
    fs::remove(tmp("Liste.qxt.~bak"));
    fs::remove(tmp("Liste.qxt.~in0"));

    struct Kind {
        const char* what;
        bool fileStep;
    };
    int alt = 0, neu = 0;
    for (const Kind kind : {Kind{"file step", true}, Kind{"progress step", false}}) {
        // No upper bound: step goes up until the child finishes without being killed, which means
        // it lies past the last step.
        for (int step = 1;; ++step) {
            SCOPED_TRACE(std::string(kind.what) + " " + std::to_string(step));
            WriteFile(list, vorher);
            WriteFile(ini, vorherIni);
            // The run happens in a child process, so the kill, the counter and the progress
            // function set in there do not touch the test itself.
            const bool killed = testenv::KilledInChild([&] {
                // 0 asks for no kill at a file step; the progress kind relies on that to reach its
                // own kill.
                testenv::KillAtFileStep(kind.fileStep ? step : 0);
                int steps = 0;
                progress = [&](int64_t, int64_t) {
                    if (!kind.fileStep && ++steps == step)
                        ::raise(SIGKILL);
                    return true;
                };
                platform::modal::TestResponder::Push("msgbox OK");
                run(settings, draws);
            });
            // Opening must come before the comparison: it finishes or undoes what the killed run
            // left on disk.
            EXPECT_EQ(testenv::NextStartOpens(list), "");
            EXPECT_FALSE(fs::exists(TipListSides::Of(list).jrn));
            EXPECT_FALSE(fs::exists(TipListSides::Of(list).flt));
            EXPECT_FALSE(fs::exists(TipListSides::Of(list).tmp));
            // List and companion are compared as a pair, so new rows beside an old companion, or
            // the reverse, match neither state.
            const bool istNeu = ReadFile(list) == nachher && ReadFile(ini) == nachherIni;
            const bool istAlt = ReadFile(list) == vorher && ReadFile(ini) == vorherIni;
            EXPECT_TRUE(istNeu || istAlt) << ReadFile(list).size() << "\n" << ReadFile(ini);
            // The last round of each kind runs to its end and is not counted; it would show the
            // new state without any kill.
            neu += killed && istNeu;
            alt += killed && istAlt;
            fs::remove(tmp("Liste.qxt.~bak"));
            fs::remove(tmp("Liste.qxt.~in0"));
            if (!killed)
                break;
        }
    }
    // These lower bounds prove that kills really happened on both sides of the switch from old to
    // new; without them, loops ending at step 1 would pass.
    EXPECT_GE(alt, 4) << "the backup pair, both survivor files, every progress step";
    EXPECT_GE(neu, 1) << "the companion written, the swap";
    platform::SetMadeFileHook(nullptr);
    MadeFiles::Watch("");
}

} // namespace

} // namespace test_ErfolgteZiehungen_cases
