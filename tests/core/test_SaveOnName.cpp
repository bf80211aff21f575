// Saving onto a name: the name a user types becomes a file of its kind, a
// file there (or a list's companion) is replaced only after a question and
// never when it may not be written, and the replaced bytes end in the trash.
#include "SmallDisk.h"
#include "TestEnv.h"
#include "core/SaveOnName.h"
#include "platform/Modal.h"
#include "platform/TestLog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <sys/stat.h>
#include <vector>

namespace test_SaveOnName_cases {
namespace {

namespace fs = std::filesystem;

class SaveOnNameTest : public testenv::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        ::unsetenv("TIRVO_SHELL_LOG");
        folder = tmp("Tipps");
        fs::create_directories(folder);
        list = folder + "/F.qxt";
        ini = folder + "/F.ini";
        testenv::WriteFile(list, std::string(13 * 24, '\x07'));
        testenv::WriteFile(ini, "[DATEI ]\r\nName =F.qxt\r\n");
        ::setenv("TIRVO_TEST_LOG", tmp("modals.log").c_str(), 1);
    }
    void TearDown() override
    {
        ::unsetenv("TIRVO_TEST_LOG");
        ::chmod(list.c_str(), 0644);
        ::chmod(ini.c_str(), 0644);
        ProgramFolderTest::TearDown();
    }
    std::string trash(const std::string& name) const { return tmp("xdg-data/Trash/files/" + name); }
    std::string modals() const { return fs::exists(tmp("modals.log")) ? testenv::ReadFile(tmp("modals.log")) : ""; }
    std::string folder, list, ini;
};

mode_t ModeOf(const std::string& path)
{
    struct stat st {};
    ::stat(path.c_str(), &st);
    return st.st_mode & 07777;
}

