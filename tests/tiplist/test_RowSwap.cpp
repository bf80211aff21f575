// New rows swapped in with their companion as one change: killed at each of
// its steps on the disk, the next opening finds rows, companion and the
// change's result all as before or all as after; a step that fails puts
// everything back; a journal that cannot be trusted is named and changes
// nothing.
#include "FileStepKill.h"
#include "SmallDisk.h"
#include "TestEnv.h"
#include "TipRows.h"
#include "NotTheProgramsFile.h"

#include "core/MadeFiles.h"
#include "core/TipListJournal.h"
#include "core/TipListSides.h"
#include "platform/WorkFile.h"
#include "tiplist/Journals.h"
#include "tiplist/RowSwap.h"
#include "tiplist/Document.h"
#include "OpenList.h"
#include "CompanionCounts.h"
#include "ListRows.h"
#include "platform/profile.h"
#include "tiplist/modDateiOperationen.h"

#include <functional>

#include <algorithm>
#include <filesystem>
#include <optional>

namespace test_RowSwap_cases {
namespace {

namespace fs = std::filesystem;
using testenv::ReadFile;
using testenv::Row;
using testenv::WriteFile;
using Art = tiplist::journals::Outcome::Art;

bool WriteBytes(const std::string& path, const std::string& bytes, std::string* error)
{
    platform::WorkFile f(path);
    if (f.Write(bytes.data(), bytes.size()) && f.Commit())
        return true;
    *error = f.Error();
    return false;
}

struct Way {
    const char* what;
    bool copy;         // rows from a work list elsewhere (the tip editor, joining)
    bool withResult;   // a result made with the change (the even distribution's rest list)
};

class RowSwapTest : public testenv::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        fs::create_directories(home());
        MadeFiles::Watch(tmp("gemacht.ini"));
        list = home() + "/Woche.qxt";
        ini = home() + "/Woche.ini";
        result = home() + "/Rest-01.qxt";
        elsewhere = tmp("Arbeit.qx$");
        testenv::WriteRows(list, {Row({1, 2, 3, 4, 5}), Row({6, 7, 8, 9, 10})});
        WriteFile(ini, "[DATEI]\r\nName=" + list + "\r\n[ZAHLENAUSWAHL]\r\nSZ=10\r\n");
        before = ReadFile(list);
        iniBefore = ReadFile(ini);
        testenv::WriteRows(elsewhere, {Row({11, 12, 13, 14, 15}), Row({16, 17, 18, 19, 20}), Row({1, 2, 3, 4, 6})});
        after = ReadFile(elsewhere);
    }
    void TearDown() override
    {
        platform::SetMadeFileHook(nullptr);
        MadeFiles::Watch("");
        ProgramFolderTest::TearDown();
    }

    // The swap as the runs call it; the companion the rows' own.
    bool Swap(const Way& w, std::string* error, bool companionFails = false, bool resultFails = false)
    {
        tiplist::RowSwap s{list, ini, {}, {}, [&](const std::string&, std::string* e) {
                               if (companionFails) {
                                   *e = "Begleitdatei voll";
                                   return false;
                               }
                               return WriteBytes(ini, kIniAfter, e);
                           }};
        if (w.withResult) {
            s.result = result;
            s.writeResult = [&](std::string* e) {
                if (resultFails) {
                    *e = "Restliste voll";
                    return false;
                }
                return WriteBytes(result, "Rest", e);
            };
        }
        if (w.copy)
            return tiplist::SwapInCopy(elsewhere, s, error);
        s.rows = list + ".~flt";
        return platform::CopyFileAtomic(elsewhere, s.rows, error) && tiplist::SwapIn(s, error);
    }
    // The next start: leftovers cleared, then the opening's completion.
    tiplist::journals::Outcome NextOpening()
    {
        MadeFiles::Sweep();
        return tiplist::journals::FinishInterrupted(list, ini);
    }
    void Restore()
    {
        WriteFile(list, before);
        WriteFile(ini, iniBefore);
        fs::remove(result);
    }
    bool IsBefore() const { return ReadFile(list) == before && ReadFile(ini) == iniBefore && !fs::exists(result); }
    bool IsAfter(bool withResult) const
    {
        return ReadFile(list) == after && ReadFile(ini) == kIniAfter && fs::exists(result) == withResult;
    }
    void ExpectNoSideFiles() const
    {
        for (const auto& e : fs::directory_iterator(home())) {
            const std::string name = e.path().filename().string();
            // the swap's own: its journal and the rows waiting
            EXPECT_FALSE(name.ends_with(".~jrn") || name.ends_with(".~flt") || name.ends_with(".~tmp")) << name;
        }
    }

