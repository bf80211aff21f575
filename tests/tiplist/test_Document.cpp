// The open list's document: a pass that fails is undone and never reported
// as replaced rows; one that completes is reported once.
#include "FailingReads.h"
#include "OpenList.h"
#include "SmallDisk.h"
#include "TestEnv.h"
#include "TipRows.h"

#include "core/Globals.h"
#include "core/TipListJournal.h"
#include "core/TipListSides.h"
#include "core/TipListStream.h"
#include "platform/Modal.h"
#include "tiplist/Document.h"
#include "tiplist/Entries.h"

#include <cerrno>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <sys/stat.h>
#include <stdexcept>
#include <unistd.h>

namespace test_Document_cases {
namespace {

using testenv::Row;
using testenv::WriteRows;
using tiplist::Document;
namespace fs = std::filesystem;

class DocumentTest : public testenv::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        list = tmp("Liste.qxt");
        ini = tmp("Liste.ini");
        std::vector<TippSatz> rows;
        for (int i = 0; i < 40000; ++i)
            rows.push_back(Row({1, 2, 3, 4, 5 + i % 40}, 1, 2));
        WriteRows(list, rows);
        testenv::WriteFile(ini, "[VERWENDET]\r\nFILTER=0,0,0\r\n");
        Document::Instance().Open(list, ini);
        std::array<int32_t, 31> summen{};
        summen[0] = 40000;
        Document::Instance().SetFilterSums(summen);
        observer = Document::Instance().Observe([this](const Document::Notice& n) { told.push_back(n.change); });
        told.clear();
    }
    void TearDown() override
    {
        TipListStream::SetPreadForTests(nullptr);
        Document::Instance().StopObserving(observer);
        Document::Instance().Unbind();
        Document::Instance().Forget();
        ProgramFolderTest::TearDown();
    }

    // A filter pass as the program runs one: its journal, the filter's use in
    // the companion file, then the flags of every block set in place.
    static bool FlagPass(const std::string& path, std::string* error)
    {
        if (!TipListJournal::Write(path, {"FILTER", {{"NR", "1"}, {"ANWENDEN", "1"}, {"WERTE", "1"}}}, error))
            return false;
        testenv::WriteFile(TipListSides::Companion(path), "[VERWENDET]\r\nFILTER=1,0,0\r\n");
        std::array<int32_t, 31> summen{};
        summen[1] = 123;
        Document::Instance().SetFilterSums(summen);
        const bool ok = TipListStream::UpdateBlocks(
            path,
            [](TippSatz* rows, int64_t n, int64_t) {
                for (int64_t i = 0; i < n; ++i) {
                    rows[i].FilterFlags |= 1;
                    rows[i].FilterTreffer = 1;
                }
                return true;
            },
            error);
        if (ok)
            TipListJournal::Remove(path);
        return ok;
    }

    std::string list, ini;
    int observer = 0;
    std::vector<Document::Change> told;
};

using C = Document::Change;

// The second block's read fails after the first block, the journal and the
// companion file were written: everything is put back byte for byte.
TEST_F(DocumentTest, AFailedInPlacePassIsRolledBackAndNotReportedAsReplaced)
{
    const std::string listBefore = testenv::ReadFile(list), iniBefore = testenv::ReadFile(ini);
    const auto summenBefore = Document::Instance().Filter().summen;
    struct stat st0;
    ASSERT_EQ(::stat(list.c_str(), &st0), 0);
    TipListStream::SetPreadForTests(&testenv::FailReadsFrom<testenv::kSecondBlockAt>);

    const auto r = Document::Instance().Replace({&FlagPass, true, Document::Counts::Counted});
    TipListStream::SetPreadForTests(nullptr);

    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.rolledBack);
    EXPECT_NE(r.error.find("Liste.qxt"), std::string::npos) << r.error;
    EXPECT_EQ(told, (std::vector<C>{C::Released, C::RowsKept}));
    EXPECT_TRUE(testenv::ReadFile(list) == listBefore) << "the first block's flags undone";
    EXPECT_EQ(testenv::ReadFile(ini), iniBefore);
    EXPECT_FALSE(fs::exists(tmp("Liste.qxt.~jrn")));
    EXPECT_TRUE(Document::Instance().Filter().summen == summenBefore);
    struct stat st1;
    ASSERT_EQ(::stat(list.c_str(), &st1), 0);
    EXPECT_EQ(st1.st_mode, st0.st_mode);
    EXPECT_FALSE(fs::exists(tmp("Liste.qxt.~wrk")));
}

