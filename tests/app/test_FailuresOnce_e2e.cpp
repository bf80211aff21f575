// One failure, one box, on the real executable: a draws text with a bad draw
// is read by the start and again by the draws view when it opens, and told
// once; a pipe or folder at the open list's journal name is named as such
// when a filter is clicked, and the list keeps every byte.
#include "E2E.h"
#include "ListE2E.h"
#include "ListRows.h"
#include "TipRows.h"

#include "core/TipListSides.h"

#include <filesystem>
#include <sys/stat.h>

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

class SideFilesE2E : public testenv::ListE2E {};

TEST_F(SideFilesE2E, APipeOrFolderAtTheJournalNameIsNamedOnceAndTheListKeepsEveryByte)
{
    std::string f7;
    for (int v = 90; v <= 160; ++v)
        f7 += (f7.empty() ? "" : ",") + std::to_string(v);
    WriteFile(home() + "/Makro/MAIN.mak", "[FLAG]\r\nF007=" + f7 + "\r\n");
    std::vector<TippSatz> rows;
    for (int32_t i = 0; i < 500; ++i)
        rows.push_back(testenv::RowOfId(1 + i * 4000));
    testenv::WriteRows(list, rows);
    // the opening makes its companion and slip numbers
    Result r = start({list}, {});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    const std::string listBefore = ReadFile(list), iniBefore = ReadFile(ini);
    const std::string jrn = TipListSides::Of(list).jrn;
    for (const bool folder : {false, true}) {
        SCOPED_TRACE(folder ? "a folder" : "a pipe");
        std::filesystem::remove_all(jrn);
        if (folder)
            std::filesystem::create_directories(jrn + "/drin");
        else
            ASSERT_EQ(::mkfifo(jrn.c_str(), 0644), 0);
        WriteFile(tmp("script.txt"), "header Grid1 18\r\n");
        // one answer, for the click: the opening passes over what is no
        // journal, and a second box would find none (exit 3)
        r = start({list}, {"msgbox OK"}, {"TIRVO_TEST_SCRIPT=" + tmp("script.txt")});
        ASSERT_EQ(r.exitCode, 0) << r.log;
        EXPECT_EQ(Count(r.log, "msgbox\t"), 1u) << r.log;
        EXPECT_EQ(r.log.find("eines abgebrochenen Laufs"), std::string::npos) << r.log;
        // the filter's click, which needs the name, once
        EXPECT_NE(r.log.find(jrn + "\\n" + (folder ? "Keine gewöhnliche Datei, sondern ein Ordner"
                                                     : "Keine gewöhnliche Datei, sondern eine Pipe")),
                  std::string::npos)
            << r.log;
        EXPECT_NE(r.log.find("Die Tippliste wurde nicht verändert."), std::string::npos) << r.log;
        EXPECT_EQ(r.log.find("teilweise"), std::string::npos) << r.log;
        EXPECT_TRUE(ReadFile(list) == listBefore);
        EXPECT_EQ(ReadFile(ini), iniBefore);
        struct stat st {};
        ASSERT_EQ(::stat(jrn.c_str(), &st), 0);
        EXPECT_EQ(S_ISDIR(st.st_mode), folder);
    }
    std::filesystem::remove_all(jrn);
}

} // namespace
} // namespace test_FailuresOnce_e2e_cases
