// "Renner und Penner" offscreen over a draw file it cannot read: one box
// naming the file and the reason in words.
#include "RealDraws.h"
#include "TestEnv.h"
#include "WindowControls.h"

#include "analysis/TopFlop.h"
#include "core/Globals.h"
#include "core/Lotterie.h"
#include "platform/Modal.h"
#include "platform/TextFile.h"
#include "platform/ui/ControlIndex.h"

#include <QPushButton>

#include <cstring>
#include <sys/stat.h>
#include <filesystem>
#include <functional>

namespace test_TopFlop_cases {
namespace fs = std::filesystem;
using platform::modal::TestResponder;
using namespace testenv;

namespace {

// Each test gets the Eurojackpot globals and its own modal log; the draw file path is set here,
// but spoiling the file is left to the test.
class TopFlopWindow : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        fs::create_directories(home() + "/INI");
        gHauptIni = home() + "/INI/TIRVO2022.ini";
        lotterie::Waehle(lotterie::Lotterie::Eurojackpot);
        gZiehungKurzLaenge = 4;
        PrepareRealDrawFiles(home());
        gZiehungsDatei = home() + "/DAT/QX5_50_2_12.dat";
        ::setenv("TIRVO_TEST_LOG", tmp("modal.log").c_str(), 1);
    }
    // The variable belongs to the process, so it would outlast this test if it were not unset.
    void TearDown() override
    {
        ::unsetenv("TIRVO_TEST_LOG");
        ProgramFolderTest::TearDown();
    }
};

TEST_F(TopFlopWindow, WithoutDrawsTheBoxSaysWhy)
{
    const std::string file = gZiehungsDatei;
    const struct {
        const char* what;
        // Returns void because ASSERT_EQ needs that; a failed mkfifo leaves only the lambda, and
        // the round still goes on to the click.
        std::function<void()> spoil;
        std::string reason;
    } cases[] = {
        {"missing", [&] { fs::remove(file); }, "Datei nicht gefunden ("},
        {"empty", [&] { fs::resize_file(file, 0); }, "Die Datei enthält keine Ziehungen."},
        {"a folder at its name", [&] { fs::remove(file); fs::create_directory(file); },
         "Das ist keine gewöhnliche Datei, sondern ein Ordner."},
        {"a pipe at its name", [&] { fs::remove(file); ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0); },
         "Das ist keine gewöhnliche Datei, sondern eine Pipe."},
    };
    // Read before the first case spoils the file, as every round is restored from this copy.
    const std::string kept = ReadFile(file);
    for (const auto& c : cases) {
        // The round before may have left a folder or a pipe here; opening a pipe for writing would
        // block without a reader.
        fs::remove_all(file);
        WriteFile(file, kept);
        fs::remove(tmp("modal.log"));
        analysis::TopFlop w;
        w.EnsureLoaded();
        // Spoiled only after loading, so it is the click that meets the bad file.
        c.spoil();
        // Queued before the click, which runs its handlers before it returns.
        TestResponder::Push("msgbox OK");
        ctl::At<QPushButton>(w, "cmdButton", analysis::TopFlopButton::Analyse)->click();
        EXPECT_EQ(TestResponder::Pending(), 0u) << c.what;
        const std::string log = ReadFile(tmp("modal.log"));
        // The log holds the box's line break as a backslash and an n, hence the doubled backslash.
        const std::string box = "Die Ziehungsdatei " + file + " kann nicht gelesen werden.\\n" + c.reason;
        EXPECT_NE(log.find(box), std::string::npos) << c.what << "\n" << log;
        EXPECT_EQ(Occurrences(log, "msgbox"), 1u) << c.what << "\n" << log;
    }
}

} // namespace
} // namespace test_TopFlop_cases
