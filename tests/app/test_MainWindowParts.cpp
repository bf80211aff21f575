// The main window's parts stand below it: they reach the window through the
// narrow hosts they declare (DrawsPanel::Host, MenuController::Host) and the
// action rows' handlers, never through its header. Only the window's own
// files and the start, which makes the window, include frmMain.h.
#include "TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

namespace test_MainWindowParts_cases {
namespace {

namespace fs = std::filesystem;

TEST(MainWindowParts, OnlyTheWindowAndTheStartIncludeItsHeader)
{
    const fs::path wurzel = fs::path(TIRVO_FIXTURES_DIR).parent_path().parent_path();
    ASSERT_TRUE(fs::is_regular_file(wurzel / "src" / "app" / "frmMain.h")) << wurzel;
    const std::regex kopf("^\\s*#\\s*include\\s*[\"<](app/)?frmMain\\.h[\">]");
    const std::regex erlaubt("frmMain(_\\w+)?\\.(cpp|h)|modMain(_\\w+)?\\.cpp");
    std::ostringstream funde;
    size_t dateien = 0;
    for (const auto& e : fs::recursive_directory_iterator(wurzel / "src")) {
        if (!e.is_regular_file())
            continue;
        ++dateien;
        if (std::regex_match(e.path().filename().string(), erlaubt))
            continue;
        std::ifstream in(e.path());
        std::string zeile;
        for (int nr = 1; std::getline(in, zeile); ++nr)
            if (std::regex_search(zeile, kopf))
                funde << fs::relative(e.path(), wurzel).generic_string() << ":" << nr << ": " << zeile << "\n";
    }
    EXPECT_GT(dateien, 100u);
    EXPECT_EQ(funde.str(), "");
}

} // namespace
} // namespace test_MainWindowParts_cases
