// Modules return their results and the windows show the boxes: no source
// without a window (no Qt header and no platform/ui header, itself or through
// the project headers it includes) shows a message box, nor calls a folder's
// window-side entry whose body shows one. One found here goes into the
// window that calls the module, or is handed in by it as a callback.
#include "SourceLines.h"
#include "TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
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

// The entries of an Entries.cpp whose body shows a box: the functions
// defined there that show one, and the entry pointers set to such a function.
std::set<std::string> BoxEintraege(const std::string& text)
{
    static const std::regex namensraum(R"(^\s*namespace\b[^;]*\{)");
    static const std::regex kopf(R"((\w+)\s*\()");
    static const std::regex zeiger(R"((\w+)\s*=\s*&\s*(?:\w+::)*(\w+)\s*$)");
    std::map<std::string, bool> zeigtBox;   // function -> its body shows a box
    std::map<std::string, std::string> zeigerAuf;
    std::istringstream in(text);
    std::string zeile, aussen, name;
    int tiefe = 0;
    bool box = false;
    std::smatch m;
    while (std::getline(in, zeile)) {
        zeile = testenv::WithoutLineComment(zeile);
        if (tiefe == 0 && std::regex_search(zeile, namensraum))
            continue;
        const bool zeileBox = std::regex_search(zeile, BoxAufruf());
        if (tiefe > 0)
            box = box || zeileBox;
        for (const char c : zeile) {
            if (tiefe > 0) {
                tiefe += c == '{' ? 1 : c == '}' ? -1 : 0;
                if (tiefe == 0) {
                    if (!name.empty())
                        zeigtBox[name] = zeigtBox[name] || box;
                    aussen.clear();
                }
            } else if (c == '{') {
                tiefe = 1;
                box = zeileBox;
                name = std::regex_search(aussen, m, kopf) ? m[1].str() : std::string();
            } else if (c == ';' || c == '}') {
                if (std::regex_search(aussen, m, zeiger))
                    zeigerAuf[m[1]] = m[2];
                aussen.clear();
            } else {
                aussen += c;
            }
        }
        if (tiefe == 0)
            aussen += ' ';
    }
    std::set<std::string> eintraege;
    for (const auto& [f, zeigt] : zeigtBox)
        if (zeigt)
            eintraege.insert(f);
    for (const auto& [eintrag, f] : zeigerAuf)
        if (eintraege.count(f))
            eintraege.insert(eintrag);
    return eintraege;
}

// The entry a line calls, or "".
std::string EintragsAufruf(const std::string& zeile)
{
    static const std::regex aufruf(R"(\bentries::(\w+)\s*\()");
    std::smatch m;
    const std::string code = testenv::WithoutLineComment(zeile);
    return std::regex_search(code, m, aufruf) ? m[1].str() : std::string();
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
    std::set<std::string> boxEintraege;
    testenv::ForEachSource(wurzel / "src", [&](const std::string& rel, const std::string& text) {
        if (fs::path(rel).filename() == "Entries.cpp")
            for (const std::string& e : BoxEintraege(text))
                boxEintraege.insert(e);
    });
    EXPECT_TRUE(boxEintraege.count("BackupTipList")) << "the entries were not found";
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
            if (std::regex_search(testenv::WithoutLineComment(zeile), BoxAufruf()) ||
                boxEintraege.count(EintragsAufruf(zeile)))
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

// An entry counts as a box when its own body shows one or it points to a
// function that does; a module's call of it is found, handing it on is not.
TEST(ModulBoxen, TheCheckFindsEachEntryThatShowsABox)
{
    const std::string entries = R"(namespace tiplist::entries {
namespace {
bool backupTipList()
{
    std::string failure;
    if (!modFunc::BackupTipList(&failure)) {
        modSevMsgbox::ShowMsgBox(failure, modSevMsgbox::vbCritical, titel);
        return false;
    }
    return true;
}
bool stumm() { return modFunc::Exists(); }   // ShowMsgBox(nur im Kommentar)
} // namespace
Check BackupTipList = &backupTipList;
Check TipListBackupExists = &stumm;
Check Anderswo = &modFunc::Anderswo;
bool MayWrite(const Target& t, const std::string& title)
{
    if (t.refused)
        FileErrorBox::Show(title, t.path, t.err);
    return !t.refused;
}
std::string Name(const Target& t) { return t.path; }
} // namespace tiplist::entries
)";
    EXPECT_EQ(BoxEintraege(entries), (std::set<std::string>{"BackupTipList", "MayWrite", "backupTipList"}));
    const std::vector<std::pair<std::string, std::string>> zeilen = {
        {"    if (o.backup && !tiplist::entries::BackupTipList()) {", "BackupTipList"},
        {"        tiplist::entries::CheckWahlzahlen(o.targetPath);", "CheckWahlzahlen"},
        {"    return entries::MayWrite(t, kind, titel);", "MayWrite"},
        {"    o.sichern = tiplist::entries::BackupTipList;", ""},
        {"    return r;   // the window calls tiplist::entries::BackupTipList()", ""},
    };
    for (const auto& [zeile, eintrag] : zeilen)
        EXPECT_EQ(EintragsAufruf(zeile), eintrag) << zeile;
}

} // namespace
} // namespace test_ModulBoxen_cases