    const std::string kIniAfter = "[DATEI]\r\nName=neu\r\n[ZAHLENAUSWAHL]\r\nSZ=20\r\n";
    std::string list, ini, result, elsewhere, before, iniBefore, after;
};

const Way kWays[] = {
    {"rows beside the list", false, false},
    {"rows from a work list elsewhere", true, false},
    {"with a result of the change", false, true},
};

TEST_F(RowSwapTest, AKillAtEachFileStepEndsInOneState)
{
    for (const Way& w : kWays) {
        SCOPED_TRACE(w.what);
        int old = 0, neu = 0;
        testenv::KillAtEachFileStep([&] { Restore(); },
                                    [&] {
                                        std::string why;
                                        Swap(w, &why);
                                    },
                                    [&](bool killed) {
                                        const auto o = NextOpening();
                                        EXPECT_TRUE(o.art == Art::Nothing || o.art == Art::Done) << o.text;
                                        const bool wasOld = IsBefore(), wasNew = IsAfter(w.withResult);
                                        EXPECT_TRUE(wasOld || wasNew) << ReadFile(ini);
                                        ExpectNoSideFiles();
                                        old += killed && wasOld;
                                        neu += killed && wasNew;
                                    });
        EXPECT_GE(old, 2) << "the rows waiting, the journal, the companion written";
        EXPECT_GE(neu, 1) << "the journal that knows the new companion";
    }
}

TEST_F(RowSwapTest, AFailedStepPutsEverythingBack)
{
    for (const Way& w : kWays) {
        SCOPED_TRACE(w.what);
        Restore();
        std::string why;
        EXPECT_FALSE(Swap(w, &why, true));
        EXPECT_NE(why.find("Begleitdatei voll"), std::string::npos) << why;
        EXPECT_TRUE(IsBefore());
        ExpectNoSideFiles();
        // an empty companion goes back as it was: empty, not gone
        WriteFile(ini, "");
        EXPECT_FALSE(Swap(w, &why, true));
        EXPECT_TRUE(fs::exists(ini));
        EXPECT_EQ(ReadFile(ini), "");
        EXPECT_EQ(ReadFile(list), before);
        ExpectNoSideFiles();
    }
    // a result that cannot be written holds the change up no more than a
    // stop would: rows and companion are new, no result
    Restore();
    std::string why;
    EXPECT_TRUE(Swap(kWays[2], &why, false, true)) << why;
    EXPECT_TRUE(IsAfter(false));
    ExpectNoSideFiles();
}

// A companion larger than a journal can carry before and after: the swap
// does not start and says so, naming it; it is not read.
TEST_F(RowSwapTest, ACompanionTooLargeForTheJournalStopsTheSwapBeforeAByteChanges)
{
    for (const Way& w : kWays) {
        SCOPED_TRACE(w.what);
        Restore();
        fs::resize_file(ini, uint64_t{40} << 20);
        std::string why;
        EXPECT_FALSE(Swap(w, &why));
        EXPECT_EQ(why.rfind(ini + "\r\n", 0), 0u) << why;
        EXPECT_NE(why.find("höchstens 32 MB"), std::string::npos) << why;
        EXPECT_TRUE(ReadFile(list) == before);
        EXPECT_EQ(fs::file_size(ini), uint64_t{40} << 20);
        EXPECT_FALSE(fs::exists(result));
        ExpectNoSideFiles();
    }
}

TEST_F(RowSwapTest, ANewListGetsItsRowsAndCompanion)
{
    fs::remove(list);
    fs::remove(ini);
    std::string why;
    ASSERT_TRUE(Swap(kWays[1], &why)) << why;
    EXPECT_TRUE(IsAfter(false));
    ExpectNoSideFiles();
}

