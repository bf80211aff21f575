// The guarantee window through the real executable: opened from the edit
// menu on a folder of three generated systems (a full system of 6, a cyclic
// system of 21 rows, a system with two bank numbers), all three computed and
// the last result printed into a PDF. The stored results are compared with
// reviewed texts.
#include "E2E.h"
#include "Pdf.h"

#include "platform/TextFile.h"
#include "platform/profile.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace test_Garantie_e2e_cases {
namespace {

// Adds nothing to the base fixture; it gives the test a suite name of its own.
class GarantieE2E : public testenv::ProgramE2E {};

std::string rows(const std::vector<std::vector<int>>& r)
{
    // Numbers are joined by single blanks without padding, and each row, the last included, ends
    // in CR LF: "1 2 3 4 5\r\n". This differs on purpose from the normal form the program writes
    // back, so the check of that form further down proves a rewrite.
    std::string out;
    for (const auto& row : r) {
        for (size_t i = 0; i < row.size(); ++i)
            out += (i ? " " : "") + std::to_string(row[i]);
        out += "\r\n";
    }
    return out;
}

TEST_F(GarantieE2E, ComputesThreeSystemsAndPrintsTheLast)
{
    usePreparedProgramFolder();
    const std::string dir = home() + "/Systeme/Test";
    fs::create_directories(dir);
    std::vector<std::vector<int>> full, cyclic, banks;
    // Each bound starts one above the last number, so every row ascends and none repeats: the 6
    // ways to leave one of six numbers out.
    for (int a = 1; a <= 6; ++a)
        for (int b = a + 1; b <= 6; ++b)
            for (int c = b + 1; c <= 6; ++c)
                for (int d = c + 1; d <= 6; ++d)
                    for (int e = d + 1; e <= 6; ++e)
                        full.push_back({a, b, c, d, e});
    // The offsets 0, 1, 4, 14, 16 differ from each other, modulo 21, by each of 1 to 20 exactly
    // once, so any two of the 21 numbers meet in exactly one row. Changing an offset breaks that
    // and the stored result with it. Row 0 is 1 2 5 15 17; the last row wraps round to 21 1 4 14
    // 16 and is not ascending.
    for (int i = 0; i < 21; ++i) {
        std::vector<int> r;
        for (int d : {0, 1, 4, 14, 16})
            r.push_back((i + d) % 21 + 1);
        cyclic.push_back(r);
    }
    // 7 and 8 in every row, three of 10..18 cycled
    for (int i = 0; i < 9; ++i)
        banks.push_back({7, 8, 10 + i, 10 + (i + 1) % 9, 10 + (i + 3) % 9});
    // One name ends in .TXT and two in .txt, so both spellings have to be found; the expected
    // headline below picks the ending by the first letter.
    testenv::WriteFile(dir + "/a_Voll6.TXT", rows(full));
    testenv::WriteFile(dir + "/b_Zyklus21.txt", rows(cyclic));
    testenv::WriteFile(dir + "/c_Bank2.txt", rows(banks));
    // Has to be written before the start, so that the program finds the test folder in its
    // settings.
    platform::profile::WriteString("Garantieberechnung", "Ordner", dir, home() + "/Pfade.ini");

    const std::string pdf = tmp("garantie.pdf");
    testenv::WriteFile(tmp("script.txt"),
                       platform::JoinCrLf({"key frmMain Escape", "click mnuEdit(2)", "click cmdButton(4)", "select fileDateiLaden 0",
                                           "select fileDateiLaden 1", "select fileDateiLaden 2", "click cmdButton(3)",
                                           "dump listAnzZahlen " + tmp("anz.txt"), "click cmdButton(2)",
                                           "click cmdButton(0)"}));
    Result r = start({}, {"printer " + pdf}, {"TIRVO_TEST_SCRIPT=" + tmp("script.txt")});
    ASSERT_EQ(r.exitCode, 0) << r.log;

    for (const char* name : {"a_Voll6", "b_Zyklus21", "c_Bank2"}) {
        const std::string system = dir + "/" + name + (name[0] == 'a' ? ".TXT" : ".txt");
        const auto lines = platform::SplitLines(testenv::ReadFile(dir + "/" + name + ".ini"));
        // Guards the two fixed lines read next and the begin() + 2 after them.
        ASSERT_GT(lines.size(), 3u) << name;
        std::string upper = system;
        for (char& c : upper)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        EXPECT_EQ(lines[0], "Berechnung des Systemes: " + upper);
        EXPECT_EQ(lines[1], std::string(lines[0].size(), '-'));
        // The headline holds the path of the test's own folder and its underline has the
        // headline's length, so both are checked apart and only the rest is compared with the
        // stored text.
        const std::string rest = platform::JoinCrLf(std::vector<std::string>(lines.begin() + 2, lines.end()));
        std::string want = testenv::ReadFile(std::string(TIRVO_FIXTURES_DIR) + "/garantie/" + name + ".txt");
        // 9 is the length of the placeholder. The stored text must contain it, since replace
        // throws when find has no hit.
        want.replace(want.find("@VERSION@"), 9, TIRVO_VERSION_TEXT);
        EXPECT_EQ(rest, want) << name;
    }
    // the systems are stored back in their normal form
    EXPECT_EQ(platform::SplitLines(testenv::ReadFile(dir + "/b_Zyklus21.txt"))[0], " 1, 2, 5,15,17");
    // No working file may be left in the folder after the run.
    for (const auto& e : fs::directory_iterator(dir))
        EXPECT_NE(e.path().extension(), ".~wrk") << e.path();

    // The two bank numbers are 7 and 8, found in every row of the last system.
    EXPECT_EQ(platform::SplitLines(testenv::ReadFile(tmp("anz.txt")))[0], "0\t 2 Bankzahlen");
    // The test does not fix the number of pages. Page labels are expected only from two pages on:
    // with three, the second reads "Seite 2/3".
    const int pages = testenv::PdfPages(pdf);
    EXPECT_GE(pages, 1);
    const std::string printed = testenv::PdfText(pdf);
    EXPECT_NE(printed.find("Garantie-Verhältnisse - mit zwei richtigen Bankzahlen"), std::string::npos);
    if (pages >= 2)
        EXPECT_NE(printed.find("Seite 2/" + std::to_string(pages)), std::string::npos);
    else
        EXPECT_EQ(printed.find("Seite "), std::string::npos);
}

} // namespace

} // namespace test_Garantie_e2e_cases
