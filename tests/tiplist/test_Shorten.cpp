// Shortening a list to its marked rows.
#include "ListRows.h"
#include "NotTheProgramsFile.h"
#include "OpenList.h"
#include "TestEnv.h"

#include "CompanionCounts.h"
#include "FileStepKill.h"
#include "SmallDisk.h"

#include "core/MadeFiles.h"
#include "core/TipListSides.h"
#include "core/TipListStream.h"
#include "platform/WorkFile.h"
#include "platform/profile.h"
#include "tiplist/Entries.h"
#include "tiplist/Journals.h"
#include "tiplist/modConstanten.h"
#include "tiplist/modShorten.h"

#include <cstring>
#include <sys/stat.h>
#include <unistd.h>
#include <filesystem>
#include <set>

namespace fs = std::filesystem;
using namespace testenv;

namespace test_Shorten_cases {
namespace {

class ShortenTest : public ProgramFolderTest {
protected:
    std::string list() const { return tmp("Liste.qxt"); }
    std::vector<TippSatz> tenRows(const std::vector<int>& marked) const
    {
        std::vector<TippSatz> rows;
        for (int i = 1; i <= 10; ++i) {
            bool m = std::find(marked.begin(), marked.end(), i) != marked.end();
            rows.push_back(RowOfId(100 * i, (1 << 6) | (i % 3), m ? 1 : 0, "98765" + std::to_string(i % 10) + "0"));
        }
        return rows;
    }
};

// The kept rows fall into other slips: each keeps every column but its slip
// number, and the slips of the shortened list are numbered anew, one number a
// slip, no number twice. The backup taken before brings every row back with
// its own number.
TEST_F(ShortenTest, KeepsTheMarkedRowsInOrderAndNumbersTheirSlipsAnew)
{
    struct Case {
        int tipsPerSlip;
        std::vector<int> marked;
        std::string status;
    } cases[] = {
        {1, {2, 5, 9}, "3/10"},
        {2, {2, 5, 9}, "3/10"},             // the last slip of one row
        {4, {1, 2, 3, 4, 6, 8, 9, 10}, "8/10"},   // rows of three slips become two slips
        {0, {3, 4}, "2/10"},                // no count stored: one tip a slip
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tipsPerSlip);
        StatusRecorder status;
        auto rows = tenRows(c.marked);
        WriteRows(list(), rows);
        testenv::NameOpenList(list(), tmp("Liste.ini"));
        WriteFile(tmp("Liste.ini"), "[VERWENDET]\r\nFILTER=1\r\n");
        ASSERT_TRUE(tiplist::entries::BackupTipList());
        const std::string before = ReadFile(list());
        auto r = modShorten::ShortenToMarked(list(), c.tipsPerSlip);
        ASSERT_TRUE(r.ok) << r.error;
        EXPECT_EQ(r.rows, 10);
        EXPECT_EQ(r.kept, static_cast<int64_t>(c.marked.size()));
        EXPECT_EQ(status.last[4], c.status);
        EXPECT_FALSE(fs::exists(modConstanten::TmpPath(list())));

        const auto kept = ReadRows(list());
        ASSERT_EQ(kept.size(), c.marked.size());
        const size_t perSlip = static_cast<size_t>(std::max(c.tipsPerSlip, 1));
        std::set<std::string> slipNumbers;
        for (size_t i = 0; i < kept.size(); ++i) {
            TippSatz expected = rows[static_cast<size_t>(c.marked[i] - 1)];
            const std::string nr = kept[i].ScheinNrText();
            std::memcpy(expected.ScheinNr, kept[i].ScheinNr, 7);
            EXPECT_EQ(ToHex(Bytes({kept[i]})), ToHex(Bytes({expected}))) << "row " << i + 1;
            ASSERT_EQ(nr.find_first_not_of("0123456789"), std::string::npos) << nr;
            EXPECT_GE(std::stol(nr), 1);
            if (i % perSlip == 0)
                EXPECT_TRUE(slipNumbers.insert(nr).second) << "slip number twice: " << nr;
            else
                EXPECT_EQ(nr, kept[i - 1].ScheinNrText()) << "one number a slip, row " << i + 1;
        }

        // RESET: the rows of before, each with its own slip number
        ASSERT_TRUE(tiplist::entries::RestoreTipList(0));
        EXPECT_EQ(ToHex(ReadFile(list())), ToHex(before));
    }
}

// With its companion the kept rows come in with their counts: TIPP-ANZAHL
// and "TIPPS NACH FILTERUNG" say how many rows are left, as the program
// groups digits; a chosen number no kept row holds goes, the other keys
// stay. A companion that cannot be written leaves list and companion as
// they were.
TEST_F(ShortenTest, TheCompanionCountsTheKeptRows)
{
    const std::string ini = tmp("Liste.ini");
    auto companion = [](const std::string& count) {
        return "[ZAHLENAUSWAHL]\r\nSystemzahlen=42 44 49\r\nBankzahlen=\r\nSZ=3\r\nBZ=0\r\n[VERWENDET]\r\n"
               "FILTER=1,0,1\r\n[SYSTEMAUSWAHL]\r\nPATH=unbekannt\r\nTIPP-ANZAHL=" +
               std::string(108 - count.size(), ' ') + count + "\r\nTIPPS NACH FILTERUNG=" +
               std::string(99 - count.size(), ' ') + count + "\r\n";
    };
    const struct {
        int rows, kept;
        std::string before, after;
    } cases[] = {
        {10, 9, "10", "9"},
        {5000, 1567, "5.000", "1.567"},
        {400, 400, "2.118.760", "400"},   // every row kept: the count of before was not this list's
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.after);
        std::vector<TippSatz> rows;
        for (int i = 0; i < c.rows; ++i)
            // exactly `kept` rows spread over the list; 49 stands in no row
            rows.push_back(RowOf({1 + i % 40, 42, 44, 46, 48}, 0, i * c.kept / c.rows != (i + 1) * c.kept / c.rows));
        WriteRows(list(), rows);
        WriteFile(ini, companion(c.before));
        const auto r = modShorten::ShortenToMarked(list(), 1, ini);
        ASSERT_TRUE(r.ok) << r.error;
        EXPECT_EQ(ReadRows(list()).size(), static_cast<size_t>(c.kept));
        std::string want = companion(c.after);
        want.replace(want.find("42 44 49"), 8, "42 44");
        want.replace(want.find("SZ=3"), 4, "SZ=2");
        EXPECT_EQ(ReadFile(ini), want);
        ASSERT_TRUE(r.wahlzahlen);
        EXPECT_NE(r.wahlzahlen->reduziert.find("49"), std::string::npos) << r.wahlzahlen->reduziert;
        for (const std::string& side : {TipListSides::Of(list()).tmp, TipListSides::Of(list()).jrn})
            EXPECT_FALSE(fs::exists(side)) << side;
    }