// A file not the program's at the side name the copied rows wait at: the
// user's notes, or another user's file hard-linked there in a folder all
// may write to. The save takes another name and goes on: the list (0600)
// holds the new rows and stays the user's own, the companion is new, and
// the file at the side name keeps its bytes, owner and links.
TEST_F(RowSwapTest, AFileNotTheProgramsAtTheSideNameIsLeftAndTheCopyGoesOn)
{
    const std::string shared = tmp("geteilt");
    testenv::MakeShared(shared);
    list = shared + "/Woche.qxt";
    ini = shared + "/Woche.ini";
    for (const bool anotherUser : {false, true}) {
        SCOPED_TRACE(anotherUser ? "another user's file" : "the user's notes");
        testenv::NotTheProgramsFile planted{TipListSides::Of(list).tmp, shared + "/fremd", anotherUser};
        Restore();
        ASSERT_EQ(::chmod(list.c_str(), 0600), 0);
        planted.Plant();
        std::string why;
        ASSERT_TRUE(Swap(kWays[1], &why)) << why;
        EXPECT_TRUE(IsAfter(false));
        testenv::ExpectTheUsersOwn(list, 0600);
        planted.ExpectKept();
        testenv::ExpectNoHiddenWorkFile(shared);
        EXPECT_FALSE(fs::exists(TipListSides::Of(list).jrn));
    }
}

// A kill after the run wrote its companion leaves it beside the old rows
// until the opening; a journal damaged since, or rows changed since, is
// named in the outcome's one text and nothing is touched.
TEST_F(RowSwapTest, AJournalThatCannotBeTrustedChangesNothing)
{
    // the states of a kill after the companion, found by walking the steps:
    // before and after the journal learnt the new companion
    const std::string jrn = TipListSides::Of(list).jrn, rows = list + ".~flt";
    std::string journal, journalNeu, waiting;
    for (int step = 1; step < 20 && (journal.empty() || journalNeu.empty()); ++step) {
        Restore();
        testenv::KilledInChild([&] {
            testenv::KillAtFileStep(step);
            std::string why;
            Swap(kWays[0], &why);
        });
        if (fs::exists(jrn) && ReadFile(ini) == kIniAfter && ReadFile(list) == before) {
            const std::string j = ReadFile(jrn);
            (j.find("\nNEU=") == std::string::npos ? journal : journalNeu) = j;
            waiting = ReadFile(rows);
        }
    }
    ASSERT_FALSE(journal.empty());
    ASSERT_FALSE(journalNeu.empty());
    ASSERT_NE(journal.find("ERSATZ"), std::string::npos);
    struct Case {
        const char* what;
        std::function<void()> damage;
        std::string named;   // the file the text names
    } cases[] = {
        {"cut short", [&] { WriteFile(jrn, journal.substr(0, journal.size() / 2) + "\r\n"); }, jrn},
        {"companion before not readable",
         [&] {
             std::string j = journal;
             const size_t at = j.find("ALT=");
             j.replace(at + 4, 2, "ZZ");
             WriteFile(jrn, j);
         },
         jrn},
        {"rows changed since",
         [&] {
             std::string r = waiting;
             r[0] ^= 1;
             WriteFile(rows, r);
             // the journal that knows the new companion
             WriteFile(jrn, journalNeu);
         },
         rows},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile(rows, waiting);
        c.damage();
        const std::string listNow = ReadFile(list), iniNow = ReadFile(ini);
        const auto o = tiplist::journals::FinishInterrupted(list, ini);
        EXPECT_TRUE(o.art == Art::Refused || o.art == Art::Failed);
        EXPECT_NE(o.text.find(c.named), std::string::npos) << o.text;
        EXPECT_TRUE(ReadFile(list) == listNow);
        EXPECT_EQ(ReadFile(ini), iniNow);
        EXPECT_TRUE(fs::exists(jrn));
    }
}

