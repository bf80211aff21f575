// A macro's pass over F01 and F07 through the open list's document, killed
// in a child process at each of its steps, on the disk and in its progress,
// and a stop in F07 killed at each step of putting the rows back: the next
// opening finds the list and its companion as before the click or as after
// both filters, never a part, and a stop always ends as before.
#include "FilterFixture.h"
#include "KillAtFileStep.h"

#include "core/Basefile.h"
#include "core/DoEvents.h"
#include "core/MadeFiles.h"
#include "core/TipListJournal.h"
#include "core/TipListSides.h"
#include "filters/modGetFilterFile.h"
#include "platform/WorkFile.h"
#include "tiplist/Document.h"

#include <csignal>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace testenv;
namespace test_MakroPassKill_cases {

namespace {

constexpr int64_t kRows = 100000;

// Steps counted over the run's yields and its files on the disk; the child
// kills itself at gKillAt, and the run is stopped at yield gStopAt.
int gKillAt = 0, gSteps = 0, gStopAt = 0, gYields = 0;
bool gStop = false;
void killStep()
{
    if (++gSteps == gKillAt)
        ::raise(SIGKILL);
}
void diskStep(const std::string& path, bool complete)
{
    if (!MadeFiles::WritingNote())
        testenv::NoteAroundKill(path, complete, ++gSteps == gKillAt);
}

class MakroPassKillTest : public FilterFolderTest {
protected:
    void SetUp() override
    {
        FilterFolderTest::SetUp();
        MadeFiles::Watch(tmp("gemacht.ini"));
        ASSERT_TRUE(Basefile::Generate(list));
        fs::resize_file(list, kRows * sizeof(TippSatz));
        const std::string bytes = ReadFile(list);
        const auto* first = reinterpret_cast<const TippSatz*>(bytes.data());
        WriteFilterDat(std::vector<TippSatz>(first, first + kRows));
        // F01 keeps two or three numbers above 25, F07 sums of 100 to 140
        std::string f7;
        for (int v = 100; v <= 140; ++v)
            f7 += (f7.empty() ? "" : ",") + std::to_string(v);
        WriteFile(gMakroDatei, "[FLAG]\r\nF001=-1,-1,2,3,-1,-1\r\nF007=" + f7 + "\r\nUSEFILTER=100000100000000\r\n");
        WriteFile(ini, "[VERWENDET]\r\nFILTER=0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0\r\n"
                       "[MAKRO]\r\nNAME=Makro/ALT.mak\r\n");
        vorher = ReadFile(list);
        vorherIni = ReadFile(ini);
        ASSERT_TRUE(pass().ok);
        nachher = ReadFile(list);
        nachherIni = ReadFile(ini);
        ASSERT_FALSE(nachher == vorher);
        ASSERT_NE(nachherIni.find("NAME=Makro/MAIN.mak"), std::string::npos) << nachherIni;
        WriteFile(list, vorher);
        WriteFile(ini, vorherIni);
    }
    void TearDown() override
    {
        MadeFiles::Watch("");
        FilterFolderTest::TearDown();
    }

    // The main window's macro run: both filters in one pass in place, a stop
    // ending it at the step that takes it.
    // `beside`: a stop's putting back goes on beside the window, its end
    // told to `ende` when the document finishes it.
    tiplist::Document::Result pass(bool beside = false, std::function<void(const tiplist::Document::Result&)> ende = {})
    {
        tiplist::Document& doc = tiplist::Document::Instance();
        const StopAtSteps stop([] { return gStop; });
        tiplist::Document::Pass p{[&](const std::string& l, std::string*) {
                                      try {
                                          return modGetFilterFile::ApplyMakro(l, {1, 7}, gMakroDatei, "Makro/MAIN.mak",
                                                                              doc.Filter().verwendet, {}, {}, nullptr);
                                      } catch (const StoppedAtStep&) {
                                          return false;
                                      }
                                  },
                                  true, tiplist::Document::Counts::Counted, true};
        if (beside) {
            p.putBackBeside = [] { return gStop; };
            p.endBeside = std::move(ende);
        }
        return doc.Replace(p);
    }

