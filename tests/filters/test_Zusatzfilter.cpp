// The additional-filter run: survivors, swap, protocol line, row count,
// take-back pair, stop and file errors; and the follow-on rows criterion.
#include "OpenList.h"
#include "core/MadeFiles.h"
#include "core/TipListSides.h"
#include "core/DoEvents.h"
#include "core/Globals.h"
#include "core/TipListStream.h"
#include "core/VbRuntime.h"
#include "filters/modGetFilterFile.h"
#include "filters/zusatz/modZF01.h"
#include "filters/zusatz/modZusatzfilter.h"
#include "platform/Modal.h"
#include "platform/TextFile.h"
#include "platform/WorkFile.h"
#include "platform/profile.h"
#include "tiplist/Entries.h"
#include "tiplist/Document.h"

#include "KillAtFileStep.h"
#include "ListRows.h"
#include "OpenListRun.h"
#include "SmallDisk.h"
#include "TestEnv.h"

#include <cerrno>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <filesystem>
#include <optional>
#include <sys/stat.h>

namespace fs = std::filesystem;
using namespace testenv;
namespace test_Zusatzfilter_cases {
using modZusatzfilter::Outcome;

namespace {

struct Panels : ModTools::StatusPanels {
    std::string text[6];
    int PanelCount() const override { return 5; }
    void SetPanelText(int p, const std::string& t) override { text[p] = t; }
    void SetPanelWidth(int, int) override {}
};

// 1-2-3-4-5 / 1-2-3-6-7 / 1-2-8-9-10 / 11-12-13-14-15 / 1-2-8-20-21, with
// Euro and slip numbers that must travel unchanged
std::vector<TippSatz> FiveRows()
{
    return {Row({1, 2, 3, 4, 5}, 1, 2, "0000001"), Row({1, 2, 3, 6, 7}, 3, 4, "0000002"),
            Row({1, 2, 8, 9, 10}, 5, 6, "0000003"), Row({11, 12, 13, 14, 15}, 7, 8, "0000004"),
            Row({1, 2, 8, 20, 21}, 9, 10, "0000005")};
}

class ZusatzfilterRun : public OpenListRun {
protected:
    std::string Companion() const override { return "[ZAHLENAUSWAHL]\r\nSZ=0\r\n[SYSTEMAUSWAHL]\r\nTIPPS NACH FILTERUNG=alt\r\n"; }
    modZusatzfilter::RunResult run(const modZusatzfilter::Criterion& keep, const std::string& key = "ZF01",
                                   const std::string& settings = " min.: 2 max.: 3")
    {
        modZusatzfilter::RunOptions o;
        o.list = testenv::OpenList();
        o.companion = testenv::OpenCompanion();
        o.key = key;
        o.settings = [settings] { return settings; };
        o.sicherungsfehler = tiplist::entries::BackupFailed;
        o.wahlzahlBericht = tiplist::entries::ReportWahlzahlen;
        o.status = &panels;
        o.progress = [this](int64_t done, int64_t total) {
            steps.push_back(done);
            EXPECT_EQ(total, TipListStream::CountRows(list).rows);
            return done != stopAt;
        };
        return modZusatzfilter::RunFilter(keep, o);
    }
    std::string key(const std::string& k) { return platform::profile::GetString("ZUSATZFILTER", k, "?", ini); }
    std::vector<std::string> log() const { return LogLines(tmp("modal.log")); }