// A pipe or folder at the journal's or the companion's name, or a file at
// the journal's larger than any journal (it could not be put back after a
// failed pass): the pass never starts, the box names that file as what it
// is and says nothing changed, never that the list was partly changed.
TEST_F(DocumentTest, APipeOrFolderAtTheJournalOrCompanionNameRefusesThePassBeforeAByteChanges)
{
    const std::string listBefore = testenv::ReadFile(list), iniBefore = testenv::ReadFile(ini);
    const std::string jrn = TipListSides::Of(list, ini).jrn;
    enum class What { Pipe, Folder, Large };
    struct Case {
        const char* what;
        std::string at;
        What put;
        const char* reason;
    };
    const Case cases[] = {
        {"a pipe at the journal", jrn, What::Pipe, "Keine gewöhnliche Datei, sondern eine Pipe"},
        {"a folder at the journal", jrn, What::Folder, "Keine gewöhnliche Datei, sondern ein Ordner"},
        {"a pipe at the companion", ini, What::Pipe, "Keine gewöhnliche Datei, sondern eine Pipe"},
        {"a folder at the companion", ini, What::Folder, "Keine gewöhnliche Datei, sondern ein Ordner"},
        {"1 GB at the journal", jrn, What::Large, "höchstens 128 MB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(c.at);
        if (c.put == What::Folder) {
            fs::create_directories(c.at + "/drin");
        } else if (c.put == What::Pipe) {
            ASSERT_EQ(::mkfifo(c.at.c_str(), 0644), 0);
        } else {
            testenv::WriteFile(c.at, "FILTER\r\n");
            fs::resize_file(c.at, uint64_t{1} << 30);
        }
        told.clear();
        bool ran = false;
        const auto r = Document::Instance().Replace({[&ran](const std::string& path, std::string* error) {
                                                         ran = true;
                                                         return FlagPass(path, error);
                                                     },
                                                     true, Document::Counts::Counted});
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.refused);
        EXPECT_FALSE(r.partlyChanged);
        EXPECT_FALSE(ran);
        EXPECT_EQ(r.error.rfind(c.at + "\r\n", 0), 0u) << r.error;
        EXPECT_NE(r.error.find(c.reason), std::string::npos) << r.error;
        EXPECT_NE(r.error.find("Die Tippliste wurde nicht verändert."), std::string::npos) << r.error;
        EXPECT_EQ(r.error.find("teilweise"), std::string::npos) << r.error;
        EXPECT_TRUE(told.empty());
        EXPECT_TRUE(testenv::ReadFile(list) == listBefore);
        // what lay there lies there still
        struct stat st {};
        ASSERT_EQ(::stat(c.at.c_str(), &st), 0);
        EXPECT_EQ(S_ISDIR(st.st_mode), c.put == What::Folder);
        EXPECT_EQ(S_ISFIFO(st.st_mode), c.put == What::Pipe);
        if (c.put == What::Large) {
            EXPECT_EQ(st.st_size, off_t{1} << 30);
        }
        fs::remove_all(c.at);
        if (c.at == ini)
            testenv::WriteFile(ini, iniBefore);
        EXPECT_FALSE(fs::exists(c.at == jrn ? ini + ".~wrk" : jrn));
    }
}

