// A filter pass and a RESET of the full base list killed with SIGKILL at many
// moments in a child process: the next opening finds a list whose flags are
// all old or all new and a companion file that agrees, or the old or the
// restored pair of files, never a mix.
#include "FilterFixture.h"
#include "KillAtFileStep.h"

#include "core/Basefile.h"
#include "core/StatusHook.h"
#include "core/TipListSides.h"
#include "core/modSubroutinen.h"
#include "filters/modGetFilterFile.h"
#include "tiplist/Entries.h"
#include "tiplist/Document.h"

#include <algorithm>
#include <csignal>
#include <functional>
#include <cstring>
#include <filesystem>
#include <set>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace testenv;
namespace test_FilterPassKill_cases {

namespace {

constexpr int32_t kF7 = 1 << 6;
const std::set<int> kKillSums{101, 105, 117};

int killSumOf(const TippSatz& t)
{
    int s = 0;
    for (uint8_t z : t.Zahlen)
        s += z;
    return s;
}

// Runs `work` in a child process. The child kills itself when `selfKill`
// says so at a status text, or the parent kills it after `afterUs`
// microseconds (negative: never). True when the child was killed.
bool runKilled(const std::function<void()>& work, const std::function<bool(int, const std::string&)>& selfKill,
               int afterUs)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        StatusHook::SetPanelTextHook([&](int panel, const std::string& text) {
            if (selfKill && selfKill(panel, text))
                ::raise(SIGKILL);
        });
        work();
        std::_Exit(0);
    }
    if (afterUs >= 0) {
        ::usleep(static_cast<useconds_t>(afterUs));
        ::kill(pid, SIGKILL);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

// Runs `work` and kills it at its progress step `step` (its status text
// "… gefiltert"); true when it got that far.
bool killedAtStep(const std::function<void()>& work, int step)
{
    int seen = 0;
    return runKilled(
        work,
        [&](int panel, const std::string& text) {
            seen += panel == 4 && text.find("gefiltert") != std::string::npos;
            return seen == step;
        },
        -1);
}

// Kills `work` at moments from its start on, close together at first and
// further apart later, so a slow machine costs a few more kills, not
// hundreds; `check` looks at the files after each. Ends once the work has
// finished before its kill twice, or after a last moment of 60 s; gives the
// number of runs that finished. Of `shares` runs side by side, share `share`
// takes every shares-th moment.
int killByTheClock(const std::function<void()>& work, const std::function<void(int)>& check, int share = 0,
                   int shares = 1)
{
    int finished = 0;
    for (int us = 0, n = 0; finished < 2 && us < 60'000'000; us = std::max(us + 1000, us + us / 8), ++n) {
        if (n % shares != share)
            continue;
        finished += !runKilled(work, {}, us);
        check(us);
    }
    return finished;
}

class FilterPassKillTest : public FilterFolderTest {
protected:
    void SetUp() override
    {
        FilterFolderTest::SetUp();
        ASSERT_TRUE(Basefile::Generate(list));
        base = ReadFile(list);
        // FILTER.DAT with every combination's sum as its F07 value
        std::vector<FilterSatz> werte(static_cast<size_t>(Basefile::kZeilen) + 1);
        size_t i = 0;
        Basefile::Stream([&](const TippSatz* rows, size_t count) {
            for (size_t k = 0; k < count; ++k)
                werte[i++].Wert[6] = static_cast<uint8_t>(killSumOf(rows[k]));
            return true;
        });
        WriteFile(filterDat(), std::string(reinterpret_cast<const char*>(werte.data()), werte.size() * 30));
        WriteFile(gMakroDatei, "[FLAG]\r\nF007=101,105,117\r\n");
        WriteFile(ini, "[VERWENDET]\r\nFILTER=" + usedText(false) + "\r\n");
    }
    // the pass of F07 over the list
    void apply() { modGetFilterFile::ApplyFilter(list, 7, gMakroDatei, {}); }
    static std::string usedText(bool f7)
    {
        std::string s;
        for (int n = 1; n <= 30; ++n)
            s += std::string(n > 1 ? "," : "") + (n == 7 && f7 ? "1" : "0");
        return s;
    }
    // What the next opening does, then: all rows old and F07 unused, or all
    // new and F07 used; FilterTreffer agrees with the flags.
    void expectAgreeingAfterOpening(const std::string& moment)
    {
        SCOPED_TRACE(moment);
        std::string why;
        ASSERT_TRUE(testenv::OpeningFinishes(list, &why)) << why;
        EXPECT_FALSE(fs::exists(TipListSides::Of(list).jrn));
        const bool used = modSubroutinen::ReadIni("VERWENDET", "FILTER", "", ini) == usedText(true);
        if (!used) {
            EXPECT_EQ(modSubroutinen::ReadIni("VERWENDET", "FILTER", "", ini), usedText(false));
        }
        const std::string bytes = ReadFile(list);
        ASSERT_EQ(bytes.size(), base.size());
        const auto* rows = reinterpret_cast<const TippSatz*>(bytes.data());
        const auto* old = reinterpret_cast<const TippSatz*>(base.data());
        int64_t wrong = 0;
        for (int64_t i = 0; i < Basefile::kZeilen; ++i) {
            TippSatz expected = old[i];
            if (used) {
                // a pass counts every flag of a row, the base list's own too
                if (kKillSums.count(killSumOf(old[i])))
                    expected.FilterFlags |= kF7;
                expected.FilterTreffer = static_cast<uint8_t>(__builtin_popcount(static_cast<unsigned>(expected.FilterFlags)));
            }
            wrong += std::memcmp(&rows[i], &expected, sizeof(TippSatz)) != 0;
        }
        EXPECT_EQ(wrong, 0) << (used ? "new" : "old") << " flags";
        // the next moment starts from the old state again
        WriteFile(list, base);
        WriteFile(ini, "[VERWENDET]\r\nFILTER=" + usedText(false) + "\r\n");
    }
    std::string base;
};

// Every kill costs a pass and an opening over the full list: the progress
// steps and the moments by the clock are shared out over a few cases that
// ctest runs side by side ("…/1" takes steps 2, 5, 8, …).
constexpr int kKillShares = 3;
class FilterPassKillShare : public FilterPassKillTest, public ::testing::WithParamInterface<int> {};

TEST_P(FilterPassKillShare, AFilterPassKilledAtAProgressStepLeavesOldOrNewFlagsWithTheirCompanion)
{
    // at each progress step of the share, until a step the pass does not reach
    int step = GetParam() + 1;
    for (;; step += kKillShares) {
        const bool killed = killedAtStep([this] { apply(); }, step);
        if (killed) {
            EXPECT_TRUE(fs::exists(TipListSides::Of(list).jrn)) << step;
        }
        expectAgreeingAfterOpening("progress step " + std::to_string(step));
        if (!killed)
            break;
    }
    EXPECT_GT(step, 10) << "the pass reports at least ten steps";
}

TEST_P(FilterPassKillShare, AFilterPassKilledByTheClockLeavesOldOrNewFlagsWithTheirCompanion)
{
    // from the start of the pass on, until the pass ends before its kill twice
    const int finished = killByTheClock([this] { apply(); },
                                        [&](int us) { expectAgreeingAfterOpening(std::to_string(us) + " us"); },
                                        GetParam(), kKillShares);
    EXPECT_EQ(finished, 2);   // the last moments reach the end of the pass
}

INSTANTIATE_TEST_SUITE_P(Shares, FilterPassKillShare, ::testing::Range(0, kKillShares));

TEST_F(FilterPassKillTest, AFilterPassKilledWithItsRowsDoneIsCompletedByItsJournal)
{
    // once the rows are done but the journal is not yet removed
    int seen = 0;
    ASSERT_TRUE(runKilled(
        [this] { apply(); },
        [&](int panel, const std::string& text) {
            seen += panel == 4 && text.find("gefiltert") != std::string::npos;
            return panel == 4 && text.empty() && seen > 0;
        },
        -1));
    // the companion names the pass from its start; the journal completes it
    EXPECT_EQ(modSubroutinen::ReadIni("VERWENDET", "FILTER", "", ini), usedText(true));
    EXPECT_TRUE(fs::exists(TipListSides::Of(list).jrn));
    expectAgreeingAfterOpening("rows done");
}

TEST_F(FilterPassKillTest, AJournalIsAppliedOnlyToItsListAndOnlyWhole)
{
    const std::string jrn = TipListSides::Of(list).jrn;
    // killed half way through the pass
    ASSERT_TRUE(killedAtStep([this] { modGetFilterFile::ApplyFilter(list, 7, gMakroDatei, {}); }, 3));
    const std::string journal = ReadFile(jrn);
    const std::string halb = ReadFile(list), halbIni = ReadFile(ini);
    // another list with its companion copied over the name: nothing applied
    struct Case {
        const char* what;
        std::string rows;
    } cases[] = {
        {"3,000 rows", base.substr(0, 3000 * sizeof(TippSatz))},
        {"as many rows, others first", base.substr(sizeof(TippSatz)) + base.substr(0, sizeof(TippSatz))},
    };
    const std::string otherIni = "[VERWENDET]\r\nFILTER=" + usedText(true) + "\r\n[EIGENE]\r\nX=1\r\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile(list, c.rows);
        WriteFile(ini, otherIni);
        std::string why;
        EXPECT_FALSE(testenv::OpeningFinishes(list, &why));
        EXPECT_NE(why.find("gehört nicht zu dieser Tippliste"), std::string::npos) << why;
        EXPECT_TRUE(ReadFile(list) == c.rows);
        EXPECT_EQ(ReadFile(ini), otherIni);
        EXPECT_EQ(ReadFile(jrn), journal) << "the journal stays until the user discards it";
    }
    // back on its own list the same journal completes the pass
    WriteFile(list, halb);
    WriteFile(ini, halbIni);
    expectAgreeingAfterOpening("its own list again");

    // a journal cut short after an applied filter never takes it off
    modGetFilterFile::ApplyFilter(list, 7, gMakroDatei, {});
    const std::string applied = ReadFile(list), appliedIni = ReadFile(ini);
    ASSERT_EQ(appliedIni, "[VERWENDET]\r\nFILTER=" + usedText(true) + "\r\n");
    for (const std::string& cut : {std::string("FILTER\r\nNR=7\r\n"), journal.substr(0, journal.find("ANWENDEN") + 9)}) {
        SCOPED_TRACE(cut);
        WriteFile(jrn, cut);
        std::string why;
        EXPECT_FALSE(testenv::OpeningFinishes(list, &why));
        EXPECT_NE(why.find("unlesbar"), std::string::npos) << why;
        EXPECT_TRUE(ReadFile(list) == applied);
        EXPECT_EQ(ReadFile(ini), appliedIni);
    }
}

TEST_F(FilterPassKillTest, AKilledMarkingLeavesNoGroupHalfMarked)
{
    // the largest group by hits, so a kill falls inside it
    int64_t groups[33] = {};
    const auto* old = reinterpret_cast<const TippSatz*>(base.data());
    for (int64_t i = 0; i < Basefile::kZeilen; ++i)
        ++groups[__builtin_popcount(static_cast<unsigned>(old[i].FilterFlags))];
    const int hits = static_cast<int>(std::max_element(std::begin(groups), std::end(groups)) - std::begin(groups));
    ASSERT_GT(groups[hits], Basefile::kZeilen / 4);
    auto mark = [&] { modGetFilterFile::MarkTipsByHits(list, hits, 1); };
    for (int step = 1;; ++step) {
        SCOPED_TRACE("progress step " + std::to_string(step));
        const bool killed = killedAtStep(mark, step);
        if (killed) {
            EXPECT_TRUE(fs::exists(TipListSides::Of(list).jrn));
        }
        // the next opening marks the rest of the group
        std::string why;
        ASSERT_TRUE(testenv::OpeningFinishes(list, &why)) << why;
        EXPECT_FALSE(fs::exists(TipListSides::Of(list).jrn));
        const std::string bytes = ReadFile(list);
        ASSERT_EQ(bytes.size(), base.size());
        const auto* rows = reinterpret_cast<const TippSatz*>(bytes.data());
        int64_t wrong = 0;
        for (int64_t i = 0; i < Basefile::kZeilen; ++i) {
            TippSatz expected = old[i];
            if (__builtin_popcount(static_cast<unsigned>(old[i].FilterFlags)) == hits)
                expected.Markiert = 1;
            wrong += std::memcmp(&rows[i], &expected, sizeof(TippSatz)) != 0;
        }
        EXPECT_EQ(wrong, 0);
        WriteFile(list, base);
        if (!killed)
            break;
    }
}

TEST_F(FilterPassKillTest, AKilledResetLeavesTheOldOrTheRestoredPair)
{
    // the shortened list and its companion file, and the backup of both
    const TipListSides::Sides s = TipListSides::Of(list);
    const std::string shortList = base.substr(0, 5 * sizeof(TippSatz));
    const std::string shortIni = "[VERWENDET]\r\nFILTER=" + usedText(true) + "\r\n";
    const std::string fullIni = "[VERWENDET]\r\nFILTER=" + usedText(false) + "\r\n";
    auto prepare = [&] {
        WriteFile(list, shortList);
        WriteFile(ini, shortIni);
        WriteFile(s.bak, base);
        WriteFile(s.in0, fullIni);
    };
    auto check = [&](int us) {
        SCOPED_TRACE(std::to_string(us) + " us");
        std::string why;
        ASSERT_TRUE(tiplist::BackupPair::FinishPutBack(list, ini, &why)) << why;
        EXPECT_FALSE(fs::exists(s.jrn));
        const std::string l = ReadFile(list), i = ReadFile(ini);
        if (l.size() == shortList.size()) {
            EXPECT_EQ(l, shortList);
            EXPECT_EQ(i, shortIni);
        } else {
            EXPECT_TRUE(l == base);
            EXPECT_EQ(i, fullIni);   // a backup left beside them does no harm
        }
        prepare();
    };
    prepare();
    EXPECT_EQ(killByTheClock([] { tiplist::entries::RestoreTipList(0); }, check), 2);
}

} // namespace

} // namespace test_FilterPassKill_cases
