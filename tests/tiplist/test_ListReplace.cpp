// Swapping a filtered copy in place of a list, and removing repeated rows.
#include "ListRows.h"
#include "TestEnv.h"

#include "core/Globals.h"
#include "platform/Modal.h"
#include "core/modTipplistsort.h"
#include "tiplist/modConstanten.h"
#include "tiplist/modShorten.h"

#include <filesystem>
#include <functional>
#include <unistd.h>
#include <sys/stat.h>

namespace fs = std::filesystem;
using namespace testenv;
namespace test_ListReplace_cases {

namespace {

// The question asked when keeping none would delete every row, and its answer.
struct KeepOne {
    bool answer = false;
    std::vector<std::string> asked;
    // The returned function holds a pointer to this object, so the KeepOne has to outlive the call
    // it is passed to. Each question lands in asked, which lets a test prove that none came.
    modConstanten::KeepOneQuestion Ask()
    {
        return [this](const std::string& q) {
            asked.push_back(q);
            return answer;
        };
    }
};

class ListReplaceTest : public ProgramFolderTest {
protected:
    std::string list() const { return tmp("Liste.qxt"); }
    std::string survivor() const { return tmp("Liste.qxt.~flt"); }
    // Rows with these IdNrs; every other field differs per row so that a
    // changed or swapped field shows.
    std::vector<TippSatz> rowsWithIds(const std::vector<int32_t>& ids) const
    {
        std::vector<TippSatz> rows;
        // Row 2 gets 7, 0 and "1000002": the middle value only alternates between 0 and 1, the
        // other two tell rows with the same IdNr apart.
        for (size_t i = 0; i < ids.size(); ++i)
            rows.push_back(RowOfId(ids[i], static_cast<int32_t>(i) * 3 + 1, static_cast<uint8_t>(i % 2),
                                   std::to_string(1000000 + i)));
        return rows;
    }
};

TEST_F(ListReplaceTest, SurvivorTakesThePlaceOfTheListOnlyWhenSomeButNotAllRowsWereRemoved)
{
    struct Case {
        int32_t before, after;
        bool swapped;
    };
    // The survivor file holds the same three rows each time, so the counts alone decide: 5 to 3
    // swaps, 5 to 5 removed nothing, and 5 to 0 would empty the list. All three count as success,
    // and without a swap the survivor stays on disk.
    for (Case c : {Case{5, 3, true}, Case{5, 5, false}, Case{5, 0, false}}) {
        SCOPED_TRACE(std::to_string(c.before) + " -> " + std::to_string(c.after));
        auto original = rowsWithIds({1, 2, 3, 4, 5});
        auto filtered = rowsWithIds({2, 4, 5});
        WriteRows(list(), original);
        WriteRows(survivor(), filtered);
        EXPECT_TRUE(modConstanten::ReplaceTippliste(list(), survivor(), c.before, c.after));
        EXPECT_EQ(ReadFile(list()), Bytes(c.swapped ? filtered : original));
        EXPECT_EQ(fs::exists(survivor()), !c.swapped);
        fs::remove(survivor());
    }
}

TEST_F(ListReplaceTest, FailedSwapLeavesTheListAndReportsIt)
{
    WriteRows(list(), rowsWithIds({1, 2, 3}));
    const std::string before = ReadFile(list());
    std::string error;
    // The counts 3 and 2 ask for a swap; equal counts would skip it and leave the failure
    // untested.
    EXPECT_FALSE(modConstanten::ReplaceTippliste(list(), survivor(), 3, 2, &error));   // no survivor file
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(ReadFile(list()), before);
}

TEST_F(ListReplaceTest, RenameToTargetReplacesAReadOnlyTarget)
{
    // A rename needs write access to the folder, not to the file it replaces, so mode 0444 on the
    // target must not stop it; opening the target for writing could fail here.
    const std::string target = tmp("Geloescht.qxt");
    WriteRows(target, rowsWithIds({9}));
    ::chmod(target.c_str(), 0444);
    auto kept = rowsWithIds({7, 8});
    WriteRows(survivor(), kept);
    EXPECT_TRUE(modConstanten::RenameTmpTippliste(list(), survivor(), target, 5, 2));
    EXPECT_EQ(Ids(ReadRows(target)), (std::vector<int32_t>{7, 8}));
    EXPECT_FALSE(fs::exists(survivor()));
}

TEST_F(ListReplaceTest, DuplicateRemovalKeepsFirstOfEachOrOnlyTheSingleOnes)
{
    struct Case {
        bool keepOne;
        std::vector<int32_t> kept;
        std::vector<size_t> fromRows;   // which input rows remain, in order
        std::string result, status;
    };
    // 7 and 3 come twice, 9 once: keep one leaves rows 0, 1 and 3, the first of each, and keep
    // none leaves just row 3. The result gives rows before and after, while the status text counts
    // the deleted ones, 5 - 3 = 2 and 5 - 1 = 4.
    const std::vector<int32_t> ids{7, 3, 7, 9, 3};
    for (const Case& c : {Case{true, {7, 3, 9}, {0, 1, 3}, "5;3", "Mehrfach-Tippreihen löschen: 2 von 5 gelöscht"},
                          Case{false, {9}, {3}, "5;1", "Mehrfach-Tippreihen löschen: 4 von 5 gelöscht"}}) {
        SCOPED_TRACE(c.keepOne ? "keep one" : "keep none");
        StatusRecorder status;
        auto rows = rowsWithIds(ids);
        WriteRows(list(), rows);
        WriteFile(modConstanten::TmpPath(list()), std::string(48, 'x'));   // left over from an earlier run
        KeepOne none;
        EXPECT_EQ(modConstanten::DeleteMehrfachTippreihen(list(), c.keepOne, none.Ask()), c.result);
        // Neither case may ask: keep none still leaves the 9, so the list would not become empty.
        EXPECT_TRUE(none.asked.empty());
        auto after = ReadRows(list());
        ASSERT_EQ(Ids(after), c.kept);
        std::vector<TippSatz> expected;
        for (size_t i : c.fromRows)
            expected.push_back(rows[i]);
        EXPECT_EQ(ToHex(ReadFile(list())), ToHex(Bytes(expected)));   // rows copied byte for byte
        EXPECT_EQ(status.last[4], c.status);
        EXPECT_FALSE(status.hourglass);
        EXPECT_FALSE(fs::exists(modConstanten::TmpPath(list())));
    }
}

TEST_F(ListReplaceTest, KeepNoneOnAListOfOnlyRepeatsAsksFirst)
{
    // 4 comes twice and 6 three times, so keep none would leave no row and has to ask. On No the
    // call returns the text FALSE instead of counts, and the list must be unchanged with no work
    // file left behind.
    const std::vector<int32_t> ids{4, 4, 6, 6, 6};
    {
        SCOPED_TRACE("No leaves the list");
        ModalLog log(tmp("modals.log"));
        StatusRecorder status;
        WriteRows(list(), rowsWithIds(ids));
        const std::string before = ReadFile(list());
        KeepOne no;
        EXPECT_EQ(modConstanten::DeleteMehrfachTippreihen(list(), false, no.Ask()), "FALSE");
        EXPECT_EQ(ReadFile(list()), before);
        EXPECT_EQ(status.last[4], "ABBRUCH: Mehrfach-Tippreihen löschen");
        EXPECT_EQ(no.asked, (std::vector<std::string>{
                                "Die Auswahl NEIN würde alle Tippreihen löschen,\r\n"
                                "möchten Sie die Funktion erneut durchführen?\r\nWenn Sie JA wählen bleibt jeweils "
                                "eine der\r\nmehrfach vorkommenden Tippreihen erhalten."}));
        EXPECT_TRUE(log.Lines().empty()) << "the window shows the boxes";
        EXPECT_FALSE(fs::exists(modConstanten::TmpPath(list())));
    }
    {
        SCOPED_TRACE("Yes keeps one of each");
        WriteRows(list(), rowsWithIds(ids));
        KeepOne yes{true, {}};
        // Yes turns the pass into keep one although false was passed: 4 and 6 remain, hence 5;2.
        EXPECT_EQ(modConstanten::DeleteMehrfachTippreihen(list(), false, yes.Ask()), "5;2");
        EXPECT_EQ(yes.asked.size(), 1u);
        EXPECT_EQ(Ids(ReadRows(list())), (std::vector<int32_t>{4, 6}));
    }
}

TEST_F(ListReplaceTest, EmptyList)
{
    StatusRecorder status;
    WriteRows(list(), {});
    KeepOne yes{true, {}};
    // An empty list gives an empty result, neither 0;0 nor the FALSE of a refusal.
    EXPECT_EQ(modConstanten::DeleteMehrfachTippreihen(list(), true, yes.Ask()), "");
    EXPECT_TRUE(yes.asked.empty());
    EXPECT_EQ(status.last[4], "Mehrfach-Tippreihen löschen: 0 von 0 gelöscht");
    EXPECT_EQ(fs::file_size(list()), 0u);

    // keep none asks before it ends like keep one
    EXPECT_EQ(modConstanten::DeleteMehrfachTippreihen(list(), false, yes.Ask()), "");
    EXPECT_EQ(yes.asked.size(), 1u);
    EXPECT_FALSE(fs::exists(modConstanten::TmpPath(list())));
}

TEST_F(ListReplaceTest, RepeatCountNeverWraps)
{
    struct Case {
        int repeats;
        std::string result;
    };
    // 255 repeats plus the single 12 make 256 rows, of which 2 remain. The cases of 256 and 512
    // repeats have to be refused: held in eight bits, both counts would read as 0 and the repeated
    // row would look absent.
    for (Case c : {Case{255, "256;2"}, Case{256, "FALSE"}, Case{512, "FALSE"}}) {
        SCOPED_TRACE(c.repeats);
        std::vector<int32_t> ids(static_cast<size_t>(c.repeats), 11);
        ids.push_back(12);
        WriteRows(list(), rowsWithIds(ids));
        const std::string before = ReadFile(list());
        KeepOne none;
        EXPECT_EQ(modConstanten::DeleteMehrfachTippreihen(list(), true, none.Ask()), c.result);
        if (c.result == "FALSE")
            EXPECT_EQ(ReadFile(list()), before);
        else
            EXPECT_EQ(Ids(ReadRows(list())), (std::vector<int32_t>{11, 12}));
    }
}

TEST_F(ListReplaceTest, WorkFileIsNeverTheListItself)
{
    // /x/Liste.tmp is the telling case: exchanging the extension for .tmp would give the list's
    // own name, so the suffix is appended to the full name instead.
    for (const char* p : {"/x/Liste.qxt", "/x/Liste.QXT", "/x/Liste", "/x/Liste.tmp"})
        EXPECT_NE(modConstanten::TmpPath(p), p) << p;
    EXPECT_EQ(modConstanten::TmpPath("/x/Liste.qxt"), "/x/Liste.qxt.~tmp");
}

// A list the user closed to others (0600) or opened to a group (0640) keeps
// its owner, group and mode after every pass that replaces it, also where a
// link at the list's name leads to it: the new file takes the old one's.
TEST_F(ListReplaceTest, AReplacedListKeepsItsOwnerGroupAndMode)
{
    KeepOne keep;
    const struct {
        const char* pass;
        // Brings the three ways of reporting success, .ok, .sorted and a text other than FALSE, to
        // one bool.
        std::function<bool(const std::string&)> run;
    } passes[] = {
        {"Kürzen", [](const std::string& l) { return modShorten::ShortenToMarked(l, 1).ok; }},
        {"Sortieren", [](const std::string& l) { return modTipplistsort::SortTipList(l).sorted; }},
        {"Mehrfachreihen Löschen",
         [&keep](const std::string& l) {
             std::string refusal;
             return modConstanten::DeleteMehrfachTippreihen(l, true, keep.Ask(), &refusal) != "FALSE";
         }},
    };
    const struct {
        mode_t mode;
        gid_t group;
    } modes[] = {{0600, ::getgid()}, {0640, 65534}};
    for (const auto& p : passes)
        for (const auto& m : modes)
            for (const bool linked : {false, true}) {
                SCOPED_TRACE(std::string(p.pass) + (linked ? ", behind a link " : " ") + std::to_string(m.mode));
                const std::string real = linked ? tmp("echt/Liste.qxt") : list();
                fs::remove_all(tmp("echt"));
                // fs::remove takes away the link itself, not its target; a name left from the
                // round before would make create_symlink throw.
                fs::remove(list());
                fs::create_directories(tmp("echt"));
                // Unsorted, with 9 twice and the first two rows marked, so each of the three
                // passes has something to change; the check that the bytes differ afterwards
                // relies on it.
                std::vector<TippSatz> rows = rowsWithIds({9, 3, 9, 7});
                rows[0].Markiert = rows[1].Markiert = 1;
                WriteRows(real, rows);
                if (linked)
                    fs::create_symlink(real, list());
                // Giving a file to a group the process is not in takes privilege; without it the
                // test stops here.
                ASSERT_EQ(::chown(real.c_str(), ::getuid(), m.group), 0);
                ASSERT_EQ(::chmod(real.c_str(), m.mode), 0);
                const std::string before = ReadFile(real);
                ASSERT_TRUE(p.run(list()));
                EXPECT_NE(ReadFile(real), before);
                // A rename onto the link's name would put a plain file there and leave the real
                // list as it was.
                EXPECT_EQ(fs::is_symlink(list()), linked);
                struct stat st {};
                ASSERT_EQ(::stat(real.c_str(), &st), 0);
                // Masks off the file type bits that st_mode also carries.
                EXPECT_EQ(st.st_mode & 07777, m.mode);
                EXPECT_EQ(st.st_uid, ::getuid());
                EXPECT_EQ(st.st_gid, m.group);
            }
}

} // namespace

} // namespace test_ListReplace_cases
