// RESET after each change that makes the backup pair, complete or stopped:
// the document names all later work a RESET would drop, in true
// words, and nothing when there is none.
#include "OpenList.h"
#include "core/Globals.h"
#include "core/TipListSides.h"
#include "core/TipListStream.h"
#include "filters/dialogs/modErfolgteZiehungen.h"
#include "filters/modGetFilterFile.h"
#include "filters/zusatz/modZF04.h"
#include "filters/zusatz/modZF06.h"
#include "filters/zusatz/modZusatzfilter.h"
#include "core/MadeFiles.h"
#include "platform/Modal.h"
#include "platform/WorkFile.h"
#include "platform/profile.h"
#include "tiplist/Document.h"
#include "tiplist/Entries.h"
#include "tiplist/modDateiOperationen.h"
#include "tiplist/modScheinNrVergabe.h"
#include "tiplist/modShorten.h"
#include "tiplist/modTippliste.h"

#include "CompanionCounts.h"
#include "KillAtFileStep.h"
#include "FailingReads.h"
#include "ListRows.h"
#include "OpenListRun.h"
#include "TestEnv.h"

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <vector>

using namespace testenv;
namespace test_ResetGuard_cases {
namespace {

namespace fs = std::filesystem;

struct Panels : ModTools::StatusPanels {
    std::string text[6];
    int PanelCount() const override { return 5; }
    void SetPanelText(int p, const std::string& t) override
    {
        if (p >= 0 && p < 6)
            text[p] = t;
    }
    void SetPanelWidth(int, int) override {}
};

modTrefferzaehlung::Zahlenmenge Menge(std::initializer_list<int> z)
{
    modTrefferzaehlung::Zahlenmenge m = 0;
    for (int v : z)
        m |= modTrefferzaehlung::Zahlenmenge{1} << v;
    return m;
}

std::string Joined(const std::vector<std::string>& lines)
{
    std::string s;
    for (const std::string& l : lines)
        s += l + "\n";
    return s;
}

// The runs of the additional filters and F30 as their windows start them:
// one that removes rows, and one that keeps every row.
struct ResetGuardRun {
    const char* what;
    std::function<void()> removing, keepingAll;
};

class ResetGuard : public OpenListRun {
protected:
    std::string Companion() const override
    {
        return "[ZAHLENAUSWAHL]\r\nSystemzahlen=\r\nBankzahlen=\r\nSZ=0\r\nBZ=0\r\n";
    }
    // 400 rows, every other one marked; row i holds 1+i%40 .. so that the
    // filters below keep some and drop others
    void SetUp() override
    {
        OpenListRun::SetUp();
        fresh();
    }
    // the list and its companion as they start, no backup pair
    void fresh()
    {
        tiplist::Document::Instance().Backup().Drop(list, ini);
        WriteFile(ini, Companion());
        std::vector<TippSatz> rows;
        for (int i = 0; i < 400; ++i) {
            TippSatz t = RowOf({1 + i % 40, 2 + i % 40, 3 + i % 40, 4 + i % 40, 5 + i % 40}, 0, 0, "0000001");
            t.Markiert = i % 2 == 0 ? 1 : 0;
            rows.push_back(t);
        }
        WriteRows(list, rows);
    }
    RunProgress stopAt(int64_t step)
    {
        auto n = std::make_shared<int64_t>(0);
        return [n, step](int64_t, int64_t) { return ++*n != step; };
    }
    // ZF01, run through (stop 0) or stopped at that step
    void additionalFilter(int64_t stop,
                          modZusatzfilter::Outcome expected = modZusatzfilter::Outcome::Done)
    {
        additionalFilter("ZF01", [](const TippSatz& t) { return t.Zahlen[0] % 3 != 0; }, stop, expected);
    }
    // the additional filter `key` with its criterion, as its window runs it
    void additionalFilter(const char* key, const modZusatzfilter::Criterion& keep, int64_t stop = 0,
                          modZusatzfilter::Outcome expected = modZusatzfilter::Outcome::Done)
    {
        modZusatzfilter::RunOptions o;
        o.list = list;
        o.companion = ini;
        o.key = key;
        o.settings = [] { return std::string(" min.: 2 max.: 3"); };
        o.sicherungsfehler = tiplist::entries::BackupFailed;
        o.wahlzahlBericht = tiplist::entries::ReportWahlzahlen;
        o.status = &panels;
        o.progress = stop ? stopAt(stop) : RunProgress{};
        if (stop && expected == modZusatzfilter::Outcome::Done)
            expected = modZusatzfilter::Outcome::Aborted;
        const auto r = modZusatzfilter::RunFilter(keep, o);
        ASSERT_EQ(r.outcome, expected);
    }
    // F30 over two draws, run through (stop 0) or stopped at that step;
    // `most` draws with three hits a row may have (2: every row stays)
    void drawnRows(int64_t stop, const char* most = "0")
    {
        std::array<modErfolgteZiehungen::Klasse, 4> k;
        k[2].caption = "3er";
        k[2].ticked = true;
        k[2].minText = "0";
        k[2].maxText = most;
        k[2].von = 1;
        k[2].bis = 2;
        modErfolgteZiehungen::Options o;
        o.list = list;
        o.companion = ini;
        o.status = &panels;
        o.progress = stop ? stopAt(stop) : RunProgress{};
        o.sicherungsfehler = tiplist::entries::BackupFailed;
        o.wahlzahlen = tiplist::entries::ReportWahlzahlen;
        const auto r = modErfolgteZiehungen::RunFilter({Menge({1, 2, 3, 4, 5}), Menge({10, 11, 12, 13, 14})}, k, o);
        ASSERT_EQ(r.outcome == modErfolgteZiehungen::Outcome::Done, !stop);
    }
    void shortening()
    {
        bool backedUp = false;
        const auto r = tiplist::Document::Instance().Replace({.run =
                                                                  [&](const std::string& l, std::string*) {
                                                                      backedUp = tiplist::entries::BackupTipList();
                                                                      return backedUp &&
                                                                             modShorten::ShortenToMarked(l, 2).ok;
                                                                  },
                                                              .counts = tiplist::Document::Counts::Unchanged,
                                                              .shortening = true});
        ASSERT_TRUE(r.ok) << r.error;
    }

