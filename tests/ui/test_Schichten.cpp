// The bottom layer stands on its own: nothing in src/platform (the Qt
// controls in ui/ included) includes a folder above it, so no control can
// read the program's shared state (a stop that is not its run's among it).
#include "TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace test_Schichten_cases {
namespace {

namespace fs = std::filesystem;

TEST(Schichten, ThePlatformLayerIncludesNoFolderAboveIt)
{
    const fs::path wurzel = fs::path(TIRVO_FIXTURES_DIR).parent_path().parent_path();
    ASSERT_TRUE(fs::is_directory(wurzel / "src" / "platform")) << wurzel;
    std::vector<std::string> ordner;
    for (const auto& e : fs::directory_iterator(wurzel / "src"))
        if (e.is_directory() && e.path().filename() != "platform")
            ordner.push_back(e.path().filename().string());
    ASSERT_GT(ordner.size(), 5u) << "the folders above were not found";
    std::string alle;
    for (const std::string& o : ordner)
        alle += (alle.empty() ? "" : "|") + o;
    const std::regex oben("^\\s*#\\s*include\\s*\"(" + alle + ")/");
    std::ostringstream funde;
    size_t dateien = 0;
    for (const auto& e : fs::recursive_directory_iterator(wurzel / "src" / "platform")) {
        if (!e.is_regular_file())
            continue;
        ++dateien;
        std::ifstream in(e.path());
        std::string zeile;
        for (int nr = 1; std::getline(in, zeile); ++nr)
            if (std::regex_search(zeile, oben))
                funde << fs::relative(e.path(), wurzel).generic_string() << ":" << nr << ": " << zeile << "\n";
    }
    EXPECT_GT(dateien, 50u);
    EXPECT_EQ(funde.str(), "");
}

} // namespace
} // namespace test_Schichten_cases
