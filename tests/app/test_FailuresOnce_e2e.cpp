// One failure, one box, on the real executable: a draws text with a bad draw
// is read by the start and again by the draws view when it opens, and told
// once.
#include "E2E.h"

#include <filesystem>

namespace test_FailuresOnce_e2e_cases {
namespace {

using testenv::ReadFile;
using testenv::WriteFile;

class FailuresOnceE2E : public testenv::ProgramE2E {};

size_t Count(const std::string& text, const std::string& what)
{
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

TEST_F(FailuresOnceE2E, ABadDrawInTheDrawsTextIsToldOncePerStart)
{
    usePreparedProgramFolder();
    const std::string records = home() + "/DAT/QX5_50_2_12.dat";
    const std::string before = ReadFile(records);
    // newer than its record files: the start rebuilds them and meets the draw
    WriteFile(home() + "/QXZQ2.TXT",
              "1;01.03.2024;01;02;03;04;05;01;02\r\n2;xx.03.2024;01;02;03;04;05;01;02\r\n");
    WriteFile(tmp("script.txt"), "click Coolbar1/btnWeels\r\n");

    // one answer: a second box would find none (exit 3), an unused one gives 5
    Result r = start({}, {"msgbox OK"}, {"TIRVO_TEST_SCRIPT=" + tmp("script.txt")});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    EXPECT_EQ(Count(r.log, "\"xx.03.2024\" ist kein gültiges Datum."), 1u) << r.log;
    EXPECT_EQ(ReadFile(records), before);

    // the next start tells it again
    r = start({}, {"msgbox OK"}, {"TIRVO_TEST_SCRIPT=" + tmp("script.txt")});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    EXPECT_EQ(Count(r.log, "\"xx.03.2024\" ist kein gültiges Datum."), 1u) << r.log;
}

} // namespace
} // namespace test_FailuresOnce_e2e_cases
