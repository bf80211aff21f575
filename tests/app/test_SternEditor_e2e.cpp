// The Euro-number editor on the real executable: opened from a right click
// on a Euro header of the tip grid, three numbers written in turn into the
// open list; and opened from its menu item to make sequence copies of two
// lists for three ticked table rows.
#include "E2E.h"
#include "TestEnv.h"
#include "TipRows.h"

#include "core/VbRuntime.h"
#include "platform/TextFile.h"

#include <cstring>
#include <filesystem>

namespace fs = std::filesystem;
using namespace testenv;

namespace test_SternEditor_e2e_cases {
namespace {

class SternEditorE2E : public ProgramE2E {
protected:
    void SetUp() override
    {
        ProgramE2E::SetUp();
        usePreparedProgramFolder();
        fs::create_directories(tipFolder());
    }
    // Rows of a clean list: IdNr, slip numbers and Euro numbers set, so the
    // main window's opening leaves them as they are.
    std::vector<TippSatz> writeList(const std::string& path, int rows)
    {
        std::vector<TippSatz> r;
        for (int i = 0; i < rows; ++i) {
            TippSatz t = Row({1 + i, 12 + i, 23, 34 + i, 45}, 11, 12, std::to_string(3000001 + i));
            t.FilterFlags = 0x00010203 + i;
            t.FilterTreffer = static_cast<uint8_t>(i);
            t.Markiert = static_cast<uint8_t>(i % 2);
            r.push_back(t);
        }
        WriteRows(path, r);
        return r;
    }
    std::string script(const std::vector<std::string>& lines)
    {
        WriteFile(tmp("script.txt"), platform::JoinCrLf(lines));
        return "TIRVO_TEST_SCRIPT=" + tmp("script.txt");
    }
    // The list's rows must be `before` with these Euro numbers, byte for byte.
    void expectRows(const std::string& path, std::vector<TippSatz> before,
                    const std::vector<std::pair<int, int>>& euro)
    {
        ASSERT_EQ(before.size(), euro.size());
        for (size_t i = 0; i < before.size(); ++i) {
            before[i].Eurozahlen[0] = static_cast<uint8_t>(euro[i].first);
            before[i].Eurozahlen[1] = static_cast<uint8_t>(euro[i].second);
        }
        std::string want(before.size() * sizeof(TippSatz), '\0');
        std::memcpy(want.data(), before.data(), want.size());
        EXPECT_EQ(ToHex(ReadFile(path)), ToHex(want)) << path;
    }
};

std::vector<std::string> Cells(const std::string& line)
{
    std::vector<std::string> out;
    for (auto c : vb::Split(line, '\t'))
        out.emplace_back(c);
    return out;
}

TEST_F(SternEditorE2E, ThreeNumbersInTurnFromTheEuroHeader)
{
    const std::string list = tipFolder() + "/Sieben.qxt";
    const auto before = writeList(list, 7);
    // a user's file at the old visible work name beside the list
    WriteFile(tipFolder() + "/Sieben.qx$", "eigen");
    const std::string grid = tmp("grid.txt");
    Result r = start({list}, {},
                     {script({"header Grid1 10 right", "click chkSTAR(1)", "click chkSTAR(4)", "click chkSTAR(8)",
                              "click optVerteilungsart(2)", "click cmdButton(1)",
                              "dump StatusBar1 " + tmp("status.txt"), "click cmdButton(0)", "dump Grid1 " + grid})});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    const std::vector<std::pair<int, int>> euro = {{2, 5}, {2, 9}, {5, 9}, {2, 5}, {2, 9}, {5, 9}, {2, 5}};
    expectRows(list, before, euro);
    EXPECT_NE(ReadFile(tmp("status.txt")).find("FERTIG, Eurozahlen wurden FORTLAUFEND ersetzt"), std::string::npos)
        << ReadFile(tmp("status.txt"));
    EXPECT_EQ(ReadFile(tipFolder() + "/Sieben.qx$"), "eigen");
    for (const auto& e : fs::directory_iterator(tipFolder()))
        EXPECT_EQ(e.path().filename().string().rfind(".TIRVO-", 0), std::string::npos) << e.path();

    // the main window shows the new numbers under its Euro headers
    const auto lines = platform::SplitLines(ReadFile(grid));
    ASSERT_EQ(lines.size(), 8u) << ReadFile(grid);
    const auto head = Cells(lines[0]);
    const auto e1 = std::find(head.begin(), head.end(), "€1") - head.begin();
    const auto e2 = std::find(head.begin(), head.end(), "€2") - head.begin();
    ASSERT_LT(static_cast<size_t>(e2), head.size()) << lines[0];
    for (size_t i = 0; i < euro.size(); ++i) {
        const auto c = Cells(lines[i + 1]);
        ASSERT_GT(c.size(), static_cast<size_t>(e2)) << lines[i + 1];
        EXPECT_EQ(std::stoi(c[static_cast<size_t>(e1)]), euro[i].first) << lines[i + 1];
        EXPECT_EQ(std::stoi(c[static_cast<size_t>(e2)]), euro[i].second) << lines[i + 1];
    }
}

TEST_F(SternEditorE2E, SequenceCopiesOfTwoListsForThreeTickedRows)
{
    const std::string mai = tipFolder() + "/Mai.qxt", juni = tipFolder() + "/Juni.qxt";
    const auto maiRows = writeList(mai, 4);
    const auto juniRows = writeList(juni, 3);
    WriteFile(home() + "/Textdateien/EuroSEQUENZEN.txt",
              "A;1,2 3,4\r\nNicht;7,8\r\nB;5,6 7,8 9,10\r\n;2,3\r\n");
    // Mai is open and so chosen in the file list; Juni (entry 0) is added
    Result r = start({mai}, {},
                     {script({"key frmMain Escape", "click mnuEdit(7)", "select File1 0", "cell sevGrid1 1 1", "cell sevGrid1 3 1",
                              "cell sevGrid1 4 1", "click cmdButton(1)", "dump File1 " + tmp("files.txt"),
                              "click cmdButton(0)"})});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    const std::vector<std::pair<int, int>> a = {{1, 2}, {3, 4}, {1, 2}, {3, 4}};
    const std::vector<std::pair<int, int>> b = {{5, 6}, {7, 8}, {9, 10}, {5, 6}};
    const std::vector<std::pair<int, int>> c = {{2, 3}, {2, 3}, {2, 3}, {2, 3}};
    expectRows(tipFolder() + "/MaiA.qxt", maiRows, a);
    expectRows(tipFolder() + "/MaiB.qxt", maiRows, b);
    expectRows(tipFolder() + "/Mai_4.qxt", maiRows, c);
    expectRows(tipFolder() + "/JuniA.qxt", juniRows, {a.begin(), a.begin() + 3});
    expectRows(tipFolder() + "/JuniB.qxt", juniRows, {b.begin(), b.begin() + 3});
    expectRows(tipFolder() + "/Juni_4.qxt", juniRows, {c.begin(), c.begin() + 3});
    EXPECT_FALSE(fs::exists(tipFolder() + "/MaiNicht.qxt"));
    // the sources stay as they were
    expectRows(juni, juniRows, {{11, 12}, {11, 12}, {11, 12}});
    EXPECT_NE(ReadFile(tmp("files.txt")).find("MaiB.qxt"), std::string::npos) << ReadFile(tmp("files.txt"));
}

} // namespace

} // namespace test_SternEditor_e2e_cases