// One change, one pair: however often and at whatever step a change asks
// for its backup, RESET brings back the list as it was before the change,
// never a state inside it; a change whose pair cannot be made first never runs.
TEST_F(DocumentTest, AChangeBacksUpOnceBeforeItsFirstStep)
{
    const std::string before = testenv::ReadFile(list);
    auto rows = [](int n) {
        std::vector<TippSatz> r;
        for (int i = 0; i < n; ++i)
            r.push_back(Row({1, 2, 3, 4, 5 + i % 40}, 1, 2));
        return r;
    };
    struct Case {
        const char* name;
        Document::BackupWhen when;
        bool askFirst;   // the pass asks for the pair before its first step too
    };
    const Case cases[] = {
        {"asked before each step", Document::BackupWhen::AtSwap, true},
        {"made first, asked again between the steps", Document::BackupWhen::First, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testenv::WriteFile(list, before);
        Document::Instance().Backup().Drop(list, ini);
        const auto r = Document::Instance().Replace(
            {.run =
                 [&](const std::string& l, std::string*) {
                     if (c.askFirst && !tiplist::entries::BackupTipList())
                         return false;
                     WriteRows(l, rows(300));
                     if (!tiplist::entries::BackupTipList())
                         return false;
                     WriteRows(l, rows(20));
                     return true;
                 },
             .backup = c.when});
        ASSERT_TRUE(r.ok) << r.error;
        ASSERT_TRUE(Document::Instance().ResetOffered());
        ASSERT_TRUE(tiplist::entries::PutBackTipList(0));
        EXPECT_TRUE(testenv::ReadFile(list) == before) << "RESET brought back " << fs::file_size(list) << " bytes";
    }

    // no pair, no step: an old pair's name taken by a folder
    testenv::WriteFile(list, before);
    fs::create_directories(tmp("Liste.qxt.~bak/voll"));
    bool ran = false;
    const auto r = Document::Instance().Replace({.run =
                                                     [&](const std::string& l, std::string*) {
                                                         ran = true;
                                                         WriteRows(l, rows(20));
                                                         return true;
                                                     },
                                                 .backup = Document::BackupWhen::First});
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.noBackup);
    EXPECT_FALSE(ran);
    EXPECT_NE(r.error.find("Es konnte keine Sicherungskopie der Tippliste erstellt werden!"), std::string::npos) << r.error;
    EXPECT_TRUE(testenv::ReadFile(list) == before);
    EXPECT_TRUE(fs::exists(tmp("Liste.qxt.~bak/voll")));
}

// No room for the rollback's copy: the list stays partly changed, and the
// user is told so and what mends it; journal and backup pair stay for that.
TEST_F(DocumentTest, ARollbackWithoutRoomSaysTheListWasLeftPartlyChanged)
{
    const std::string dir = tmp("voll");
    testenv::SmallDisk disk(dir, 4 * 1024 * 1024);
    if (!disk.Mounted())
        GTEST_SKIP() << "no tmpfs for a full disk: " << disk.Why();
    const std::string onDisk = dir + "/Liste.qxt", iniOnDisk = dir + "/Liste.ini";
    fs::copy_file(list, onDisk);
    fs::copy_file(ini, iniOnDisk);
    const std::string listBefore = testenv::ReadFile(onDisk);
    Document::Instance().Open(onDisk, iniOnDisk);
    std::string why;
    ASSERT_TRUE(Document::Instance().BackUp(&why)) << why;
    told.clear();
    ::setenv("TIRVO_TEST_LOG", tmp("modal.log").c_str(), 1);
    disk.Fill(64 * 1024);
    TipListStream::SetPreadForTests(&testenv::FailReadsFrom<testenv::kSecondBlockAt>);

    const auto r = Document::Instance().Replace({&FlagPass, true, Document::Counts::Counted});
    TipListStream::SetPreadForTests(nullptr);
    disk.Free();
    ::unsetenv("TIRVO_TEST_LOG");

    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.rolledBack);
    EXPECT_TRUE(r.partlyChanged);
    EXPECT_EQ(told, (std::vector<C>{C::Released, C::RowsKept}));
    // the owner shows nothing: the window tells what its result says
    EXPECT_TRUE(testenv::LogLines(tmp("modal.log")).empty());
    for (const char* says : {"wurde nur teilweise geändert", "No space left on device", "Beim nächsten Öffnen",
                             "RESET stellt sie aus der Sicherungskopie"})
        EXPECT_NE(r.error.find(says), std::string::npos) << says << "\n" << r.error;
    EXPECT_FALSE(testenv::ReadFile(onDisk) == listBefore) << "the first block stays flagged";
    // what mends it is all there: the journal names the pass, the pair is kept
    const auto journal = TipListJournal::Read(onDisk);
    ASSERT_TRUE(journal.has_value());
    EXPECT_EQ(journal->kind, "FILTER");
    EXPECT_EQ(journal->zustand, TipListJournal::Zustand::Passend);
    EXPECT_TRUE(testenv::ReadFile(dir + "/Liste.qxt.~bak") == listBefore);
    EXPECT_TRUE(fs::exists(dir + "/Liste.qxt.~rst"));
    Document::Instance().Forget();
}

