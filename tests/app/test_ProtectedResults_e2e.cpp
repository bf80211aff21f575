// The program's own results, made write-protected by the user after a first
// run, through the real executable: the tip-list comparison, the winnings'
// report, the number finder's optimiser, the preset tip's analysis and the
// gap analysis run again, and each result stays byte for byte with its mode,
// named in one box; the guarantee's chosen system file, write-protected or a
// link to a file elsewhere, is kept as it was or named in one box.
#include "WriterRuns.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>

namespace test_ProtectedResults_e2e_cases {
namespace {

namespace fs = std::filesystem;
using namespace testenv;

class ProtectedResultsE2E : public WriterRunsE2E {
protected:
    static size_t boxesNaming(const std::string& log, const std::string& name)
    {
        size_t n = 0;
        for (const std::string& line : platform::SplitLines(log))
            n += line.rfind("msgbox\t", 0) == 0 && line.find(name) != std::string::npos;
        return n;
    }
};

TEST_F(ProtectedResultsE2E, TheProgramsOwnResultsWriteProtectedAreKeptAndNamedOnce)
{
    struct Case {
        WriterRun run;
        // a result of the first run, by its path below the program folder
        std::function<bool(const std::string& rel)> result;
        size_t results;   // how many the first run makes at the least
        size_t boxes;     // how many of them the second run names (0: each; a run may end at the first)
        bool endsAtRefusal = false;   // the run's own boxes do not come then
    };
    WriterRun report = {"GewinneReport", actions::Act::Gewinne, {list()}, {"msgbox Yes"},
                        {"key frmMain Escape", "click mnuGewinne(2)", "click cmdButton(3)", "click cmdButton(2)",
                         "click cmdButton(0)"}};
    const std::string tipsRel = fs::relative(tips(), home()).string();
    const std::vector<Case> cases = {
        {runNamed("TipplistenVergleichen"), [&](const std::string& r) { return r == tipsRel + "/Tippvergleich.txt"; }, 1, 1},
        {report, [](const std::string& r) { return r.rfind("REPORT/", 0) == 0 && r.ends_with("report1.htm"); }, 1, 1},
        {runNamed("Zahlenfinder"),
         [](const std::string& r) {
             return r == "ZAHLENFINDER/5aus5Kombi.txt" || r.rfind("ZAHLENFINDER/ZF_", 0) == 0;
         },
         2, 1},
        {runNamed("VorgabeTipp"), [](const std::string& r) { return r.rfind("Textdateien/QX_", 0) == 0; }, 1, 1, true},
        {runNamed("ZF05"), [](const std::string& r) { return r.rfind("Tendenz/", 0) == 0; }, 4, 0},
    };
    const std::vector<std::string> shell = {"TIRVO_SHELL_LOG=" + tmp("shell.txt")};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.run.was);
        fs::remove_all(home());
        prepareFolder();
        const RunResult first = runLogged(c.run, shell);
        ASSERT_EQ(first.result.exitCode, 0) << first.result.log;
        std::map<std::string, std::string> kept;   // path -> bytes
        for (const std::string& rel : first.written)
            if (c.result(rel) && fs::is_regular_file(home() + "/" + rel))
                kept.emplace(home() + "/" + rel, "");
        ASSERT_GE(kept.size(), c.results) << "the first run's results";
        std::string names;
        for (const auto& [path, bytes] : kept)
            names += " " + fs::path(path).filename().string();
        SCOPED_TRACE(names);
        const size_t boxes = c.boxes > 0 ? c.boxes : kept.size();
        for (auto& [path, bytes] : kept) {
            bytes = ReadFile(path);
            fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        }
        // each refusal is one box the run goes on after
        WriterRun again = c.run;
        if (c.endsAtRefusal)
            again.answers.clear();
        for (size_t i = 0; i < boxes; ++i)
            again.answers.push_back("msgbox OK");
        const RunResult second = runLogged(again, shell);
        EXPECT_EQ(second.result.exitCode, 0) << second.result.log;
        size_t named = 0;
        for (const auto& [path, bytes] : kept) {
            SCOPED_TRACE(path);
            EXPECT_EQ(ReadFile(path), bytes) << "byte for byte";
            EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
                      fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
            EXPECT_FALSE(fs::exists(path + ".~wrk"));
            const size_t n = boxesNaming(second.result.log, fs::path(path).filename().string());
            EXPECT_LE(n, 1u) << second.result.log;
            named += n;
        }
        EXPECT_EQ(named, boxes) << second.result.log;
        for (const std::string& line : platform::SplitLines(second.result.log))
            if (line.rfind("msgbox\t", 0) == 0 && line.find("schreibgesch") == std::string::npos) {
                EXPECT_EQ(line.find("Permission denied"), std::string::npos) << line;
            }
    }
}

// The guarantee normalises the system file the user chose: a write-protected
// one stays as it is and is named in one box, the computation goes on; a
// link stays a link and its target takes the normal form.
TEST_F(ProtectedResultsE2E, TheGuaranteesSystemFileKeepsItsProtectionAndItsLink)
{
    const WriterRun run = runNamed("Garantieberechnung");
    // protected
    prepareFolder();
    const std::string system = eigene() + "/Systeme/Voll6.txt";
    const std::string before = ReadFile(system);
    fs::permissions(system, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    WriterRun again = run;
    again.answers.push_back("msgbox OK");
    const RunResult r = runLogged(again);
    EXPECT_EQ(r.result.exitCode, 0) << r.result.log;
    EXPECT_EQ(boxesNaming(r.result.log, "Voll6.txt"), 1u) << r.result.log;
    EXPECT_NE(r.result.log.find("schreibgeschützt"), std::string::npos) << r.result.log;
    EXPECT_EQ(ReadFile(system), before);
    EXPECT_TRUE(fs::exists(eigene() + "/Systeme/Voll6.ini")) << "computed all the same";

    // a link to a file elsewhere
    fs::remove_all(home());
    prepareFolder();
    const std::string elsewhere = tmp("Anderswo/Voll6.txt");
    fs::create_directories(fs::path(elsewhere).parent_path());
    fs::rename(system, elsewhere);
    fs::create_symlink(elsewhere, system);
    const RunResult l = runLogged(run);
    EXPECT_EQ(l.result.exitCode, 0) << l.result.log;
    EXPECT_TRUE(fs::is_symlink(system)) << "a link stays a link";
    EXPECT_EQ(fs::read_symlink(system), elsewhere);
    EXPECT_EQ(ReadFile(elsewhere).substr(0, 16), " 1, 2, 3, 4, 5\r\n") << ReadFile(elsewhere);
}

} // namespace
} // namespace test_ProtectedResults_e2e_cases
