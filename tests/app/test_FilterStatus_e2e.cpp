// A filter pass through the real program says in the status bar what it
// did, its counts in the desktop's notation.
#include "ListE2E.h"

#include "core/Records.h"

#include <cstdlib>

namespace test_FilterStatus_e2e_cases {
namespace {

// The test counts the matching rows itself from the raw bytes, then lets the program filter the
// same rows and compares the two numbers through the status bar text. One header click applies the
// filter and a second takes it off, with a dump after each. The two helpers format the expected
// counts from the locale variables of the test's own process.
class FilterStatusE2E : public testenv::ListE2E {};

// Swiss desktops group thousands with an apostrophe, the others with "."
std::string filterStatusGroup()
{
    // The first variable that is set and not empty decides, even if a later one names de_CH.
    for (const char* n : {"LC_ALL", "LC_NUMERIC", "LANG"})
        if (const char* v = std::getenv(n); v && *v)
            return std::string(v).starts_with("de_CH") ? "'" : ".";
    return ".";
}

std::string filterStatusGrouped(int64_t n, const std::string& group)
{
    std::string digits = std::to_string(n);
    // Working from the right keeps the positions still to come valid: 5000 gets its separator at 1
    // and becomes 5.000, while 117 starts at 0 and stays as it is.
    for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3)
        digits.insert(static_cast<size_t>(i), group);
    return digits;
}

TEST_F(FilterStatusE2E, APassSaysHowManyRowsItMarked)
{
    const std::string base = testenv::ReadFile(home() + "/DAT/5aus50.da0");
    const size_t rows = 5000;
    // Both the cut below and the counting loop rely on this many whole rows being there.
    ASSERT_GE(base.size(), rows * sizeof(TippSatz));
    testenv::WriteFile(list, base.substr(0, rows * sizeof(TippSatz)));
    testenv::WriteFile(home() + "/Makro/MAIN.mak", "[FLAG]\r\nF007=101,105,117\r\n");
    int64_t marked = 0;
    const auto* recs = reinterpret_cast<const TippSatz*>(base.data());
    for (size_t i = 0; i < rows; ++i) {
        int sum = 0;
        for (uint8_t z : recs[i].Zahlen)
            sum += z;
        // These sums must match the F007 list written to the macro above.
        marked += sum == 101 || sum == 105 || sum == 117;
    }
    // With no matching row, both expected texts would read 0 and the test could not tell applied
    // from taken off.
    ASSERT_GT(marked, 0);

    const std::string on = tmp("on.txt"), off = tmp("off.txt");
    Result r = start({list}, {},
                     {script({"header Grid1 18", "dump StatusBar1 " + on, "header Grid1 18", "dump StatusBar1 " + off})});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    const std::string g = filterStatusGroup();
    const std::string total = " von " + filterStatusGrouped(static_cast<int64_t>(rows), g) + " Reihen markiert";
    const struct {
        const char* what;
        std::string file, want;
    } cases[] = {
        {"applied", on, "F07: " + filterStatusGrouped(marked, g) + total},
        {"taken off", off, "F07: 0" + total},
    };
    for (const auto& c : cases) {
        const std::string shown = testenv::ReadFile(c.file);
        EXPECT_NE(shown.find(c.want), std::string::npos) << c.what << "\n" << shown;
    }
}

} // namespace
} // namespace test_FilterStatus_e2e_cases