// A pass that changes only flags and marks keeps just those and puts them
// back in place: with a full disk as well, where a copy of the list would
// find no room. List, companion, journal and mode as they were.
TEST_F(DocumentTest, AFlagsOnlyPassIsPutBackInPlaceEvenOnAFullDisk)
{
    const std::string dir = tmp("voll");
    testenv::SmallDisk disk(dir, 4 * 1024 * 1024);
    if (!disk.Mounted())
        GTEST_SKIP() << "no tmpfs for a full disk: " << disk.Why();
    const std::string onDisk = dir + "/Liste.qxt", iniOnDisk = dir + "/Liste.ini";
    // rows with flags and marks already set, so that putting back is more than clearing
    std::vector<TippSatz> rows;
    for (int i = 0; i < 40000; ++i) {
        TippSatz r = Row({1, 2, 3, 4, 5 + i % 40}, 1, 2);
        r.FilterFlags = i % 7 == 0 ? 6 : 0;
        r.FilterTreffer = i % 7 == 0 ? 2 : 0;
        r.Markiert = i % 3 == 0;
        rows.push_back(r);
    }
    WriteRows(onDisk, rows);
    fs::copy_file(ini, iniOnDisk);
    ::chmod(onDisk.c_str(), 0640);
    const std::string listBefore = testenv::ReadFile(onDisk), iniBefore = testenv::ReadFile(iniOnDisk);
    Document::Instance().Open(onDisk, iniOnDisk);
    told.clear();
    disk.Fill(64 * 1024);
    TipListStream::SetPreadForTests(&testenv::FailReadsFrom<testenv::kSecondBlockAt>);

    const auto r = Document::Instance().Replace({&FlagPass, true, Document::Counts::Counted, true});
    TipListStream::SetPreadForTests(nullptr);
    disk.Free();

    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.rolledBack) << r.error;
    EXPECT_EQ(told, (std::vector<C>{C::Released, C::RowsKept}));
    EXPECT_TRUE(testenv::ReadFile(onDisk) == listBefore) << "the first block's flags undone";
    EXPECT_EQ(testenv::ReadFile(iniOnDisk), iniBefore);
    EXPECT_FALSE(fs::exists(dir + "/Liste.qxt.~jrn"));
    struct stat st;
    ASSERT_EQ(::stat(onDisk.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    Document::Instance().Forget();
}

// A pass that throws after its first block: put back as a failed one, and the
// exception still reaches the caller (the run scope gives the window back).
TEST_F(DocumentTest, APassThatThrowsIsRolledBackToo)
{
    const std::string listBefore = testenv::ReadFile(list), iniBefore = testenv::ReadFile(ini);
    auto throwing = [](const std::string& path, std::string* error) -> bool {
        int blocks = 0;
        TipListStream::UpdateBlocks(
            path,
            [&](TippSatz* rows, int64_t n, int64_t) {
                if (++blocks == 2)
                    throw std::runtime_error("mitten im Lauf");
                for (int64_t i = 0; i < n; ++i)
                    rows[i].FilterFlags |= 1;
                return true;
            },
            error);
        return true;
    };
    EXPECT_THROW(Document::Instance().Replace({throwing, true, Document::Counts::Counted}), std::runtime_error);
    EXPECT_EQ(told, (std::vector<C>{C::Released, C::RowsKept}));
    EXPECT_TRUE(testenv::ReadFile(list) == listBefore) << "the first block's flags undone";
    EXPECT_EQ(testenv::ReadFile(ini), iniBefore);
}

TEST_F(DocumentTest, ACompletePassIsReportedOnce)
{
    const auto r = Document::Instance().Replace({&FlagPass, true, Document::Counts::Counted});
    EXPECT_TRUE(r.ok);
    EXPECT_FALSE(r.rolledBack);
    EXPECT_EQ(told, (std::vector<C>{C::Released, C::RowsReplaced}));
    EXPECT_EQ(testenv::ReadFile(ini), "[VERWENDET]\r\nFILTER=1,0,0\r\n");
    EXPECT_EQ(Document::Instance().Filter().summen[1], 123);
    const auto rows = testenv::ReadRows(list);
    ASSERT_EQ(rows.size(), 40000u);
    EXPECT_EQ(rows.back().FilterFlags & 1, 1);
}

// A pass through a work file leaves the list alone when it fails: nothing
// to put back, and the observers bind the rows they had.
TEST_F(DocumentTest, AFailedRewriteKeepsTheRowsAndAnOpenHandleIsLetGoFirst)
{
    ASSERT_TRUE(Document::Instance().Bind(list));
    EXPECT_TRUE(Document::Instance().Bound());
    const std::string listBefore = testenv::ReadFile(list);
    bool boundDuringPass = true;
    const auto r = Document::Instance().Replace({[&](const std::string&, std::string* error) {
             boundDuringPass = Document::Instance().Bound();
             *error = "voll";
             return false;
         },
         false, Document::Counts::Unknown});
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(boundDuringPass);
    EXPECT_FALSE(Document::Instance().Bound());
    EXPECT_EQ(r.error, "voll");
    EXPECT_EQ(told, (std::vector<C>{C::Released, C::RowsKept}));
    EXPECT_TRUE(testenv::ReadFile(list) == listBefore);
}

TEST_F(DocumentTest, CloseKeepsTheLastListAndNoListRunsNoPass)
{
    Document::Instance().Close();
    EXPECT_EQ(told, std::vector<C>{C::Closed});
    EXPECT_EQ(testenv::OpenList(), list) << "bound again when the main window comes back";
    Document::Instance().Forget();
    bool ran = false;
    const auto r = Document::Instance().Replace({[&](const std::string&, std::string*) { return ran = true; }});
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(ran);
    EXPECT_EQ(told, std::vector<C>{C::Closed});
}

// A list named for a while (or none) gives way to the open one again, even
// when another was opened meanwhile; the main window is told nothing.
TEST_F(DocumentTest, ATemporaryListPutsTheOpenListBackUntold)
{
    {
        tiplist::TemporaryList none("", ini);
        EXPECT_EQ(testenv::OpenList(), "");
        EXPECT_EQ(testenv::OpenCompanion(), ini);
        EXPECT_FALSE(Document::Instance().HasList());
        {
            tiplist::TemporaryList other(tmp("Andere.qxt"), tmp("Andere.ini"));
            EXPECT_EQ(Document::Instance().Path(), tmp("Andere.qxt"));
            EXPECT_EQ(Document::Instance().Companion(), tmp("Andere.ini"));
        }
        EXPECT_EQ(testenv::OpenList(), "");
        Document::Instance().Open(tmp("Dritte.qxt"));
        told.clear();
    }
    EXPECT_EQ(testenv::OpenList(), list);
    EXPECT_EQ(testenv::OpenCompanion(), ini);
    EXPECT_TRUE(told.empty());
}

// A list that may not be rewritten is refused before anything is touched:
// the pass never runs, no observer is told, and the reason names the file.
TEST_F(DocumentTest, AListThatMayNotBeWrittenIsRefusedUntouched)
{
    struct Case {
        const char* name;
        bool immutable;   // chattr +i, else the owner's write bit off
    };
    for (const Case c : {Case{"mode 444", false}, Case{"immutable", true}}) {
        SCOPED_TRACE(c.name);
        told.clear();
        std::optional<testenv::ImmutableFile> fixed;
        if (c.immutable) {
            fixed.emplace(list);
            if (!fixed->Set())
                continue;   // a file system without the flag
        } else {
            ASSERT_EQ(::chmod(list.c_str(), 0444), 0);
        }
        struct stat st0;
        ASSERT_EQ(::stat(list.c_str(), &st0), 0);
        const std::string listBefore = testenv::ReadFile(list), iniBefore = testenv::ReadFile(ini);
        bool ran = false;
        const auto r = Document::Instance().Replace({[&](const std::string& path, std::string* error) { return ran = true, FlagPass(path, error); }, true,
             Document::Counts::Counted});
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.refused);
        EXPECT_FALSE(ran);
        EXPECT_NE(r.error.find(list), std::string::npos) << r.error;
        EXPECT_TRUE(told.empty());
        EXPECT_TRUE(testenv::ReadFile(list) == listBefore);
        EXPECT_EQ(testenv::ReadFile(ini), iniBefore);
        struct stat st1;
        ASSERT_EQ(::stat(list.c_str(), &st1), 0);
        EXPECT_EQ(st1.st_mode, st0.st_mode);
        EXPECT_FALSE(fs::exists(tmp("Liste.qxt.~jrn")));
        fixed.reset();
        ::chmod(list.c_str(), 0644);
    }
}