// A kill after the change wrote its companion (a swap) or its row (a row's
// transfer), and its journal then cut: the user lets it go. Nothing of it is
// applied, and list and companion are from one state at once: the old rows
// with the companion of the backup pair made before the swap, without such
// a pair with a companion that counts them, and the rows after the
// transferred row with a companion written from them. The next opening is
// silent, and no pair that brings nothing back stays.
TEST_F(RowSwapTest, DiscardingACutJournalLeavesListAndCompanionFromOneState)
{
    testenv::NameOpenList(list, ini);
    const TipListSides::Sides sides = TipListSides::Of(list, ini);
    struct Case {
        const char* what;
        bool backup;
        std::function<void()> run;
        std::function<bool()> cut;   // the state the kill should leave
        std::function<void()> check;
        bool companionProtected = false;   // the companion cannot take the counts
    };
    const TippSatz transferred = Row({21, 22, 23, 24, 25});
    const Case cases[] = {
        {"a swap after its backup", true, [&] { std::string why; Swap(kWays[0], &why); },
         [&] { return ReadFile(ini) == kIniAfter && ReadFile(list) == before; },
         [&] {
             EXPECT_TRUE(IsBefore()) << ReadFile(ini);
             EXPECT_FALSE(fs::exists(sides.bak) || fs::exists(sides.in0)) << "it brought nothing back";
         }},
        {"a swap without a backup", false, [&] { std::string why; Swap(kWays[1], &why); },
         [&] { return ReadFile(ini) == kIniAfter && ReadFile(list) == before; },
         [&] {
             EXPECT_TRUE(ReadFile(list) == before);
             EXPECT_EQ(testenv::CompanionNumber("SYSTEMAUSWAHL", "TIPPS NACH FILTERUNG", ini), "2") << ReadFile(ini);
             EXPECT_EQ(testenv::CompanionNumber("SYSTEMAUSWAHL", "TIPP-ANZAHL", ini), "2") << ReadFile(ini);
         }},
        {"a swap without a backup, its companion write-protected", false,
         [&] { std::string why; Swap(kWays[1], &why); },
         [&] { return ReadFile(ini) == kIniAfter && ReadFile(list) == before; },
         [&] { EXPECT_EQ(ReadFile(ini), kIniAfter) << "left as it is, and named"; }, true},
        {"a row's transfer", false,
         [&] { modDateiOperationen::DirektAlsTippreihe(list, ini, transferred, "21 22 23 24 25"); },
         [&] { return ReadFile(ini) == iniBefore && testenv::ReadRows(list).size() == 3; },
         [&] {
             EXPECT_EQ(testenv::ReadRows(list).size(), 3u);
             EXPECT_EQ(testenv::CompanionNumber("SYSTEMAUSWAHL", "TIPPS NACH FILTERUNG", ini), "3") << ReadFile(ini);
             EXPECT_NE(ReadFile(ini).find(modDateiOperationen::kDirektText), std::string::npos) << ReadFile(ini);
             EXPECT_NE(platform::profile::GetString("ZAHLENAUSWAHL", "Systemzahlen", "", ini).find("21"),
                       std::string::npos)
                 << ReadFile(ini);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tiplist::Document::Instance().Backup().Drop(list, ini);
        bool found = false;
        for (int step = 1; step < 20 && !found; ++step) {
            Restore();
            std::string failure;
            if (c.backup) {
                ASSERT_TRUE(tiplist::Document::Instance().BackUp(&failure)) << failure;
            }
            testenv::KilledInChild([&] {
                testenv::KillAtFileStep(step);
                c.run();
            });
            found = fs::exists(sides.jrn) && c.cut();
        }
        ASSERT_TRUE(found);
        const std::string journal = ReadFile(sides.jrn);
        WriteFile(sides.jrn, journal.substr(0, journal.size() / 2));

        const auto o = tiplist::journals::FinishInterrupted(list, ini);
        ASSERT_EQ(o.art, Art::Refused) << o.text;
        EXPECT_EQ(o.backup, c.backup ? sides.bak : std::string());
        std::string why;
        if (c.companionProtected) {
            testenv::ImmutableFile fest(ini);
            if (!fest.Set())
                continue;   // the file system keeps no such mark
            EXPECT_FALSE(tiplist::journals::Discard(o, list, ini, &why));
            EXPECT_NE(why.find(ini), std::string::npos) << why;
            EXPECT_FALSE(fs::exists(sides.jrn));
            c.check();
            continue;
        }
        ASSERT_TRUE(tiplist::journals::Discard(o, list, ini, &why)) << why;
        EXPECT_FALSE(fs::exists(sides.jrn));
        c.check();
        EXPECT_FALSE(fs::exists(sides.rst));
        // the next start finds nothing to finish and nothing to name
        MadeFiles::Sweep();
        const auto next = tiplist::journals::FinishInterrupted(list, ini);
        EXPECT_EQ(next.art, Art::Nothing) << next.text;
        EXPECT_FALSE(TipListJournal::OffenerLauf(ini).has_value());
        EXPECT_FALSE(tiplist::BackupPair::Kept(list));
    }
}

} // namespace
} // namespace test_RowSwap_cases