    Panels panels;
    int64_t stopAt = 0;          // the step that answers "stop"
    std::vector<int64_t> steps;  // every step the run reported
};

TEST(ProtocolValue, CountEndsTheValueAtCharacter115)
{
    struct Case {
        std::string settings;
        int64_t deleted;
        std::string start, end;
    };
    const std::string umlaut = " Größe: ä";
    const Case cases[] = {
        {" min.: 2 max.: 3", 1, " min.: 2 max.: 3 ", " 1"},
        {" F.12/2022 -F.51/2022 : 1:4, 2:3, ", 1234567, " F.12/2022 -F.51/2022 : 1:4, 2:3, ", " 1.234.567"},
        {umlaut, 12, umlaut + " ", " 12"},
        // too long: cut, one blank, the count still at the end
        {std::string(130, 'x'), 2118759, std::string(105, 'x'), " 2.118.759"},
        {std::string(113, 'y'), 5, std::string(113, 'y') + " ", "5"},
    };
    for (const Case& c : cases) {
        const std::string v = modZusatzfilter::ProtocolValue(c.settings, c.deleted);
        EXPECT_EQ(vb::CharCount(v), 115u) << c.settings;
        EXPECT_EQ(v.substr(0, c.start.size()), c.start);
        EXPECT_EQ(v.substr(v.size() - c.end.size()), c.end);
    }
    const std::string header = modZusatzfilter::HeaderKey();
    EXPECT_EQ(vb::CharCount(header), 120u);
    EXPECT_EQ(header.substr(0, 32), "BEZ.  ZUSATZFILTER-EINSTELLUNGEN");
    EXPECT_EQ(header.substr(header.size() - 9), "GELÖSCHT");
}

TEST(Folgereihe, KeepsTheChainOfRowsSharingMinToMaxNumbers)
{
    struct Case {
        int min, max;
        std::vector<int> kept;   // 1-based rows
    };
    const Case cases[] = {
        {2, 3, {1, 2, 3, 5}},   // row 4 shares 0 with row 3; row 5 is compared with row 3
        {3, 3, {1, 2}},         // 3 with 2 only two: every later row compared with row 2
        {0, 5, {1, 2, 3, 4, 5}},
        {4, 5, {1}},
        {0, 0, {1, 4, 5}},      // 5 shares nothing with 4, the row kept last
    };
    auto rows = FiveRows();
    for (const Case& c : cases) {
        auto keep = modZF01::Folgereihe(c.min, c.max);
        std::vector<int> got;
        for (size_t i = 0; i < rows.size(); ++i)
            if (keep(rows[i]))
                got.push_back(static_cast<int>(i) + 1);
        EXPECT_EQ(got, c.kept) << c.min << "-" << c.max;
    }
    // Euro numbers and slip numbers never count
    EXPECT_EQ(modZF01::Common(Row({1, 2, 3, 4, 5}, 1, 2), Row({6, 7, 8, 9, 10}, 1, 2)), 0);
    EXPECT_EQ(modZF01::SettingsText("2", "3"), " min.: 2 max.: 3");
}

TEST_F(ZusatzfilterRun, ShortensTheListAndWritesBackupProtocolAndCount)
{
    const auto rows = FiveRows();
    WriteRows(list, rows);
    const std::string iniBefore = ReadFile(ini);
    auto r = run(modZF01::Folgereihe(2, 3));

    ASSERT_EQ(r.outcome, Outcome::Done) << r.error;
    EXPECT_EQ(r.before, 5);
    EXPECT_EQ(r.kept, 4);
    EXPECT_TRUE(r.replaced);
    EXPECT_EQ(ReadFile(list), Bytes({rows[0], rows[1], rows[2], rows[4]}));
    // the take-back pair holds the state before; no survivor file is left
    EXPECT_EQ(ReadFile(tmp("Liste.qxt.~bak")), Bytes(rows));
    EXPECT_EQ(ReadFile(tmp("Liste.qxt.~in0")), iniBefore);
    EXPECT_FALSE(fs::exists(tmp("Liste.qxt.~flt")));

    const std::string header = modZusatzfilter::HeaderKey();
    EXPECT_EQ(key(header), " ");
    EXPECT_EQ(key("ZF01"), " min.: 2 max.: 3" + std::string(115 - 16 - 1, ' ') + "1");
    EXPECT_EQ(platform::profile::GetString("SYSTEMAUSWAHL", "TIPPS NACH FILTERUNG", "", ini),
              std::string(98, ' ') + "4");
    // header before the window's key, in the section the run appended
    const std::string text = ReadFile(ini);
    EXPECT_LT(text.find("[ZUSATZFILTER]"), text.find(header));
    EXPECT_LT(text.find(header), text.find("ZF01="));
    // five rows: interval 6, so no step on the way
    EXPECT_EQ(panels.text[4], "Fertig, 5/5 geprüft");
    EXPECT_EQ(panels.text[2], "gelöscht: 1");

    // the take-back brings both files back and removes the pair
    tiplist::entries::RestoreTipList(0);
    EXPECT_EQ(ReadFile(list), Bytes(rows));
    EXPECT_EQ(ReadFile(ini), iniBefore);
    EXPECT_FALSE(fs::exists(tmp("Liste.qxt.~bak")));
    platform::modal::TestResponder::Push("msgbox OK");
    tiplist::entries::RestoreTipList(0);
    ASSERT_FALSE(log().empty());
    EXPECT_EQ(log().back().rfind("msgbox\tRESET-Fehler\tDie Tippliste konnte nicht rückgesichert werden!\\n" +
                                     tmp("Liste.qxt.~bak") + "\\nDatei nicht gefunden",
                                 0),
              0u)
        << log().back();
}

// The list the user closed to others (0600) or opened to a group (0640)
// keeps its owner, group and mode when ZF01 replaces it, also where the
// list's name is a link to it.
TEST_F(ZusatzfilterRun, AShortenedListKeepsItsOwnerGroupAndMode)
{
    const struct {
        mode_t mode;
        gid_t group;
    } modes[] = {{0600, ::getgid()}, {0640, 65534}};
    for (const auto& m : modes)
        for (const bool linked : {false, true}) {
            SCOPED_TRACE(std::to_string(m.mode) + (linked ? " behind a link" : ""));
            const std::string real = linked ? tmp("echt/Liste.qxt") : list;
            fs::remove_all(tmp("echt"));
            fs::remove(list);
            fs::create_directories(tmp("echt"));
            WriteRows(real, FiveRows());
            if (linked)
                fs::create_symlink(real, list);
            ASSERT_EQ(::chown(real.c_str(), ::getuid(), m.group), 0);
            ASSERT_EQ(::chmod(real.c_str(), m.mode), 0);
            const auto r = run(modZF01::Folgereihe(2, 3));
            ASSERT_EQ(r.outcome, Outcome::Done) << r.error;
            ASSERT_TRUE(r.replaced);
            EXPECT_EQ(fs::is_symlink(list), linked);
            struct stat st {};
            ASSERT_EQ(::stat(real.c_str(), &st), 0);
            EXPECT_EQ(ReadRows(real).size(), 4u);
            EXPECT_EQ(st.st_mode & 07777, m.mode);
            EXPECT_EQ(st.st_uid, ::getuid());
            EXPECT_EQ(st.st_gid, m.group);
        }
}

TEST_F(ZusatzfilterRun, NothingOrEverythingFailingLeavesTheListAndRemovesTheKey)
{
    const auto rows = FiveRows();
    for (bool keepAll : {false, true}) {
        WriteRows(list, rows);
        platform::profile::WriteString("ZUSATZFILTER", "ZF01", "alte Zeile", ini);
        struct stat before {};
        ::stat(list.c_str(), &before);
        auto r = run([keepAll](const TippSatz&) { return keepAll; });
        ASSERT_EQ(r.outcome, Outcome::Done) << r.error;
        EXPECT_FALSE(r.replaced);
        struct stat after {};
        ::stat(list.c_str(), &after);
        EXPECT_EQ(after.st_ino, before.st_ino) << "the very same file stays";
        EXPECT_EQ(ReadFile(list), Bytes(rows));
        EXPECT_EQ(key("ZF01"), "?");
        EXPECT_EQ(platform::profile::GetString("SYSTEMAUSWAHL", "TIPPS NACH FILTERUNG", "", ini), "alt");
        EXPECT_EQ(panels.text[2], "gelöscht: 0");
        EXPECT_FALSE(fs::exists(tmp("Liste.qxt.~flt")));
        // no rows taken, so no pair made: RESET stays as it was
        for (const char* side : {".~bak", ".~in0", ".~bel"})
            EXPECT_FALSE(fs::exists(list + side)) << side;
    }
}

TEST_F(ZusatzfilterRun, ARunReplacesItsOwnLineAndLeavesOtherWindowsLines)
{
    std::vector<TippSatz> rows;
    for (int i = 1; i <= 30; ++i)
        rows.push_back(RowOfId(i * 1000));
    WriteRows(list, rows);
    int n = 0;
    run([&n](const TippSatz&) { return ++n % 2 == 0; }, "ZF01", " erste");
    n = 0;
    run([&n](const TippSatz&) { return ++n % 3 != 0; }, "ZF01", " zweite");
    run([](const TippSatz& t) { return t.IdNr != 4000; }, "ZF04", " vierte");
    const auto keys = platform::profile::SectionKeys("ZUSATZFILTER", ini);
    ASSERT_EQ(keys.size(), 3u);
    EXPECT_EQ(keys[1], "ZF01");
    EXPECT_EQ(keys[2], "ZF04");
    EXPECT_EQ(key("ZF01").substr(0, 8), " zweite ");
    EXPECT_EQ(key("ZF01").back(), '5');   // 15 rows, every third went
    EXPECT_EQ(key("ZF04").back(), '1');
    EXPECT_EQ(TipListStream::CountRows(list).rows, 9);
}

TEST_F(ZusatzfilterRun, StopLeavesListAndCompanionAsTheyWere)
{
    std::vector<TippSatz> rows;
    for (int i = 1; i <= 1000; ++i)
        rows.push_back(RowOfId(i));
    WriteRows(list, rows);
    const std::string iniBefore = ReadFile(ini);
    stopAt = 202;   // the cancel button, clicked at the second step
    int judged = 0;
    auto r = run([&judged](const TippSatz&) { return ++judged % 2 == 0; });
    EXPECT_EQ(r.outcome, Outcome::Aborted);
    EXPECT_EQ(r.current, 202);   // interval 101: steps at 101 and 202
    EXPECT_EQ(steps, (std::vector<int64_t>{101, 202})) << "no step after the first stop";
    EXPECT_EQ(judged, 201) << "the row of the step is not judged";
    EXPECT_EQ(ReadFile(list), Bytes(rows));
    EXPECT_EQ(ReadFile(ini), iniBefore);
    EXPECT_FALSE(fs::exists(tmp("Liste.qxt.~flt")));
    EXPECT_EQ(panels.text[4], "Filtervorgang bei Tipp 202/1.000 abgebrochen!");
    // no change: the backup it made goes again, none was there before
    EXPECT_FALSE(fs::exists(tmp("Liste.qxt.~bak")));
    EXPECT_FALSE(fs::exists(tmp("Liste.qxt.~in0")));
}

// The pair is made once the run is about to take rows; when it fails, the
// survivors go and list and companion stay as they were.
TEST_F(ZusatzfilterRun, FailedBackupLeavesListAndCompanionUntouched)
{
    const auto rows = FiveRows();
    WriteRows(list, rows);
    // an old backup that cannot be removed
    fs::create_directories(tmp("Liste.qxt.~bak/voll"));
    const std::string iniBefore = ReadFile(ini);
    platform::modal::TestResponder::Push("msgbox OK");
    auto r = run([](const TippSatz& t) { return t.Zahlen[2] != 8; });
    EXPECT_EQ(r.outcome, Outcome::NoBackup);
    EXPECT_FALSE(r.replaced);
    EXPECT_EQ(ReadFile(list), Bytes(rows));
    EXPECT_EQ(ReadFile(ini), iniBefore);
    EXPECT_FALSE(fs::exists(tmp("Liste.qxt.~flt"))) << "the survivors go";
    EXPECT_TRUE(fs::exists(tmp("Liste.qxt.~bak/voll")));
    ASSERT_FALSE(log().empty());
    EXPECT_EQ(log().back().substr(0, 20), "msgbox\tBackup-Fehler");
}

ssize_t FailingPread(int, void*, size_t, off_t)
{
    errno = EIO;
    return -1;
}

// A run that fails leaves the list as it was. Its backup pair goes with it
// while the companion is as it was too (a take-back would bring back nothing,
// and no box promises one); a companion left changed keeps the pair, marked
// on disk for every later clean-up, until a RESET mends it.
TEST_F(ZusatzfilterRun, FileErrorIsReportedAndKeepsTheBackupOnlyWhereItMends)
{
    const auto rows = FiveRows();
    WriteRows(list, rows);
    const std::string iniBefore = ReadFile(ini);
    auto nothingLeftBeside = [&] {
        for (std::string_view side : TipListSides::Endings())
            EXPECT_FALSE(fs::exists(list + std::string(side))) << side;
    };
    TipListStream::SetPreadForTests(&FailingPread);
    auto r = run([](const TippSatz&) { return false; });
    TipListStream::SetPreadForTests(nullptr);
    EXPECT_EQ(r.outcome, Outcome::FileError);
    EXPECT_NE(modZusatzfilter::FailureText(r).find("Die Tippliste wurde nicht verändert."), std::string::npos);
    EXPECT_EQ(modZusatzfilter::FailureText(r).find("Sicherungskopie"), std::string::npos)
        << modZusatzfilter::FailureText(r);
    EXPECT_EQ(ReadFile(list), Bytes(rows));
    EXPECT_EQ(ReadFile(ini), iniBefore);
    nothingLeftBeside();

    // a companion that cannot take the protocol (immutable): the rows are
    // not swapped in, so list and companion still agree
    {
        ImmutableFile fest(ini);
        if (fest.Set()) {
            r = run([](const TippSatz& t) { return t.Zahlen[0] == 1; });
            EXPECT_EQ(r.outcome, Outcome::FileError);
            EXPECT_FALSE(r.replaced);
            EXPECT_NE(modZusatzfilter::FailureText(r).find("Die Tippliste wurde nicht verändert."), std::string::npos)
                << modZusatzfilter::FailureText(r);
            EXPECT_EQ(modZusatzfilter::FailureText(r).find("Sicherungskopie"), std::string::npos);
            EXPECT_EQ(ReadFile(list), Bytes(rows));
            EXPECT_EQ(ReadFile(ini), iniBefore);
            nothingLeftBeside();
        }
    }

    // the protocol written, then neither the new rows nor the old companion
    // can take their places (both immutable from there on)
    {
        std::optional<ImmutableFile> listFest, iniFest;
        modZusatzfilter::RunOptions o;
        o.list = testenv::OpenList();
        o.companion = testenv::OpenCompanion();
        o.key = "ZF01";
        o.settings = [] { return std::string(" min.: 2 max.: 3"); };
        o.sicherungsfehler = tiplist::entries::BackupFailed;
        o.wahlzahlBericht = tiplist::entries::ReportWahlzahlen;
        o.protocol = [&](const modZusatzfilter::RunResult& pass, std::string* error) {
            const bool written = modZusatzfilter::WriteFilterProtocol("ZF01", pass.before, pass.kept,
                                                                      " min.: 2 max.: 3", testenv::OpenCompanion(), {}, error);
            listFest.emplace(list);
            iniFest.emplace(ini);
            return written;
        };
        r = modZusatzfilter::RunFilter([](const TippSatz& t) { return t.Zahlen[0] == 1; }, o);
        const bool fest = listFest && listFest->Set() && iniFest->Set();
        const std::string iniAfter = ReadFile(ini);
        listFest.reset();
        iniFest.reset();
        if (fest) {
            EXPECT_EQ(r.outcome, Outcome::FileError);
            EXPECT_FALSE(r.replaced);
            const std::string text = modZusatzfilter::FailureText(r);
            for (const char* says : {"konnte nicht zurückgesetzt werden", "Die Tippliste wurde nicht verändert.",
                                     "Die Sicherungskopie bleibt für die Rücknahme erhalten."})
                EXPECT_NE(text.find(says), std::string::npos) << says << "\n" << text;
            // the swap put its companion back, once: one failure, told once
            const size_t told = text.find("konnte nicht zurückgesetzt werden");
            EXPECT_EQ(text.find("konnte nicht zurückgesetzt werden", told + 1), std::string::npos) << text;
            EXPECT_EQ(ReadFile(list), Bytes(rows));
            EXPECT_NE(iniAfter, iniBefore) << "the protocol stayed";
            EXPECT_EQ(ReadFile(tmp("Liste.qxt.~bak")), Bytes(rows));
            EXPECT_EQ(ReadFile(tmp("Liste.qxt.~in0")), iniBefore);
            EXPECT_TRUE(fs::exists(tmp("Liste.qxt.~rst"))) << "marked for the clean-up of any later program end";
            EXPECT_TRUE(tiplist::BackupPair::Kept(list));
            // the RESET mends the companion and the pair goes
            EXPECT_TRUE(tiplist::entries::RestoreTipList(0));
            EXPECT_EQ(ReadFile(list), Bytes(rows));
            EXPECT_EQ(ReadFile(ini), iniBefore);
            nothingLeftBeside();
        }
    }

    // a missing list is reported before any backup
    fs::remove(list);
    r = run([](const TippSatz&) { return true; });
    EXPECT_EQ(r.outcome, Outcome::FileError);
    EXPECT_NE(r.error.find("kann nicht gelesen werden"), std::string::npos);
}

// ZF01 killed in the middle of its rows and at each step on the disk (its
// survivor file made, its note): the list stays whole, a user's file under
// the name earlier versions gave the survivors stays, and the next start
// leaves no half survivor file.

// ZF01's run on `list` as its window starts it.
modZusatzfilter::RunOptions ZF01Options(const std::string& list, const std::string& ini)
{
    modZusatzfilter::RunOptions o;
    o.list = list;
    o.companion = ini;
    o.key = "ZF01";
    o.settings = [] { return std::string(" min.: 2 max.: 3"); };
    o.sicherungsfehler = tiplist::entries::BackupFailed;
    o.wahlzahlBericht = tiplist::entries::ReportWahlzahlen;
    return o;
}

TEST_F(ZusatzfilterRun, AKilledRunLeavesNoHalfSurvivorFile)
{
    MadeFiles::Watch(tmp("gemacht.ini"));
    std::vector<TippSatz> rows;
    for (int i = 0; i < 20000; ++i)
        rows.push_back(testenv::RowOf({1 + i % 40, 42, 44, 46, 48}));
    const std::string folder = std::filesystem::path(list).parent_path().string();
    WriteFile(tmp("Liste.flt"), "meine Datei");
    struct Case {
        const char* what;
        int fileStep;       // the step on the disk it is killed at (0: none)
        int64_t rowStep;    // the progress step it is killed at (0: none)
    } cases[] = {
        {"first file made", 1, 0},
        {"second file step", 2, 0},
        {"third file step", 3, 0},
        {"at the first rows", 0, 1},
        {"half way", 0, 10000},
        {"at the last rows", 0, 19000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteRows(list, rows);
        const std::string before = ReadFile(list), iniBefore = ReadFile(ini);
        const pid_t pid = ::fork();
        if (pid == 0) {
            testenv::KillAtFileStep(c.fileStep);
            modZusatzfilter::RunOptions o = ZF01Options(list, ini);
            o.progress = [&](int64_t done, int64_t) {
                if (c.rowStep && done >= c.rowStep)
                    ::raise(SIGKILL);
                return true;
            };
            modZusatzfilter::RunFilter([](const TippSatz& t) { return t.Zahlen[0] % 2 == 0; }, o);
            std::_Exit(0);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        if (!WIFSIGNALED(status)) {
            // fewer steps on the disk than the case counts: the run is whole
            EXPECT_GT(c.fileStep, 1) << "the run ended before it was killed";
            continue;
        }
        EXPECT_TRUE(ReadFile(list) == before);
        EXPECT_EQ(ReadFile(ini), iniBefore);
        // the next start
        MadeFiles::Sweep();
        for (const auto& e : std::filesystem::directory_iterator(folder)) {
            const std::string name = e.path().filename().string();
            EXPECT_FALSE(name.ends_with(".~flt") || name.ends_with(".~wrk")) << name;
        }
        EXPECT_EQ(ReadFile(tmp("Liste.flt")), "meine Datei");
    }
    platform::SetMadeFileHook(nullptr);
    MadeFiles::Watch("");
}

// ZF01 killed at each of its steps on the disk (backup pair, survivor file,
// journal, protocol, swap): the next opening finds the rows and the
// companion of before the run or both of after it, never the protocol
// beside unfiltered rows.
TEST_F(ZusatzfilterRun, AKillAtEachFileStepLeavesRowsAndProtocolTogether)
{
    MadeFiles::Watch(tmp("gemacht.ini"));
    std::vector<TippSatz> rows;
    for (int i = 0; i < 3000; ++i)
        rows.push_back(testenv::RowOf({1 + i % 40, 42, 44, 46, 48}));
    const std::string folder = std::filesystem::path(list).parent_path().string();
    auto zf01 = [&] {
        return modZusatzfilter::RunFilter([](const TippSatz& t) { return t.Zahlen[0] % 2 == 0; },
                                          ZF01Options(list, ini));
    };
    WriteRows(list, rows);
    const std::string vorher = ReadFile(list), vorherIni = ReadFile(ini);
    ASSERT_EQ(zf01().outcome, Outcome::Done);
    const std::string nachher = ReadFile(list), nachherIni = ReadFile(ini);
    ASSERT_FALSE(nachher == vorher);
    ASSERT_NE(nachherIni, vorherIni);
    int alt = 0, neu = 0;
    testenv::KillAtEachFileStep(
        [&] {
            WriteFile(list, vorher);
            WriteFile(ini, vorherIni);
        },
        [&] { zf01(); },
        [&](bool killed) {
            EXPECT_EQ(testenv::NextStartOpens(list), "");
            EXPECT_FALSE(fs::exists(TipListSides::Of(list).jrn));
            const bool istNeu = ReadFile(list) == nachher && ReadFile(ini) == nachherIni;
            const bool istAlt = ReadFile(list) == vorher && ReadFile(ini) == vorherIni;
            EXPECT_TRUE(istNeu || istAlt) << ReadFile(ini);
            neu += killed && istNeu;
            alt += killed && istAlt;
        });
    EXPECT_GE(alt, 3) << "the backup pair and the survivor file";
    // the note's own writes after the swap are no steps of the run: the
    // protocol in place is the last step before the swap
    EXPECT_GE(neu, 1) << "the protocol written";
    platform::SetMadeFileHook(nullptr);
    MadeFiles::Watch("");
}

} // namespace

} // namespace test_Zusatzfilter_cases