// One row changed through the document: through its bound handle for the
// open list, by its path for another; a list that may not be written is
// refused, a missing one is not made, a row past the end is named.
TEST_F(DocumentTest, OneRowIsChangedInPlaceThroughTheOwner)
{
    const std::string other = tmp("Andere.qxt"), missing = tmp("Fehlt.qxt");
    WriteRows(other, {Row({1, 2, 3, 4, 5}, 1, 2), Row({6, 7, 8, 9, 10}, 1, 2)});
    auto mark = [](TippSatz& t) {
        t.Markiert = 1;
        return true;
    };
    ASSERT_TRUE(Document::Instance().Bind(list));
    struct Case {
        const char* what;
        std::string path;
        int64_t row;
        bool ok, refused;
        const char* says;   // in the error
    } cases[] = {
        {"the open list, bound", list, 39999, true, false, ""},
        {"another list", other, 2, true, false, ""},
        {"a row past the end", other, 3, false, false, "Die Tippreihe 3 fehlt."},
        {"a missing list", missing, 1, false, false, "nicht gefunden"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string before = fs::exists(c.path) ? testenv::ReadFile(c.path) : std::string();
        const auto r = Document::Instance().ChangeRow(c.path, c.row, mark);
        EXPECT_EQ(r.ok, c.ok) << r.error;
        EXPECT_EQ(r.refused, c.refused);
        EXPECT_NE(r.error.find(c.says), std::string::npos) << r.error;
        if (!c.ok) {
            EXPECT_NE(r.error.find(c.path), std::string::npos) << r.error;
            EXPECT_EQ(fs::exists(c.path) ? testenv::ReadFile(c.path) : std::string(), before);
            continue;
        }
        // that row's mark and nothing else
        std::string expected = before;
        expected[static_cast<size_t>(c.row - 1) * sizeof(TippSatz) + offsetof(TippSatz, Markiert)] = 1;
        EXPECT_TRUE(testenv::ReadFile(c.path) == expected);
    }
    EXPECT_FALSE(fs::exists(missing));
    // read back through the handle the grid reads
    TippSatz t{};
    ASSERT_TRUE(Document::Instance().ReadRow(39999, t));
    EXPECT_EQ(t.Markiert, 1);
    // the owner's write bit off: refused, the change never asked
    ASSERT_EQ(::chmod(other.c_str(), 0444), 0);
    const std::string before = testenv::ReadFile(other);
    bool asked = false;
    const auto r = Document::Instance().ChangeRow(other, 1, [&](TippSatz&) { return asked = true; });
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.refused);
    EXPECT_FALSE(asked);
    EXPECT_EQ(testenv::ReadFile(other), before);
}