    // The pass in a child killed at step `killAt` (yields and files counted
    // from the click, or from the stop at yield `stopAt`); true when killed.
    bool killed(int killAt, int stopAt, bool beside = false)
    {
        const pid_t pid = ::fork();
        if (pid == 0) {
            gKillAt = killAt;
            gStopAt = stopAt;
            // a stopped run counts its steps from the stop on
            gSteps = stopAt ? -1'000'000 : 0;
            SetDoEventsHook([] {
                if (++gYields == gStopAt) {
                    gStop = true;
                    gSteps = 0;
                    return;
                }
                killStep();
            });
            platform::SetMadeFileHook(&diskStep);
            if (pass(beside).pending)
                tiplist::Document::Instance().FinishPending();
            std::_Exit(0);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    }

    // The next start's clean-up and the opening's completion; true when the
    // list and companion are as after the pass, false as before.
    bool nextOpening(const std::string& moment)
    {
        SCOPED_TRACE(moment);
        MadeFiles::Sweep();
        std::string why;
        EXPECT_TRUE(testenv::OpeningFinishes(list, &why)) << why;
        EXPECT_FALSE(fs::exists(TipListSides::Of(list).jrn));
        // a side file whose journal went before it: the program's end removes it
        fs::remove(TipListSides::Of(list).zur);
        const std::string rows = ReadFile(list), companion = ReadFile(ini);
        const bool neu = rows == nachher && companion == nachherIni;
        EXPECT_TRUE(neu || (rows == vorher && companion == vorherIni)) << "a part of the pass:\n" << companion;
        WriteFile(list, vorher);
        WriteFile(ini, vorherIni);
        return neu;
    }

    std::string vorher, vorherIni, nachher, nachherIni;
};

TEST_F(MakroPassKillTest, AKillAnywhereInThePassEndsBeforeTheClickOrAfterBothFilters)
{
    int neu = 0, alt = 0;
    for (int step = 1;; ++step) {
        const bool k = killed(step, 0);
        (nextOpening("step " + std::to_string(step)) ? neu : alt) += k;
        if (!k)
            break;
    }
    EXPECT_GE(alt, 1) << "killed before the journal";
    EXPECT_GE(neu, 20) << "killed in F01, between the filters, in F07 and at the end";
}

// Killed once the companion names the run, with the journal lost (the list
// copied elsewhere): the filters of the macro read as not done, as the box
// at the opening says.
TEST_F(MakroPassKillTest, ARunLeftWithoutItsJournalShowsItsFiltersNotDone)
{
    int step = 1;
    for (; step < 50; ++step) {
        ASSERT_TRUE(killed(step, 0));
        if (TipListJournal::OffenerLauf(ini))
            break;
    }
    ASSERT_LT(step, 50) << "the companion never named the run";
    ASSERT_TRUE(TipListJournal::Remove(list));
    tiplist::Document& doc = tiplist::Document::Instance();
    doc.ReadUsedFilters();
    EXPECT_EQ(doc.Filter().verwendet[1], 0);
    EXPECT_EQ(doc.Filter().verwendet[7], 0);
    EXPECT_NE(ReadFile(ini).find("NAME=Makro/MAIN.mak"), std::string::npos);
}

TEST_F(MakroPassKillTest, AStopKilledWhileTheRowsGoBackEndsBeforeTheClick)
{
    // F01 yields 11 times: a stop at yield 14 lands at F07's third step,
    // when F01 has read every block; one at yield 3 while F01 has read only
    // the first of the seven, which alone are set aside and put back. Until
    // the journal of the putting back is in place the pass's own holds (the
    // whole pass); from then on every kill ends as before the click.
    const struct {
        int stopAt;
        int atLeast;   // kills under that journal: itself, each block put back, the companion
        bool partly;   // it names blocks never read ('0'), the last among them
        bool beside;   // the rows go back beside the window, the end told afterwards
    } cases[] = {{14, 6, false, false}, {3, 4, true, false},
                 // beside the window it takes no step: the journal, the rows, the companion
                 {14, 3, false, true}, {3, 3, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE("stopped at yield " + std::to_string(c.stopAt) + (c.beside ? ", beside" : ""));
        int zurueck = 0;
        for (int step = 1;; ++step) {
            const bool k = killed(step, c.stopAt, c.beside);
            const std::string journal =
                fs::exists(TipListSides::Of(list).jrn) ? ReadFile(TipListSides::Of(list).jrn) : "";
            const bool back = journal.starts_with("ZURUECK");
            const bool neu = nextOpening("step " + std::to_string(step) + " after the stop");
            if (back) {
                EXPECT_FALSE(neu) << step;
                const size_t at = journal.find("\r\nBLOECKE=");
                ASSERT_NE(at, std::string::npos) << journal;
                const std::string blocks = journal.substr(at + 10, journal.find("\r\n", at + 2) - at - 10);
                EXPECT_EQ(blocks.size(), 7u) << blocks;
                EXPECT_EQ(blocks.find('0') != std::string::npos, c.partly) << blocks;
                EXPECT_EQ(blocks.back(), c.partly ? '0' : '1') << blocks;
            }
            zurueck += back;
            if (!k)
                break;
        }
        EXPECT_GE(zurueck, c.atLeast);
        // and stopped without a kill: as before, nothing left beside the list
        EXPECT_FALSE(killed(0, c.stopAt, c.beside));
        EXPECT_TRUE(ReadFile(list) == vorher);
        EXPECT_EQ(ReadFile(ini), vorherIni);
        EXPECT_FALSE(fs::exists(TipListSides::Of(list).jrn));
        EXPECT_FALSE(fs::exists(TipListSides::Of(list).zur));
    }
}

// A stop whose rows go back beside the window: the change returns at once,
// the list locked to it; its end (the notice, the result) comes only when
// the document finishes it, with list, companion and RESET as before.
TEST_F(MakroPassKillTest, AStopsPuttingBackBesideTheWindowEndsWhenFinished)
{
    tiplist::Document& doc = tiplist::Document::Instance();
    const bool resetBefore = doc.ResetOffered();
    const std::vector<std::string> laterBefore = doc.LaterChanges();
    int rowsKept = 0;
    const int id = doc.Observe([&](const tiplist::Document::Notice& n) {
        rowsKept += n.change == tiplist::Document::Change::RowsKept;
    });
    gYields = 0;
    SetDoEventsHook([] { gStop = gStop || ++gYields == 14; });
    std::vector<tiplist::Document::Result> ends;
    const tiplist::Document::Result r = pass(true, [&](const tiplist::Document::Result& e) { ends.push_back(e); });
    SetDoEventsHook({});
    gStop = false;
    gYields = 0;
    EXPECT_TRUE(r.pending);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(doc.Pending());
    EXPECT_TRUE(ends.empty());
    EXPECT_EQ(rowsKept, 0);
    doc.FinishPending();
    doc.StopObserving(id);
    EXPECT_FALSE(doc.Pending());
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_TRUE(ends[0].rolledBack);
    EXPECT_FALSE(ends[0].partlyChanged);
    EXPECT_EQ(rowsKept, 1);
    EXPECT_TRUE(ReadFile(list) == vorher);
    EXPECT_EQ(ReadFile(ini), vorherIni);
    EXPECT_FALSE(fs::exists(TipListSides::Of(list).jrn));
    EXPECT_FALSE(fs::exists(TipListSides::Of(list).zur));
    EXPECT_EQ(doc.ResetOffered(), resetBefore);
    EXPECT_EQ(doc.LaterChanges(), laterBefore);
}

} // namespace

} // namespace test_MakroPassKill_cases
