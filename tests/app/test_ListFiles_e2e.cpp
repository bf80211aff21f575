// The list commands of the Datei menu on the real executable: a new list,
// the draws exported as a list, that export opened, saved under a new name
// and the copy deleted.
#include "E2E.h"
#include "TestEnv.h"
#include "ListRows.h"

#include "core/modGetID.h"
#include "platform/TextFile.h"
#include "platform/profile.h"
#include "platform/registry.h"

#include <algorithm>
#include <filesystem>
#include <sstream>

namespace fs = std::filesystem;
using namespace testenv;

namespace test_ListFiles_e2e_cases {
namespace {

class ListFilesE2E : public ProgramE2E {};

// The draws of the shared fixture with the numbers of each draw in another
// drawn order: main numbers and Euro numbers reversed.
std::string DrawsDrawnOtherwise(std::vector<TippSatz>& expected)
{
    std::string out;
    for (const std::string& line : platform::SplitLines(ReadFile(std::string(TIRVO_FIXTURES_DIR) + "/draws/QXZQ2.TXT"))) {
        if (line.empty())
            continue;
        std::vector<std::string> f;
        std::stringstream in(line);
        for (std::string part; std::getline(in, part, ';');)
            f.push_back(part);
        std::reverse(f.begin() + 2, f.begin() + 7);
        std::swap(f[7], f[8]);
        TippSatz t = Row({std::stoi(f[2]), std::stoi(f[3]), std::stoi(f[4]), std::stoi(f[5]), std::stoi(f[6])},
                         std::stoi(f[7]), std::stoi(f[8]));
        std::sort(std::begin(t.Zahlen), std::end(t.Zahlen));
        expected.push_back(t);
        std::string joined;
        for (size_t i = 0; i < f.size(); ++i)
            joined += (i ? ";" : "") + f[i];
        out += joined + "\r\n";
    }
    return out;
}

TEST_F(ListFilesE2E, NewExportOpenSaveAsAndDelete)
{
    usePreparedProgramFolder();
    std::vector<TippSatz> expected;
    WriteFile(home() + "/QXZQ2.TXT", DrawsDrawnOtherwise(expected));
    ASSERT_EQ(expected.size(), 6u);

    const std::string tips = tipFolder();
    const std::string neu = tips + "/Neu.qxt", export_ = tips + "/EuroJackpotZiehungsdaten.qxt",
                      kopie = tips + "/Kopie.qxt";
    const std::string script = tmp("script.txt");
    WriteFile(script, platform::JoinCrLf({"key frmMain Escape", "click mnuNeu", "click Coolbar1/btnWeels", "click mnuExport_Tippliste(1)",
                                          "click mnuÖffnen", "click mnuSpeichernUnter",
                                          "dump Grid1 " + tmp("grid.txt"), "click mnuLöschen"}));
    // the new list opens the number choice, which is closed at once
    const std::vector<std::string> answers = {"open " + neu, "window Systemauswahl close", "msgbox OK",
                                              "open " + export_, "save " + tips + "/Kopie", "msgbox Yes"};
    Result r = start({}, answers, {"TIRVO_TEST_SCRIPT=" + script});
    ASSERT_EQ(r.exitCode, 0) << r.log;

    const auto log = platform::SplitLines(r.log);
    auto shown = [&](const std::string& line) { return std::find(log.begin(), log.end(), line) != log.end(); };
    EXPECT_TRUE(shown("msgbox\tZiehungszahlen exportieren\tDie Ziehungszahlen wurden als Tippliste unter folgender "
                      "Pfadangabe gespeichert.\\n" + export_)) << r.log;
    EXPECT_TRUE(shown("msgbox\tBitte öffnen Sie zuerst eine Tippliste.\tMöchten Sie den Tipp wirklich löschen?"))
        << r.log;

    // the export, opened: one row per draw, slip numbers given on opening
    const auto rows = ReadRows(export_);
    ASSERT_EQ(rows.size(), expected.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        TippSatz want = expected[i];
        want.SetScheinNr(rows[i].ScheinNrText());
        EXPECT_EQ(ToHex(Bytes({rows[i]})), ToHex(Bytes({want}))) << i;
        EXPECT_GE(rows[i].ScheinNrValue(), 1) << i;
    }
    // the copy was shown, then deleted into the trash with its companion
    auto grid = platform::SplitLines(ReadFile(tmp("grid.txt")));
    ASSERT_GE(grid.size(), 7u);
    EXPECT_NE(grid[6].find("\t05\t17\t21\t37\t38\t04\t01"), std::string::npos) << grid[6];
    EXPECT_FALSE(fs::exists(kopie));
    EXPECT_FALSE(fs::exists(tips + "/Kopie.ini"));
    const std::string trash = tmp("xdg-data/Trash/files/");
    EXPECT_EQ(ReadFile(trash + "Kopie.qxt"), ReadFile(export_));
    EXPECT_EQ(platform::profile::GetString("DATEI ", "Name ", "", trash + "Kopie.ini"), kopie);
    EXPECT_EQ(platform::profile::GetString("DATEI ", "Name ", "", tips + "/EuroJackpotZiehungsdaten.ini"), export_);

    // recent files: the export on top; the deleted copy was never one of
    // them, and the new list stayed empty, so the program's end cleared it
    // away together with its entry
    EXPECT_EQ(platform::registry::GetSetting("TIRVO2022", "RecentFiles", "1"), export_);
    EXPECT_EQ(platform::registry::GetSetting("TIRVO2022", "RecentFiles", "2"), "");
    EXPECT_FALSE(fs::exists(neu));
}

} // namespace

} // namespace test_ListFiles_e2e_cases
