// A user's file at a name the program writes is never taken for the
// program's: a first pass of the writing steps collects every name the
// program made or replaced in the program folder and the tip folder; then,
// for each of those names, the same folder with a file of the user's at
// that name and the step that wrote it: the file stays byte for byte (or
// the step stops at the question about it, which the user has not
// answered).
#include "WriterRuns.h"

#include <gtest/gtest.h>

namespace test_PlantedFiles_e2e_cases {
namespace {

namespace fs = std::filesystem;
using namespace testenv;

class PlantedFilesE2E : public WriterRunsE2E {};

// The rule for the names a user may hold: what the program wrote in the
// first pass that was not there before it, except what the user typed
// (saves and new names), the program's own folders of data, settings,
// shipped libraries and help (DAT/, INI/, DLL/, Hilfe/), its logs, its
// folder lock and its work files (".~wrk", an ending only it gives).
bool UserMayHold(const std::string& rel)
{
    auto endsWith = [&](std::string_view e) {
        return rel.size() >= e.size() && rel.compare(rel.size() - e.size(), e.size(), e) == 0;
    };
    for (const char* eigen : {"DAT/", "INI/", "DLL/", "Hilfe/"})
        if (rel.rfind(eigen, 0) == 0)
            return false;
    return !endsWith(".~wrk") && !endsWith(".LOG") && rel != "TIRVO2022.lock";
}

TEST_F(PlantedFilesE2E, AUserFileAtEveryNameTheStepsWriteIsKept)
{
    prepareFolder();
    const std::set<std::string> before = filesNow();
    const std::vector<WriterRun> alle = runs();
    std::map<std::string, size_t> planted;   // name -> the run that wrote it first
    for (size_t i = 0; i < alle.size(); ++i) {
        const RunResult r = runLogged(alle[i]);
        ASSERT_EQ(r.result.exitCode, 0) << alle[i].was << "\n" << r.result.log;
        for (const std::string& rel : r.written)
            if (!before.count(rel) && UserMayHold(rel) && !typedByTheUser(alle[i], rel, home(), tips()))
                planted.emplace(rel, i);
    }
    ASSERT_FALSE(planted.empty()) << "the file log named nothing";

    // each name alone: the same folder with the user's file there, then the
    // step that wrote it
    auto userBytes = [](const std::string& rel) { return "Eigene Datei\r\n" + rel + std::string("\0\x01\xfe", 3); };
    std::string lost, names;
    for (const auto& [rel, i] : planted) {
        const WriterRun& run = alle[i];
        names += "\n  " + rel + " (" + run.was + ")";
        fs::remove_all(home());
        prepareFolder();
        const std::string path = home() + "/" + rel;
        WriteFile(path, userBytes(rel));
        const RunResult r = runLogged(run);
        // 3: a modal the run's answers do not fit (none left, or one meant for a
        // later box); right only when that modal asks about this very file
        const std::string name = fs::path(rel).filename().string();
        const bool stopped = r.result.log.find("unanswered") != std::string::npos ||
                             r.result.log.find("mismatch") != std::string::npos;
        const bool asked = r.result.exitCode == 3 && stopped && r.result.log.find(name) != std::string::npos;
        if (r.result.exitCode != 0 && !asked)
            lost += "\n  " + rel + " (" + run.was + "): the run ended with " + std::to_string(r.result.exitCode) +
                    ":\n" + r.result.log;
        else if (!fs::exists(path))
            lost += "\n  " + rel + " (" + run.was + "): removed";
        else if (ReadFile(path) != userBytes(rel))
            lost += "\n  " + rel + " (" + run.was + "): replaced";
        else if (asked)
            names += ": asked";
    }
    EXPECT_TRUE(lost.empty()) << "a user's file at a name the program writes, not kept:" << lost << "\nplanted:"
                              << names;
}

} // namespace
} // namespace test_PlantedFiles_e2e_cases
