// A list name typed into the number finder's take-over and into the joins of
// both comparisons, on the real executable: ".qxt" is added only when the
// name lacks it in any case, and a name that is an existing list in any case
// meets the existence question and leaves that list and its companion as
// they were.
#include "ListE2E.h"
#include "ListRows.h"
#include "RealDraws.h"

#include "core/modMain.h"
#include "draws/modComboLoader.h"
#include "platform/profile.h"

#include <QFontDatabase>

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;
using namespace testenv;

namespace test_TypedListNames_e2e_cases {
namespace {

const std::string kFilterIni = "[VERWENDET]\r\nFILTER=1,0,0\r\n";

class TypedListNamesE2E : public ListE2E {
protected:
    // The names in a folder (files only), sorted.
    std::vector<std::string> names(const std::string& dir)
    {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(dir))
            if (e.is_regular_file())
                out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }
    // An existing list X.qxt with filters noted in its companion.
    void existingList(const std::string& dir)
    {
        WriteFile(dir + "/X.qxt", Bytes({RowOf({11, 12, 13, 14, 15})}));
        WriteFile(dir + "/X.ini", kFilterIni);
    }
    void expectExistingListKept(const std::string& dir, const Result& r, const std::string& question)
    {
        EXPECT_NE(r.log.find(question), std::string::npos) << r.log;
        EXPECT_EQ(ReadFile(dir + "/X.qxt"), Bytes({RowOf({11, 12, 13, 14, 15})}));
        EXPECT_EQ(ReadFile(dir + "/X.ini"), kFilterIni);
        for (const std::string& n : names(dir))
            EXPECT_TRUE(n.find("X.") != 0 || n == "X.qxt" || n == "X.ini") << n;
    }
};

// The take-over names the list the number choice builds: its companion
// carries the name as typed; over an existing list it asks first.
TEST_F(TypedListNamesE2E, NumberFinderTakeOver)
{
    PrepareRealDrawFiles(home());
    const std::string tips = tipFolder();
    std::vector<std::string> fontBox;
    if (!QFontDatabase::families().contains("Symbola", Qt::CaseInsensitive))
        fontBox.push_back("msgbox OK");
    const std::vector<std::string> choose = {"key frmMain Escape", "click mnuAnalyse(4)", "click cmdButton(3)", "click List3/right",
                                             "click mnuPopUP(4)", "click cmdButton(2)"};

    fs::remove_all(tips);
    fs::create_directories(tips);
    std::vector<std::string> steps = choose;
    steps.push_back("copy " + tips + "/Teil.ini " + tmp("Teil.ini"));
    std::vector<std::string> answers = fontBox;
    answers.insert(answers.end(), {"input Teil.QXT", "window Systemauswahl close"});
    Result r = start({}, answers, {script(steps)});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    EXPECT_EQ(platform::profile::GetString("DATEI ", "Name ", "", tmp("Teil.ini")), tips + "/Teil.QXT");
    for (const std::string& n : names(tips))
        EXPECT_EQ(n.find("Teil.QXT."), std::string::npos) << n;

    for (const std::string typed : {"X", "X.qxt", "X.QXT"}) {
        SCOPED_TRACE(typed);
        fs::remove_all(tips);
        fs::create_directories(tips);
        existingList(tips);
        steps = choose;
        steps.push_back("click cmdButton(0)");
        answers = fontBox;
        answers.insert(answers.end(), {"input " + typed, "msgbox No"});
        r = start({}, answers, {script(steps)});
        ASSERT_EQ(r.exitCode, 0) << r.log;
        expectExistingListKept(tips, r, "Die Tippliste X.qxt existiert bereits.");
    }
}

// The tip-list comparison joins two ticked lists under the typed name.
TEST_F(TypedListNamesE2E, TipListComparisonJoin)
{
    const auto draws = PrepareRealDrawFiles(home());
    const auto entries = modComboLoader::ZiehungsEintraege(home() + "/DAT/" + modMain::DrawFileName("QX5aus50_2aus12"));
    ASSERT_GE(entries.size(), 10u);
    const std::string dir = tipFolder() + "/Vergleich";
    struct Case {
        std::string typed;
        bool existing;
    };
    for (const Case& c : {Case{"Teil.QXT", false}, Case{"X", true}, Case{"X.qxt", true}, Case{"X.QXT", true}}) {
        SCOPED_TRACE(c.typed);
        fs::remove_all(tipFolder());
        fs::create_directories(dir);
        WriteFile(dir + "/A.qxt", Bytes({RowOf({1, 2, 3, 4, 5}), RowOf({6, 7, 8, 9, 10})}));
        WriteFile(dir + "/B.qxt", Bytes({RowOf({10, 20, 30, 40, 50})}));
        if (c.existing)
            existingList(dir);
        Result r = start({}, {"folder " + dir, "msgbox No", "input " + c.typed, "msgbox OK"},
                         {script({"key frmMain Escape", "click mnuGewinne(0)", "click cmdButton(3)/btnSeekFolder", "select File1 0",
                                  "select File1 1", "set cmbVON " + entries[entries.size() - 10],
                                  "set cmbBis " + entries.back(), "click cmdButton(2)", "cell Grid1 1 23",
                                  "cell Grid1 2 23", "click cmdButton(10)", "click cmdButton(0)"})});
        ASSERT_EQ(r.exitCode, 0) << r.log;
        if (c.existing) {
            expectExistingListKept(dir, r, "Es existiert bereits einen Tippliste mit diesem Namen.");
            EXPECT_TRUE(fs::exists(dir + "/A.qxt") && fs::exists(dir + "/B.qxt"));
        } else {
            EXPECT_EQ(fs::file_size(dir + "/Teil.QXT"), 3 * sizeof(TippSatz)) << r.log;
            EXPECT_EQ(platform::profile::GetString("SYSTEMAUSWAHL", "PATH", "", dir + "/Teil.ini"),
                      "Verbundene Tipplisten");
            for (const std::string& n : names(dir))
                EXPECT_EQ(n.find("Teil.QXT."), std::string::npos) << n;
        }
    }
}

// The tip-row comparison joins the marked rows of a list under the typed name.
TEST_F(TypedListNamesE2E, TipRowComparisonJoin)
{
    const std::string tips = tipFolder();
    struct Case {
        std::string typed;
        bool existing;
    };
    for (const Case& c : {Case{"Teil.QXT", false}, Case{"X", true}, Case{"X.qxt", true}, Case{"X.QXT", true}}) {
        SCOPED_TRACE(c.typed);
        fs::remove_all(tips);
        fs::create_directories(tips);
        WriteFile(tips + "/A.qxt", Bytes({RowOf({1, 2, 3, 4, 5}, 0, 1), RowOf({6, 7, 8, 9, 10}, 0, 1)}));
        if (c.existing)
            existingList(tips);
        Result r = start({}, {"input " + c.typed, "msgbox OK"},
                         {script({"key frmMain Escape", "click mnuGewinne(1)", "select File1 0", "cell Grid1 1 1 right",
                                  "click mnuSelect(2)", "click cmdButton(10)", "click cmdButton(0)"})});
        ASSERT_EQ(r.exitCode, 0) << r.log;
        if (c.existing) {
            expectExistingListKept(tips, r, "Es existiert bereits einen Tippliste mit diesem Namen.");
        } else {
            EXPECT_EQ(fs::file_size(tips + "/Teil.QXT"), 2 * sizeof(TippSatz)) << r.log;
            for (const std::string& n : names(tips))
                EXPECT_EQ(n.find("Teil.QXT."), std::string::npos) << n;
        }
    }
}

} // namespace
} // namespace test_TypedListNames_e2e_cases
