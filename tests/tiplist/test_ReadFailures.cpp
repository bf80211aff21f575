// Every whole-list pass ends on its failure path when a read fails part-way
// or the file ends early: nothing is written from a part of the list.
#include "FailingReads.h"
#include "OpenList.h"
#include "TestEnv.h"
#include "TipRows.h"

#include "core/Globals.h"
#include "core/TipListStream.h"
#include "core/modSubroutinen.h"
#include "platform/Modal.h"
#include "tiplist/Entries.h"
#include "tiplist/modDateiOperationen.h"
#include "tiplist/modTippliste.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace test_ReadFailures_cases {
namespace {

using testenv::Row;
using testenv::WriteRows;
namespace fs = std::filesystem;

class ReadFailureTest : public testenv::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        ::setenv("TIRVO_TEST_LOG", tmp("modal.log").c_str(), 1);
        gVersion = "22.1.0";
    }
    void TearDown() override
    {
        TipListStream::SetPreadForTests(nullptr);
        ::unsetenv("TIRVO_TEST_LOG");
        ProgramFolderTest::TearDown();
    }
};

// 40,000 rows without slip numbers (so the opening would rewrite them); the
// chosen number 50 occurs only behind the first block.
std::vector<TippSatz> FortyThousandRows()
{
    std::vector<TippSatz> rows;
    for (int i = 0; i < 40000; ++i)
        rows.push_back(i < 20000 ? Row({1, 2, 3, 4, 5 + i % 40}) : Row({1, 2, 3, 4, 50}));
    return rows;
}

TEST_F(ReadFailureTest, EveryPassEndsOnItsFailurePath)
{
    const std::string list = tmp("L.qxt"), ini = tmp("L.ini");
    WriteRows(list, FortyThousandRows());
    ASSERT_EQ(fs::file_size(list), 960000u);
    testenv::WriteFile(ini, "[ZAHLENAUSWAHL]\r\nSystemzahlen=05 50\r\nSZ=2\r\nBZ=0\r\n");
    testenv::NameOpenList(list, ini);
    const std::string listBefore = testenv::ReadFile(list), iniBefore = testenv::ReadFile(ini);

    struct Pass {
        const char* name;
        std::function<bool(std::string& why)> run;
    } passes[] = {
        {"clean-up", [&](std::string& why) {
             auto r = modTippliste::CleanTippliste(list, 4, 12);
             why = r.error;
             return r.ok;
         }},
        {"filter sums", [&](std::string& why) {
             modTippliste::FilterSums s;
             return modTippliste::CountFilterSums(list, s, &why);
         }},
        {"number count", [&](std::string& why) {
             return modDateiOperationen::WriteTipplisteIni(ini, "unbekannt", "", &why);
         }},
        {"slip numbers", [&](std::string& why) {
             modTippliste::ScheinNrVergabe session(4);
             return session.Fill(list, &why);
         }},
    };
    // the second block of every pass fails, with an error or as an early end
    using testenv::kSecondBlockAt;
    for (auto hook : {&testenv::FailReadsFrom<kSecondBlockAt>, &testenv::EndReadsAt<kSecondBlockAt>}) {
        TipListStream::SetPreadForTests(hook);
        for (const auto& p : passes) {
            std::string why;
            EXPECT_FALSE(p.run(why)) << p.name;
            EXPECT_NE(why.find("L.qxt"), std::string::npos) << p.name << ": " << why;
            EXPECT_EQ(testenv::ReadFile(list), listBefore) << p.name;
            EXPECT_EQ(testenv::ReadFile(ini), iniBefore) << p.name;
            EXPECT_FALSE(fs::exists(tmp("L.qxt.~tmp"))) << p.name;
        }
        // the chosen-number check keeps 50, which it could not look for
        platform::modal::TestResponder::Push("msgbox OK");
        tiplist::entries::CheckWahlzahlen("");
        EXPECT_EQ(testenv::ReadFile(ini), iniBefore);
        EXPECT_EQ(testenv::LogLines(tmp("modal.log")).back(),
                  "msgbox\tTIRVO2022\tBei der Wahlzahlen-Prüfung ist ein Fehler aufgetreten!");
    }

    // read whole, the same passes succeed and the opening numbers the rows
    TipListStream::SetPreadForTests(nullptr);
    auto r = modTippliste::CleanTippliste(list, 4, 12);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.numbered, 40000);
    EXPECT_TRUE(modDateiOperationen::WriteTipplisteIni(ini, "unbekannt", ""));
    EXPECT_EQ(modSubroutinen::ReadIni("ZAHLENAUSWAHL", "Bankzahlen", "", ini), "01 02 03 04");
}

// An opening reads a list that needs nothing and leaves it alone: same bytes,
// same file, same time. A list that needs changes is written once.
TEST_F(ReadFailureTest, CleanListIsNotRewritten)
{
    const std::string list = tmp("Sauber.qxt");
    WriteRows(list, {Row({1, 2, 3, 4, 5}, 1, 2, "0000042"), Row({1, 2, 3, 4, 6}, 0, 0, "0000042"),
                     Row({1, 2, 3, 4, 7}, 3, 4, "123")});
    struct stat before;
    ASSERT_EQ(::stat(list.c_str(), &before), 0);
    const std::string bytes = testenv::ReadFile(list);
    for (int opening = 0; opening < 2; ++opening) {
        auto r = modTippliste::CleanTippliste(list, 2, 12);
        ASSERT_TRUE(r.ok) << r.error;
        EXPECT_FALSE(r.rewritten);
        EXPECT_EQ(r.kept, 3);
        struct stat after;
        ASSERT_EQ(::stat(list.c_str(), &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
        EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
        EXPECT_EQ(testenv::ReadFile(list), bytes);
    }

    // each kind of change needs the rewrite, once
    const TippSatz changes[] = {
        Row({1, 2, 3, 4, 8}),                         // no slip number
        Row({1, 2, 3, 4, 8}, 1, 2, "0000001", 0),     // IdNr 0
        Row({1, 2, 3, 4, 51}, 1, 2, "0000001"),       // a number out of range
        Row({1, 2, 3, 4, 8}, 13, 2, "0000001"),       // Euro number 13
    };
    for (const TippSatz& t : changes) {
        WriteRows(list, {Row({1, 2, 3, 4, 5}, 1, 2, "0000042"), t});
        auto first = modTippliste::CleanTippliste(list, 2, 12);
        ASSERT_TRUE(first.ok) << first.error;
        EXPECT_TRUE(first.rewritten);
        auto second = modTippliste::CleanTippliste(list, 2, 12);
        ASSERT_TRUE(second.ok) << second.error;
        EXPECT_FALSE(second.rewritten) << "a cleaned list is clean";
    }
}

} // namespace

} // namespace test_ReadFailures_cases