    std::vector<ResetGuardRun> runs()
    {
        modZF04::Zaehler counts{};
        for (int n = 1; n <= 10; ++n)
            counts[static_cast<size_t>(n)] = 3;
        modZF04::Ticks none{}, every{};
        none[0] = true;
        every.fill(true);
        // every modulation but that of the first row
        modZF06::Auswahl all, most;
        all.set();
        most.set();
        const TippSatz first = RowOf({1, 2, 3, 4, 5});
        most.reset(static_cast<size_t>(modZF06::CodeOf(first.Zahlen)));
        return {
            {"ZF01", [this] { additionalFilter(0); },
             [this] { additionalFilter("ZF01", [](const TippSatz&) { return true; }); }},
            {"ZF04", [this, counts, none] { additionalFilter("ZF04", modZF04::Jahrestrend(counts, 2, "", none)); },
             [this, counts, every] { additionalFilter("ZF04", modZF04::Jahrestrend(counts, 2, "", every)); }},
            {"ZF06", [this, most] { additionalFilter("ZF06", modZF06::Criterion(most)); },
             [this, all] { additionalFilter("ZF06", modZF06::Criterion(all)); }},
            {"F30", [this] { drawnRows(0); }, [this] { drawnRows(0, "2"); }},
        };
    }

    Panels panels;
};

// Each change that makes the backup pair, complete and stopped at its third
// step, followed by each kind of later work: RESET's question names exactly
// that work, and a file the program swapped in itself is never "another file".
TEST_F(ResetGuard, TheQuestionNamesTheWorkDoneAfterTheBackupsChange)
{
    struct Backup {
        const char* what;
        std::function<void()> run;
        bool shortening;
    };
    const Backup backups[] = {
        {"ZF01 complete", [this] { additionalFilter(0); }, false},
        {"shortening, then ZF01 stopped at step 3",
         [this] {
             shortening();
             additionalFilter(3);
         },
         true},
        {"F30 complete", [this] { drawnRows(0); }, false},
        {"ZF01 complete, then F30 stopped at step 3",
         [this] {
             additionalFilter(0);
             drawnRows(3);
         },
         false},
        {"shortening", [this] { shortening(); }, true},
    };
    struct Later {
        const char* what;
        std::function<void()> run;
        std::vector<std::string> named;   // every line of the question, in part
    };
    tiplist::Document& doc = tiplist::Document::Instance();
    const Later laters[] = {
        {"nothing", [] {}, {}},
        {"the direct transfer",
         [this] {
             const TippSatz row = RowOf({7, 17, 27, 37, 47});
             const auto r = modDateiOperationen::DirektAlsTippreihe(list, ini, row, "07 17 27 37 47");
             ASSERT_TRUE(r.ok) << r.error;
         },
         {"1 Tippreihe, die danach hinzukam", "Begleitdatei"}},
        {"a filter column's flags",
         [this, &doc] {
             const auto r = doc.ChangeRow(list, 1, [](TippSatz& s) {
                 s.FilterFlags ^= 4;
                 return true;
             });
             ASSERT_TRUE(r.ok) << r.error;
         },
         {"Filter der Tippreihen"}},
        {"a row's mark",
         [this, &doc] {
             const bool marked = ReadRows(list)[0].Markiert != 0;
             ASSERT_TRUE(modGetFilterFile::MarkTipp(doc, list, 1, marked ? 0 : 1));
         },
         {"Markierungen"}},
        {"the slip-number editor's save",
         [this, &doc] {
             const int64_t rows = TipListStream::CountRows(list).rows;
             std::vector<std::string> shown;
             for (int64_t s = 0; s < (rows + 1) / 2; ++s)
                 shown.push_back(std::to_string(1000 + s));
             const auto r = doc.Rewrite(list,
                                        {[&](const std::string& l, std::string* e) {
                                             const auto s = modScheinNrVergabe::SaveSlipNumbers(l, shown, 2);
                                             *e = s.error;
                                             return s.ok;
                                         },
                                         false, tiplist::Document::Counts::Unknown});
             ASSERT_TRUE(r.ok) << r.error;
         },
         {"Spielscheinnummern"}},
    };
    for (const Backup& b : backups)
        for (const Later& l : laters) {
            SCOPED_TRACE(std::string(b.what) + ", then " + l.what);
            fresh();
            b.run();
            ASSERT_TRUE(doc.ResetOffered());
            EXPECT_EQ(doc.ShorteningResetOffered(), b.shortening);
            l.run();
            const std::vector<std::string> lost = doc.LaterChanges();
            ASSERT_EQ(lost.size(), l.named.size()) << Joined(lost);
            for (size_t i = 0; i < lost.size(); ++i)
                EXPECT_NE(lost[i].find(l.named[i]), std::string::npos) << Joined(lost);
            EXPECT_EQ(Joined(lost).find("ersetzt"), std::string::npos) << Joined(lost);
        }
}

// A run that stops or fails after it made its own backup pair is no change,
// also for RESET: the pair of the change before it, RESET's offer and the
// shortening's button stay as they were, and RESET brings back the list and
// companion of before that change, byte for byte. Without an earlier change
// no pair is left.
TEST_F(ResetGuard, AStoppedOrFailedRunLeavesTheEarlierBackupAsItWas)
{
    struct Earlier {
        const char* what;
        std::function<void()> run;
        bool backup, shortening;
    };
    const Earlier earlier[] = {
        {"no change before", [] {}, false, false},
        {"a shortening", [this] { shortening(); }, true, true},
        {"ZF01 complete", [this] { additionalFilter(0); }, true, false},
    };
    struct Stopped {
        const char* what;
        std::function<void()> run;
    };
    const Stopped stopped[] = {
        {"ZF01 stopped at step 2", [this] { additionalFilter(2); }},
        {"F30 stopped at step 2", [this] { drawnRows(2); }},
        {"ZF01 that cannot read the list",
         [this] {
             TipListStream::SetPreadForTests(&FailReadsFrom<0>);
             additionalFilter(0, modZusatzfilter::Outcome::FileError);
             TipListStream::SetPreadForTests(nullptr);
         }},
    };
    tiplist::Document& doc = tiplist::Document::Instance();
    const TipListSides::Sides sides = TipListSides::Of(list, ini);
    for (const Earlier& e : earlier)
        for (const Stopped& st : stopped) {
            SCOPED_TRACE(std::string(e.what) + ", then " + st.what);
            fresh();
            const std::string listBefore = ReadFile(list), iniBefore = ReadFile(ini);
            e.run();
            const bool offered = doc.ResetOffered();
            ASSERT_EQ(offered, e.backup);
            const std::string listAfter = ReadFile(list), iniAfter = ReadFile(ini);
            const std::string bak = offered ? ReadFile(sides.bak) : "", in0 = offered ? ReadFile(sides.in0) : "";
            st.run();
            EXPECT_TRUE(ReadFile(list) == listAfter) << "the stopped run left every row";
            EXPECT_EQ(ReadFile(ini), iniAfter);
            EXPECT_EQ(doc.ResetOffered(), offered);
            EXPECT_EQ(doc.ShorteningResetOffered(), e.shortening);
            EXPECT_TRUE(doc.LaterChanges().empty()) << Joined(doc.LaterChanges());
            EXPECT_EQ(fs::exists(sides.bak), offered);
            EXPECT_EQ(fs::exists(sides.in0), offered);
            if (offered) {
                EXPECT_TRUE(ReadFile(sides.bak) == bak);
                EXPECT_EQ(ReadFile(sides.in0), in0);
            }
            EXPECT_FALSE(fs::exists(sides.vbak) || fs::exists(sides.vin0) || fs::exists(sides.rst));
            if (!offered)
                continue;
            ASSERT_TRUE(tiplist::entries::RestoreTipList(0));
            EXPECT_TRUE(ReadFile(list) == listBefore) << "the rows of before the earlier change";
            EXPECT_EQ(ReadFile(ini), iniBefore);
        }
}

// The companion of the list a filter leaves counts that list's rows, run
// through or stopped.
TEST_F(ResetGuard, TheCompanionCountsTheRowsAFilterLeft)
{
    const struct {
        const char* what;
        std::function<void()> run;
        bool removes;
    } runs[] = {
        {"ZF01 complete", [this] { additionalFilter(0); }, true},
        {"ZF01 stopped at step 2", [this] { additionalFilter(2); }, false},
        {"F30 complete", [this] { drawnRows(0); }, true},
        {"F30 stopped at step 2", [this] { drawnRows(2); }, false},
    };
    for (const auto& c : runs) {
        SCOPED_TRACE(c.what);
        fresh();
        platform::profile::WriteString("SYSTEMAUSWAHL", "TIPPS NACH FILTERUNG",
                                       modDateiOperationen::NachFilterungValue(400), ini);
        c.run();
        const int64_t rows = TipListStream::CountRows(list).rows;
        EXPECT_EQ(rows < 400, c.removes);
        EXPECT_EQ(CompanionNumber("SYSTEMAUSWAHL", "TIPPS NACH FILTERUNG", ini), std::to_string(rows));
    }
}

// A run that finishes and keeps every row is no change: after a shortening
// or a filter run, RESET's offer, the shortening's button and the pair stay
// as they were, no window offers a take-back, and RESET still brings back
// the rows of before that change.
TEST_F(ResetGuard, AFinishedRunThatKeepsEveryRowLeavesResetAsItWas)
{
    struct Earlier {
        const char* what;
        std::function<void()> run;
        bool shortening;
        std::string filter;   // whose protocol line it writes
    };
    const Earlier earlier[] = {
        {"a shortening", [this] { shortening(); }, true, ""},
        {"ZF01 complete", [this] { additionalFilter(0); }, false, "ZF01"},
    };
    tiplist::Document& doc = tiplist::Document::Instance();
    const TipListSides::Sides sides = TipListSides::Of(list, ini);
    for (const Earlier& e : earlier)
        for (const ResetGuardRun& run : runs()) {
            // the same filter keeping every row takes its protocol line
            // away: that is a change of the companion
            if (e.filter == run.what)
                continue;
            SCOPED_TRACE(std::string(e.what) + ", then " + run.what + " keeping every row");
            fresh();
            const std::string listBefore = ReadFile(list), iniBefore = ReadFile(ini);
            e.run();
            ASSERT_TRUE(doc.ResetOffered());
            const std::string listAfter = ReadFile(list), iniAfter = ReadFile(ini);
            const std::string bak = ReadFile(sides.bak), in0 = ReadFile(sides.in0);
            struct stat bakBefore {};
            ::stat(sides.bak.c_str(), &bakBefore);
            run.keepingAll();
            // taking no rows, the run copies nothing: the pair is not even set aside
            struct stat bakAfter {};
            ::stat(sides.bak.c_str(), &bakAfter);
            EXPECT_EQ(bakAfter.st_ino, bakBefore.st_ino);
            EXPECT_TRUE(bakAfter.st_ctim.tv_sec == bakBefore.st_ctim.tv_sec &&
                        bakAfter.st_ctim.tv_nsec == bakBefore.st_ctim.tv_nsec)
                << "the pair was moved";
            EXPECT_TRUE(ReadFile(list) == listAfter) << "every row stayed";
            EXPECT_EQ(ReadFile(ini), iniAfter);
            EXPECT_TRUE(doc.ResetOffered());
            EXPECT_FALSE(doc.TakeBackOffered()) << "nothing to take back";
            EXPECT_EQ(doc.ShorteningResetOffered(), e.shortening);
            EXPECT_TRUE(doc.LaterChanges().empty()) << Joined(doc.LaterChanges());
            EXPECT_TRUE(ReadFile(sides.bak) == bak);
            EXPECT_EQ(ReadFile(sides.in0), in0);
            EXPECT_FALSE(fs::exists(sides.vbak) || fs::exists(sides.vin0) || fs::exists(sides.rst));
            ASSERT_TRUE(tiplist::entries::RestoreTipList(0));
            EXPECT_TRUE(ReadFile(list) == listBefore) << "the rows of before the earlier change";
            EXPECT_EQ(ReadFile(ini), iniBefore);
        }
}

// A shortening, then a run that backs up anew killed at each of its steps on
// the disk (the earlier pair set aside, the new pair, survivors, journal,
// protocol, swap, the settling): after the next start the list and its
// companion are those of after the shortening, and RESET brings back those
// of before it, or they are those of after the run, and RESET brings back
// the shortening's; byte for byte, nothing set aside left.
TEST_F(ResetGuard, AKillAtAnyStepOfARunAfterTheShorteningLeavesResetToTheLastFinishedChange)
{
    MadeFiles::Watch(tmp("gemacht.ini"));
    const TipListSides::Sides sides = TipListSides::Of(list, ini);
    auto clear = [&] {
        for (const std::string* side : {&sides.bak, &sides.in0, &sides.vbak, &sides.vin0, &sides.rst, &sides.jrn,
                                        &sides.flt, &sides.tmp})
            fs::remove(*side);
        fresh();
        // the same slip numbers for the shortening and the run every time
        modTippliste::ScheinNrVergabe::Random().seed(138);
    };
    for (const ResetGuardRun& run : runs()) {
        SCOPED_TRACE(std::string("shortening, then ") + run.what);
        clear();
        const std::string listBefore = ReadFile(list), iniBefore = ReadFile(ini);
        shortening();
        const std::string listShort = ReadFile(list), iniShort = ReadFile(ini);
        run.removing();
        const std::string listRun = ReadFile(list), iniRun = ReadFile(ini);
        ASSERT_FALSE(listRun == listShort) << "the run removes rows";
        int shortened = 0, filtered = 0, heldAside = 0, halfAside = 0;
        testenv::KillAtEachFileStep(
            [&] {
                clear();
                shortening();
            },
            [&] { run.removing(); },
            [&](bool killed) {
                // the earlier pair set aside when the kill came, or half of it
                heldAside += killed && fs::exists(sides.vbak);
                halfAside += killed && fs::exists(sides.vin0) && !fs::exists(sides.vbak);
                // the next start, knowing nothing but the disk
                tiplist::Document::Instance().Forget();
                testenv::NameOpenList(list, ini);
                ASSERT_EQ(testenv::NextStartOpens(list), "");
                EXPECT_FALSE(fs::exists(sides.vbak) || fs::exists(sides.vin0) || fs::exists(sides.jrn));
                const bool isShort = ReadFile(list) == listShort && ReadFile(ini) == iniShort;
                const bool isRun = ReadFile(list) == listRun && ReadFile(ini) == iniRun;
                ASSERT_TRUE(isShort || isRun) << ReadFile(ini);
                shortened += killed && isShort;
                filtered += killed && isRun;
                ASSERT_TRUE(tiplist::Document::Instance().ResetOffered());
                ASSERT_TRUE(tiplist::entries::PutBackTipList(0));
                EXPECT_TRUE(ReadFile(list) == (isShort ? listBefore : listShort)) << "RESET";
                EXPECT_EQ(ReadFile(ini), isShort ? iniBefore : iniShort);
            });
        EXPECT_EQ(halfAside, 1) << "the companion's backup set aside, the list's not yet";
        EXPECT_GE(heldAside, 4) << "from right after the pair was set aside to the swap";
        EXPECT_GE(shortened, 4) << "the pair set aside, the new pair, the survivors";
        EXPECT_GE(filtered, 1) << "the swap";
    }
    platform::SetMadeFileHook(nullptr);
    MadeFiles::Watch("");
}

// A list replaced behind the program's back is named as another file;
// "Nein" keeps it, "Ja" puts the shortening's backup back and forgets it.
TEST_F(ResetGuard, AFileFromElsewhereIsAnotherFileAndResetForgetsTheBackup)
{
    tiplist::Document& doc = tiplist::Document::Instance();
    shortening();
    const std::string shortened = ReadFile(list);
    // the same rows in a file of its own, renamed over the list
    WriteFile(tmp("fremd.qxt"), shortened + std::string(sizeof(TippSatz), '\0'));
    ASSERT_EQ(std::rename(tmp("fremd.qxt").c_str(), list.c_str()), 0);
    const std::string lost = Joined(doc.LaterChanges());
    EXPECT_NE(lost.find("durch eine andere Datei ersetzt"), std::string::npos) << lost;
    EXPECT_NE(lost.find("1 Tippreihe, die danach hinzukam"), std::string::npos) << lost;

    platform::modal::TestResponder::Push("msgbox No");
    EXPECT_FALSE(tiplist::entries::RestoreTipList(0)) << "\"Nein\" keeps the list";
    EXPECT_EQ(ReadFile(list).size(), shortened.size() + sizeof(TippSatz));
    EXPECT_TRUE(doc.ResetOffered());
    platform::modal::TestResponder::Push("msgbox Yes");
    EXPECT_TRUE(tiplist::entries::RestoreTipList(0));
    EXPECT_EQ(TipListStream::CountRows(list).rows, 400);
    EXPECT_FALSE(doc.ResetOffered());
    EXPECT_TRUE(doc.LaterChanges().empty());
    EXPECT_FALSE(doc.ResetDone()) << "the shortening's RESET leaves the list as opened";
}

} // namespace
} // namespace test_ResetGuard_cases