// Passes run inside another (a window's run of several filter passes) are
// part of it: the observers hear of the whole once, at its end.
TEST_F(DocumentTest, APassInsideAPassIsToldOnceAtTheEnd)
{
    int inner = 0;
    const auto r = Document::Instance().Replace({[&](const std::string&, std::string* error) {
             for (int k = 0; k < 2; ++k) {
                 const auto part = Document::Instance().Replace({[&](const std::string& path, std::string* e) { return ++inner, FlagPass(path, e); }, true,
                      Document::Counts::Counted});
                 if (!part.ok)
                     return *error = part.error, false;
             }
             return true;
         },
         false, Document::Counts::Unknown});
    EXPECT_TRUE(r.ok) << r.error;
    EXPECT_EQ(inner, 2);
    EXPECT_EQ(told, (std::vector<C>{C::Released, C::RowsReplaced}));
    EXPECT_FALSE(Document::Instance().InPass());
}

// Whether a pass may rewrite a list is asked of what lies at its name, links
// followed as the system follows them: a list not there yet, also behind the
// user's link that leads nowhere yet, is made by the pass; a write-protected
// one, and one behind another user's link in a folder others may write to,
// is refused before the pass starts.
class DocumentRefusal : public testenv::ProgramFolderTest {};

TEST_F(DocumentRefusal, AListIsJudgedByWhatLiesAtItsName)
{
    struct Case {
        const char* what;
        std::function<void(const std::string& folder, const std::string& name)> put;
        const char* reason;   // "" when the pass may go on
    };
    const std::string geheim = tmp("Geheim.qxt");
    testenv::WriteFile(geheim, std::string(sizeof(TippSatz), '\x01'));
    ASSERT_EQ(::chmod(geheim.c_str(), 0600), 0);
    const Case cases[] = {
        {"nothing", [](const std::string&, const std::string&) {}, ""},
        {"a writable list", [](const std::string&, const std::string& n) { testenv::WriteFile(n, "x"); }, ""},
        {"a write-protected list",
         [](const std::string&, const std::string& n) {
             testenv::WriteFile(n, "x");
             ::chmod(n.c_str(), 0444);
         },
         "schreibgeschützt"},
        {"the user's link that leads nowhere yet",
         [](const std::string&, const std::string& n) { fs::create_symlink("Neu.qxt", n); }, ""},
        {"another user's link in a folder open to all",
         [&](const std::string& folder, const std::string& n) {
             fs::create_symlink(geheim, n);
             ASSERT_EQ(::lchown(n.c_str(), 65534, 65534), 0);
             ASSERT_EQ(::chmod(folder.c_str(), 01777), 0);
         },
         "nicht beschreibbar (Zugriff verweigert)"},
    };
    int round = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string folder = tmp("Ordner" + std::to_string(++round)), name = folder + "/L.qxt";
        fs::create_directories(folder);
        c.put(folder, name);
        const std::string refusal = Document::Refusal(name);
        if (*c.reason == '\0')
            EXPECT_EQ(refusal, "");
        else
            EXPECT_EQ(refusal, "Die Tippliste\n" + name + "\nist " + c.reason + " und wird nicht verändert.");
    }
}

} // namespace
} // namespace test_Document_cases
