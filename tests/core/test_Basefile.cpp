/*
 * Checks the generated file of all five-number rows from 1 to 50: its contents record by record,
 * what is left after a failed write, and the test for completeness. Generate writes the file,
 * RecordFile reads it back by record numbers that start at 1, and modGetID supplies the numbers
 * expected for each IdNr. The failure test lowers a limit of the whole process for the one call to
 * Generate and then restores it.
 */
#include "TestEnv.h"
#include "core/Basefile.h"
#include "core/RecordFile.h"
#include "core/modGetID.h"
#include "platform/WorkFile.h"

#include <csignal>
#include <cstring>
#include <filesystem>
#include <sys/resource.h>
#include <vector>

namespace test_Basefile_cases {
using testenv::Hex;
using testenv::ToHex;

namespace {

class BasefileTest : public testenv::ProgramFolderTest {};

// Comparing raw bytes covers the whole record, including the fields a test does not name.
std::string recordBytes(const TippSatz& t) { return std::string(reinterpret_cast<const char*>(&t), sizeof t); }

TEST_F(BasefileTest, EveryRowInIndexOrderWithOnlyFlag31)
{
    std::string path = tmp("5aus50.da0");
    std::string error;
    ASSERT_TRUE(Basefile::Generate(path, &error)) << error;
    EXPECT_FALSE(std::filesystem::exists(platform::WorkFile::PathFor(path)));
    // 2118760 rows of 24 bytes each.
    EXPECT_EQ(std::filesystem::file_size(path), 50850240u);
    EXPECT_TRUE(Basefile::IsComplete(path));

    RecordFile<TippSatz> f(path, true);
    TippSatz t;
    ASSERT_TRUE(f.Read(1, t));
    // IdNr takes four bytes, the five numbers one byte each, and the flags follow unaligned at
    // offset 9. Stored low byte first, 0x40000000 puts its 40 at offset 12.
    EXPECT_EQ(ToHex(recordBytes(t)), "01 00 00 00 01 02 03 04 05 00 00 00 40 00 00 00 00 00 00 00 00 00 00 00");
    ASSERT_TRUE(f.Read(2118760, t));
    EXPECT_EQ(ToHex(recordBytes(t)), "68 54 20 00 2e 2f 30 31 32 00 00 00 40 00 00 00 00 00 00 00 00 00 00 00");

    // every record: its number as IdNr, the numbers of that IdNr, nothing else
    std::vector<TippSatz> block(50000);
    int64_t n = 0;
    // The inner loop advances n, so the next block starts at the first unread record. The last
    // block is short, with 18760 records, and the read after it ends the loop.
    for (int64_t got; (got = f.ReadBlock(n + 1, block.data(), static_cast<int64_t>(block.size()))) > 0;)
        for (int64_t i = 0; i < got; ++i) {
            ++n;
            TippSatz want;
            want.IdNr = static_cast<int32_t>(n);
            modGetID::ZahlenFromIdNr5(want.IdNr, want.Zahlen);
            want.FilterFlags = 0x40000000;
            ASSERT_EQ(recordBytes(block[static_cast<size_t>(i)]), recordBytes(want)) << "record " << n;
        }
    EXPECT_EQ(n, Basefile::kZeilen);
}

// A write that fails half-way (file-size limit as a stand-in for a full disk)
// leaves the old file and no work file behind.
TEST_F(BasefileTest, FailedWriteKeepsTheOldFile)
{
    std::string path = tmp("5aus50.da0");
    testenv::WriteFile(path, "old contents");
    // By default SIGXFSZ ends the process. Ignored, it lets the write fail with an error that
    // Generate can report.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    ::getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    // Only the soft limit drops, to 1 MiB, because a lowered hard limit could not be raised again
    // without privileges.
    small.rlim_cur = 1 << 20;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    std::string error;
    bool ok = Basefile::Generate(path, &error);
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(ok);
    // the file the user knows and the reason in German, not the work file
    EXPECT_EQ(error.rfind(path + "\r\n", 0), 0u) << error;
    EXPECT_NE(error.find("Datei zu groß"), std::string::npos) << error;
    EXPECT_EQ(testenv::ReadFile(path), "old contents");
    EXPECT_FALSE(std::filesystem::exists(platform::WorkFile::PathFor(path)));
    EXPECT_FALSE(Basefile::IsComplete(path));

    EXPECT_FALSE(Basefile::Generate(tmp("missing/5aus50.da0"), &error));
    EXPECT_NE(error.find("missing"), std::string::npos) << error;
}

TEST_F(BasefileTest, OnlyTheExactLengthCountsAsComplete)
{
    struct Case { const char* name; int64_t size; bool complete; };
    for (Case c : {Case{"empty", 0, false}, {"one short", Basefile::kLaenge - 24, false},
                   {"one byte more", Basefile::kLaenge + 1, false}, {"exact", Basefile::kLaenge, true}}) {
        std::string p = tmp(c.name);
        testenv::WriteFile(p, "");
        // The grown file holds nothing but zeros, so the exact case also shows that the length
        // alone decides, not the contents.
        std::filesystem::resize_file(p, static_cast<uintmax_t>(c.size)); // sparse: no 50 MB written
        EXPECT_EQ(Basefile::IsComplete(p), c.complete) << c.name;
    }
    EXPECT_FALSE(Basefile::IsComplete(tmp("absent")));
    std::filesystem::create_directory(tmp("folder"));
    EXPECT_FALSE(Basefile::IsComplete(tmp("folder")));
}

} // namespace

} // namespace test_Basefile_cases
