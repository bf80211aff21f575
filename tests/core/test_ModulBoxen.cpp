// Modules return their results and the windows show the boxes: no source
// without a window (no Qt header and no platform/ui header, itself or through
// the project headers it includes) shows a message box. One found here goes
// into the window that calls the module.
#include "SourceLines.h"
#include "TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace test_ModulBoxen_cases {
namespace {

namespace fs = std::filesystem;

// The box's own implementation shows it, and is no module that talks to
// the user.
bool IstBoxSelbst(const std::string& rel)
{
    return rel == "src/core/modSevMsgbox.cpp" || rel == "src/core/FileErrorBox.cpp"
           || rel.rfind("src/platform/", 0) == 0;
}

const std::regex& BoxAufruf()
{
    static const std::regex r(
        R"((^|[^\w:.>])(\w+::)*(ShowMsgBox|ShowComponentMsgBox|MsgBox)\s*\(|FileErrorBox::Show\s*\(|modal::ShowMessage\s*\()");
    return r;
}

class Quellen {
public:
    explicit Quellen(fs::path wurzel) : wurzel_(std::move(wurzel)) {}

    // Whether the file, or a project header it includes, reaches Qt.
    bool MitFenster(const fs::path& datei)
    {
        const std::string key = datei.lexically_normal().generic_string();
        if (auto it = qt_.find(key); it != qt_.end())
            return it->second;
        qt_[key] = false;   // an include circle ends here
        bool qt = false;
        std::ifstream in(datei);
        static const std::regex include(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
        std::string zeile;
        std::smatch m;
        while (!qt && std::getline(in, zeile)) {
            if (!std::regex_search(zeile, m, include))
                continue;
            const std::string name = m[2];
            if (name.rfind("Q", 0) == 0 || name.rfind("platform/ui/", 0) == 0)
                qt = true;
            else if (m[1] == "\"" && fs::exists(wurzel_ / "src" / name))
                qt = MitFenster(wurzel_ / "src" / name);
        }
        return qt_[key] = qt;
    }

private:
    fs::path wurzel_;
    std::map<std::string, bool> qt_;
};

TEST(ModulBoxen, NoModuleShowsABox)
{
    const fs::path wurzel = fs::path(TIRVO_FIXTURES_DIR).parent_path().parent_path();
    ASSERT_TRUE(fs::is_directory(wurzel / "src")) << wurzel;
    Quellen quellen(wurzel);
    std::vector<std::string> boxen;
    size_t module = 0;
    for (const auto& e : fs::recursive_directory_iterator(wurzel / "src")) {
        if (!e.is_regular_file() || e.path().extension() != ".cpp")
            continue;
        const std::string rel = fs::relative(e.path(), wurzel).generic_string();
        if (IstBoxSelbst(rel) || quellen.MitFenster(e.path()))
            continue;
        ++module;
        std::ifstream in(e.path());
        std::string zeile;
        for (int nr = 1; std::getline(in, zeile); ++nr)
            if (std::regex_search(testenv::WithoutLineComment(zeile), BoxAufruf()))
                boxen.push_back(rel + ":" + std::to_string(nr) + ": " + zeile);
    }
    EXPECT_GT(module, 100u) << "the modules were not found";
    std::ostringstream alle;
    for (const auto& b : boxen)
        alle << b << "\n";
    EXPECT_TRUE(boxen.empty()) << "a module shows a box:\n" << alle.str();
}

// The check finds a box in each form it is shown in, and not the names alone.
TEST(ModulBoxen, TheCheckFindsEachBox)
{
    const std::vector<std::pair<std::string, bool>> faelle = {
        {"modSevMsgbox::ShowMsgBox(\"Fehler\", modSevMsgbox::vbCritical, titel);", true},
        {"    ShowMsgBox(text, vbInformation, \"Info\");", true},
        {"int a = MsgBox(frage, vbYesNo, titel);", true},
        {"modSevMsgbox::ShowComponentMsgBox(text, 0, titel, name);", true},
        {"FileErrorBox::Show(\"Speichern\", path, err);", true},
        {"platform::modal::ShowMessage(req);", true},
        // a namespace alias hides no box
        {"mb::ShowMsgBox(frage, mb::vbYesNo, titel);", true},
        {"return r;   // the window calls ShowMsgBox(r.error)", false},
        {"const std::string t = FileErrorBox::Describe(path, err, why);", false},
        {"w->ShowMsgBox(text);", false},
    };
    for (const auto& [code, box] : faelle)
        EXPECT_EQ(std::regex_search(testenv::WithoutLineComment(code), BoxAufruf()), box) << code;
}

} // namespace
} // namespace test_ModulBoxen_cases