    WriteRows(list(), tenRows({1, 2}));
    WriteFile(ini, companion("10"));
    const std::string rowsBefore = ReadFile(list());
    ImmutableFile fixed(ini);
    if (!fixed.Set())
        GTEST_SKIP() << "a file system without the immutable flag";
    const auto r = modShorten::ShortenToMarked(list(), 1, ini);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find(ini), std::string::npos) << r.error;
    EXPECT_EQ(ReadFile(list()), rowsBefore);
    EXPECT_EQ(ReadFile(ini), companion("10"));
    EXPECT_FALSE(fs::exists(TipListSides::Of(list()).tmp));
}

// The shortening and the removal of repeated rows killed at each of their
// steps on the disk: the next opening finds rows and companion from one
// change, the rows of before with their counts or the rows left with theirs.
TEST_F(ShortenTest, AKillAtEachStepLeavesRowsAndCountsFromOneState)
{
    MadeFiles::Watch(tmp("gemacht.ini"));
    const std::string ini = tmp("Liste.ini");
    std::vector<TippSatz> rows = tenRows({1, 2, 3, 5, 8, 9, 10});
    rows.push_back(rows[0]);   // marked, and a repeat
    WriteRows(list(), rows);
    const std::string before = ReadFile(list());
    const std::string iniBefore = "[SYSTEMAUSWAHL]\r\nTIPP-ANZAHL=" + std::string(106, ' ') +
                                  "11\r\nTIPPS NACH FILTERUNG=" + std::string(97, ' ') + "11\r\n";
    const struct {
        const char* what;
        std::function<void()> run;
        size_t left;
    } cases[] = {
        {"shortening", [&] { modShorten::ShortenToMarked(list(), 1, ini); }, 8},
        {"repeated rows removed, one kept",
         [&] { modConstanten::DeleteMehrfachTippreihen(list(), true, [](const std::string&) { return true; }, nullptr, ini); },
         10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        int old = 0, neu = 0;
        KillAtEachFileStep(
            [&] {
                WriteFile(list(), before);
                WriteFile(ini, iniBefore);
            },
            c.run,
            [&](bool killed) {
                MadeFiles::Sweep();
                const auto o = tiplist::journals::FinishInterrupted(list(), ini);
                EXPECT_TRUE(o.art == tiplist::journals::Outcome::Art::Nothing ||
                            o.art == tiplist::journals::Outcome::Art::Done)
                    << o.text;
                const bool asBefore = ReadFile(list()) == before && ReadFile(ini) == iniBefore;
                const std::string left = std::to_string(c.left);
                const bool asAfter = ReadRows(list()).size() == c.left &&
                                     CompanionNumber("SYSTEMAUSWAHL", "TIPP-ANZAHL", ini) == left &&
                                     CompanionNumber("SYSTEMAUSWAHL", "TIPPS NACH FILTERUNG", ini) == left;
                EXPECT_TRUE(asBefore || asAfter) << ReadRows(list()).size() << " rows beside\n" << ReadFile(ini);
                old += killed && asBefore;
                neu += killed && asAfter;
            });
        EXPECT_GE(old, 2) << "the rows waiting, the journal, the companion written";
        EXPECT_GE(neu, 1) << "the journal that knows the new companion";
    }
    MadeFiles::Watch("");
}

TEST_F(ShortenTest, NoMarkedRowIsRefusedAndTheListKept)
{
    WriteRows(list(), tenRows({}));
    const std::string before = ReadFile(list());
    auto r = modShorten::ShortenToMarked(list(), 4);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, "Es ist keine Tippreihe zum Behalten markiert; die Tippliste würde leer.");
    EXPECT_EQ(ReadFile(list()), before);
    EXPECT_FALSE(fs::exists(modConstanten::TmpPath(list())));
}