TEST_F(SaveOnNameTest, ATypedNameBecomesAFileOfItsKind)
{
    testenv::WriteFile(folder + "/Slips.PDF", "%PDF");
    struct Case {
        const char* typed;
        SaveOnName::Kind kind;
        const char* expected;   // below the folder
    };
    const Case cases[] = {
        {"F", SaveOnName::kListe, "F.qxt"},           // beside F.qxt: that list
        {"F.QXT", SaveOnName::kListe, "F.qxt"},       // a case variant is the file there
        {"f.qxt", SaveOnName::kListe, "F.qxt"},
        {" Neu ", SaveOnName::kListe, " Neu .qxt"},    // blanks as the caller left them
        {"Neu.txt", SaveOnName::kListe, "Neu.txt.qxt"},   // a list ends in .qxt
        {"Slips", {".pdf"}, "Slips.PDF"},             // the suffix added, then the file there found
        {"Bericht", {".pdf"}, "Bericht.pdf"},
        {"Bericht.txt", {".pdf"}, "Bericht.txt"},     // a name with its own extension keeps it
        {"Makro", {".mak"}, "Makro.mak"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(SaveOnName::Named(folder, c.typed, c.kind), folder + "/" + c.expected);
    }
    EXPECT_EQ(SaveOnName::Named(folder, "   ", SaveOnName::kListe), "");
    // an absolute name keeps its folder
    EXPECT_EQ(SaveOnName::Named("/elsewhere", folder + "/f", SaveOnName::kListe), list);
}

// The question comes before anything is touched; No keeps both files as they
// were, Yes lets the save go on. The window puts it (tiplist::entries).
TEST_F(SaveOnNameTest, AFileThereIsReplacedOnlyAfterYes)
{
    const std::string listBefore = testenv::ReadFile(list), iniBefore = testenv::ReadFile(ini);
    std::vector<std::string> asked;
    auto door = [&](const std::string& typed, bool yes) {
        const SaveOnName::Target t = SaveOnName::Decide(SaveOnName::Named(folder, typed, SaveOnName::kListe),
                                                        SaveOnName::kListe);
        return SaveOnName::Enter(t, SaveOnName::kListe, [&asked, yes](const std::string& q) {
            asked.push_back(q);
            return yes;
        });
    };
    EXPECT_EQ(door("F.QXT", false), SaveOnName::Door::kNo);
    EXPECT_EQ(door("F", true), SaveOnName::Door::kWrite);
    EXPECT_EQ(testenv::ReadFile(list), listBefore);
    EXPECT_EQ(testenv::ReadFile(ini), iniBefore);
    EXPECT_FALSE(fs::exists(folder + "/F.QXT"));
    const std::string question = "Die Tippliste F.qxt existiert bereits.\r\nSoll sie ersetzt werden?";
    EXPECT_EQ(asked, (std::vector<std::string>{question, question}));

    // a window that asked its own question is not asked again
    EXPECT_EQ(SaveOnName::Enter(SaveOnName::Decide(list, SaveOnName::kListe), SaveOnName::kListe, {}),
              SaveOnName::Door::kWrite);

    // only the companion left by another list: asked about as well
    fs::remove(list);
    asked.clear();
    EXPECT_EQ(door("F", false), SaveOnName::Door::kNo);
    EXPECT_EQ(asked, (std::vector<std::string>{"Die Begleitdatei F.ini existiert bereits.\r\nSoll sie ersetzt werden?"}));
    EXPECT_EQ(testenv::ReadFile(ini), iniBefore);

    // nothing there: no question at all
    asked.clear();
    EXPECT_EQ(door("Neu", false), SaveOnName::Door::kWrite);
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(modals(), "") << "the module shows no box";
}

// A target that may not be written, or a list whose companion may not be, is
// refused naming that file, before any question; its bytes and mode stay.
TEST_F(SaveOnNameTest, ATargetThatMayNotBeWrittenIsRefusedNamingIt)
{
    struct Case {
        const char* name;
        bool companion;   // the companion is the one fixed, else the list
        bool immutable;   // chattr +i, else mode 0444
        const char* reason;
    };
    const Case cases[] = {
        {"list 0444", false, false, "schreibgeschützt"},
        {"companion 0444", true, false, "schreibgeschützt"},
        {"list immutable", false, true, "unveränderlich"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string& fixed = c.companion ? ini : list;
        std::optional<testenv::ImmutableFile> lock;
        if (c.immutable) {
            lock.emplace(fixed);
            if (!lock->Set()) {
                std::cout << "[  SKIPPED ] " << c.name << ": needs root and a file system with the immutable flag\n";
                continue;
            }
        } else {
            ASSERT_EQ(::chmod(fixed.c_str(), 0444), 0);
        }
        const mode_t mode = ModeOf(fixed);
        const std::string listBefore = testenv::ReadFile(list), iniBefore = testenv::ReadFile(ini);
        const SaveOnName::Target t = SaveOnName::Decide(SaveOnName::Named(folder, "f.QXT", SaveOnName::kListe),
                                                        SaveOnName::kListe);
        bool asked = false;
        EXPECT_EQ(SaveOnName::Enter(t, SaveOnName::kListe,
                                    [&asked](const std::string&) {
                                        asked = true;
                                        return true;
                                    }),
                  SaveOnName::Door::kRefused);
        EXPECT_FALSE(asked);
        EXPECT_EQ(t.refused, fixed);
        EXPECT_EQ(SaveOnName::Refusal(t), std::string("Die Datei ist ") + c.reason + " und wird nicht ersetzt.");
        EXPECT_EQ(testenv::ReadFile(list), listBefore);
        EXPECT_EQ(testenv::ReadFile(ini), iniBefore);
        EXPECT_EQ(ModeOf(fixed), mode);
        lock.reset();
        ::chmod(fixed.c_str(), 0644);
    }
}

// What a save replaces lies in the trash with its old bytes once the save is
// done, also when the save renames its new bytes over the name; a save that
// failed leaves no trash entry and the file as it was.
TEST_F(SaveOnNameTest, TheReplacedFilesGoToTheTrashOnlyWhenTheSaveIsDone)
{
    const std::string listBefore = testenv::ReadFile(list), iniBefore = testenv::ReadFile(ini);
    const SaveOnName::Target t = SaveOnName::Decide(list, SaveOnName::kListe);
    ASSERT_EQ(t.existing.size(), 2u);
    {
        SaveOnName::Replacing failed(t);
        ASSERT_TRUE(failed.ok()) << failed.error();
    }
    EXPECT_FALSE(fs::exists(trash("F.qxt")));
    EXPECT_FALSE(fs::exists(tmp("xdg-data/Trash/info/F.qxt.trashinfo")));
    {
        SaveOnName::Replacing replacing(t);
        ASSERT_TRUE(replacing.ok()) << replacing.error();
        testenv::WriteFile(list + ".~wrk", "neu");
        ASSERT_EQ(::rename((list + ".~wrk").c_str(), list.c_str()), 0);
        replacing.Done();
    }
    EXPECT_EQ(testenv::ReadFile(list), "neu");
    EXPECT_EQ(testenv::ReadFile(ini), iniBefore);
    EXPECT_EQ(testenv::ReadFile(trash("F.qxt")), listBefore);
    EXPECT_EQ(testenv::ReadFile(trash("F.ini")), iniBefore);
    EXPECT_NE(testenv::ReadFile(tmp("xdg-data/Trash/info/F.qxt.trashinfo")).find("Path=" + list), std::string::npos);
}

// Every save dialog the program opens, by its file: each goes through the
// door above. A new one fails here until it does and is entered.
TEST(SaveDialogs, EverySaveDialogGoesThroughTheDoor)
{
    static const std::map<std::string, std::pair<int, const char*>> known = {
        {"app/frmMain_files.cpp", {1, "the main window's save as"}},
        {"analysis/FormWMQ.cpp", {1, "the group export of the overview"}},
        {"analysis/PseudoListe.cpp", {1, "the pseudo list"}},
        {"analysis/TopFlop.cpp", {1, "the missing numbers' text"}},
        {"analysis/Trefferbilanz.cpp", {2, "the hit balance's chosen rows and its report"}},
        {"draws/FormCovertZhgFile.cpp", {1, "the converted draws"}},
        {"filters/frmMakro.cpp", {1, "the macro editor"}},
        {"generators/FormGruppen.cpp", {1, "group play"}},
        {"generators/formTippeditor.cpp", {1, "the tip and system editor"}},
        {"slips/PrintPreviewQX.cpp", {1, "the slips as PDF"}},
        {"tools/FormImpExp.cpp", {1, "the import's result"}},
        {"tools/TippAnalyser.cpp", {1, "the tip analyser's list"}},
    };
    const std::regex saveDialog(R"(FileKind::Save\b)");
    const fs::path src = fs::path(TIRVO_FIXTURES_DIR).parent_path().parent_path() / "src";
    ASSERT_TRUE(fs::is_directory(src)) << src;
    std::string unknown;
    std::map<std::string, int> found;
    for (const auto& e : fs::recursive_directory_iterator(src)) {
        if (!e.is_regular_file() || e.path().extension() != ".cpp")
            continue;
        const std::string rel = fs::relative(e.path(), src).generic_string();
        if (rel.rfind("platform/", 0) == 0)
            continue;   // the dialogs themselves
        std::ifstream in(e.path());
        std::stringstream text;
        text << in.rdbuf();
        const std::string s = text.str();
        const auto n = std::distance(std::sregex_iterator(s.begin(), s.end(), saveDialog), std::sregex_iterator());
        if (n == 0)
            continue;
        found[rel] = static_cast<int>(n);
        const auto k = known.find(rel);
        if (k == known.end() || n > k->second.first)
            unknown += "\n  " + rel + ": " + std::to_string(n) + " save dialog(s)";
        else if (s.find("SaveOnName::") == std::string::npos)
            unknown += "\n  " + rel + ": not through SaveOnName";
    }
    EXPECT_TRUE(unknown.empty()) << "save dialogs that do not go through SaveOnName; route them and enter them"
                                 << unknown;
    // the scan still sees the dialogs it knows
    EXPECT_EQ(found.count("app/frmMain_files.cpp"), 1u);
    EXPECT_EQ(found["analysis/Trefferbilanz.cpp"], 2);
}

} // namespace
} // namespace test_SaveOnName_cases