TEST_F(ShortenTest, ProgressComesEveryThirteenthOfTheList)
{
    struct Case {
        int64_t rows, interval;
    };
    for (Case c : {Case{26, 3}, Case{12, 1}, Case{0, 1}, Case{2118760, 162982}})
        EXPECT_EQ(modShorten::StatusInterval(c.rows), c.interval) << c.rows;

    StatusRecorder status;
    std::vector<TippSatz> rows;
    for (int i = 1; i <= 26; ++i)
        rows.push_back(RowOfId(i, 0, i % 2 == 0 ? 1 : 0));
    WriteRows(list(), rows);
    ASSERT_TRUE(modShorten::ShortenToMarked(list(), 4).ok);
    // before rows 3, 6, ..., 24 the rows kept so far, then once more at the end
    EXPECT_EQ(status.all[4], (std::vector<std::string>{"1/26", "2/26", "4/26", "5/26", "7/26", "8/26", "10/26",
                                                       "11/26", "13/26"}));
}

TEST_F(ShortenTest, FailedCopyLeavesTheList)
{
    WriteRows(list(), tenRows({1, 2}));
    const std::string before = ReadFile(list());
    // the work file cannot be made: its name and every other it could take are held
    fs::create_directory(modConstanten::TmpPath(list()));
    for (int n = 1; n <= 64; ++n)
        fs::create_directory(tmp(".TIRVO-" + std::to_string(n) + ".Liste.qxt.~tmp"));
    auto r = modShorten::ShortenToMarked(list(), 4);
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.error.empty());
    EXPECT_EQ(ReadFile(list()), before);

    r = modShorten::ShortenToMarked(tmp("fehlt.qxt"), 4);
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(fs::exists(tmp("fehlt.qxt")));
}

// Another user's empty file, hard-linked at a side name of the list in a
// folder all may write to, and linked there again whenever the name is
// freed: what an attacker's loop does.
std::string gSideName, gTheirs;
// every hook a case set taken away again, also when it failed
struct HooksOff {
    ~HooksOff()
    {
        platform::SetRemovedFileHook(nullptr);
        platform::SetMadeFileStep(nullptr);
        MadeFiles::Watch("");
    }
};
void LinkTheirsAgain(const std::string& path)
{
    if (path == gSideName)
        ::link(gTheirs.c_str(), gSideName.c_str());
}

// The user's 0600 list in a 1777 folder, another user's empty file linked
// at its ".~tmp" again and again: three shortenings, each leaves the list the
// user's own with the rows it kept, and the other user's file empty.
TEST_F(ShortenTest, AnotherUsersFileLinkedAtTheSideNameInASharedFolderNeverTakesTheRows)
{
    const std::string shared = tmp("geteilt");
    fs::create_directory(shared);
    ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
    MadeFiles::Watch(tmp("gemacht.ini"));
    const std::string l = shared + "/L.qxt";
    gTheirs = shared + "/fremd";
    gSideName = TipListSides::Of(l).tmp;
    WriteFile(gTheirs, "");
    ASSERT_EQ(::chown(gTheirs.c_str(), 65534, 65534), 0);
    ASSERT_EQ(::chmod(gTheirs.c_str(), 0666), 0);
    WriteRows(l, tenRows({1, 2, 3, 4, 5, 6, 7, 8, 9}));
    ASSERT_EQ(::chmod(l.c_str(), 0600), 0);
    const HooksOff off;
    platform::SetRemovedFileHook(&LinkTheirsAgain);
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE(round);
        if (!fs::exists(fs::symlink_status(gSideName))) {
            ASSERT_EQ(::link(gTheirs.c_str(), gSideName.c_str()), 0);
        }
        std::vector<TippSatz> marked;
        for (const TippSatz& t : ReadRows(l))
            if (t.Markiert == 1)
                marked.push_back(t);
        const auto r = modShorten::ShortenToMarked(l, 1);
        ASSERT_TRUE(r.ok) << r.error;
        const auto kept = ReadRows(l);
        ASSERT_EQ(kept.size(), marked.size());
        EXPECT_EQ(kept.size(), static_cast<size_t>(10 - round));
        for (size_t i = 0; i < kept.size(); ++i)
            EXPECT_EQ(kept[i].IdNr, marked[i].IdNr) << i;
        struct stat st {};
        ASSERT_EQ(::stat(l.c_str(), &st), 0);
        EXPECT_EQ(st.st_uid, ::getuid());
        EXPECT_EQ(st.st_mode & 07777, 0600u);
        EXPECT_EQ(st.st_nlink, 1u);
        ASSERT_EQ(::stat(gTheirs.c_str(), &st), 0);
        EXPECT_EQ(st.st_size, 0);
        EXPECT_EQ(st.st_uid, 65534u);
        // the next shortening takes one row more away: unmark it in place
        ASSERT_TRUE(TipListStream::UpdateBlocks(l, [&](TippSatz* b, int64_t n, int64_t) {
            b[n - 1].Markiert = 0;
            return true;
        }));
    }
}

// Every name the rows could wait at is held, the side name by another
// user's file: the box names that file and its owner; the list stays.
TEST_F(ShortenTest, EveryWorkNameHeldNamesTheFileAndItsOwner)
{
    const std::string shared = tmp("geteilt");
    MakeShared(shared);
    MadeFiles::Watch(tmp("gemacht.ini"));
    const HooksOff off;
    const std::string l = shared + "/L.qxt", side = TipListSides::Of(l).tmp;
    WriteRows(l, tenRows({1, 2}));
    const std::string before = ReadFile(l);
    NotTheProgramsFile theirs{side, shared + "/fremd", true};
    theirs.Plant();
    for (int n = 1; n <= 64; ++n)
        fs::create_directory(shared + "/.TIRVO-" + std::to_string(n) + ".L.qxt.~tmp");
    const auto r = modShorten::ShortenToMarked(l, 1);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, "Die Datei " + side +
                           " hat den Namen, den das Programm für seine Sicherungs- und Arbeitsdateien der Tippliste " +
                           l + " braucht, stammt aber nicht vom Programm, sondern gehört dem Benutzer " +
                           platform::OwnerName(kAnotherUser) +
                           ". Sie bleibt unverändert; nur dieser Benutzer kann sie umbenennen oder entfernen.");
    EXPECT_EQ(ReadFile(l), before);
    theirs.ExpectKept();
}

// A hard link to another of the user's files put at the side name at the
// moment the shortening made its file there: that file is never written nor
// put in the list's place; the list stays as it was and the box names the
// side name.
std::string gNotes;
void PutNotesAtSide(const std::string& path)
{
    if (path != gSideName)
        return;
    ::unlink(path.c_str());
    ::link(gNotes.c_str(), path.c_str());
}

TEST_F(ShortenTest, ALinkPutAtTheSideNameAsTheShorteningMakesItIsNeitherWrittenNorMadeTheList)
{
    gSideName = TipListSides::Of(list()).tmp;
    gNotes = tmp("Notizen.txt");
    WriteFile(gNotes, "Meine Notizen\n");
    WriteRows(list(), tenRows({2, 5, 9}));
    const std::string before = ReadFile(list());
    const HooksOff off;
    platform::SetMadeFileStep(&PutNotesAtSide);
    const auto r = modShorten::ShortenToMarked(list(), 1);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find(gSideName), std::string::npos) << r.error;
    EXPECT_EQ(ReadFile(list()), before);
    EXPECT_EQ(ReadFile(gNotes), "Meine Notizen\n");
    // the user's link stays where it was put
    struct stat st {};
    ASSERT_EQ(::stat(gNotes.c_str(), &st), 0);
    EXPECT_EQ(st.st_nlink, 2u);
}

} // namespace

} // namespace test_Shorten_cases
