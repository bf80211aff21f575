#include "TestEnv.h"
#include "platform/TextFile.h"
#include "platform/WorkFile.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace test_WorkFile_cases {
namespace {

class WorkFileTest : public testenv::ProgramFolderTest {};

TEST_F(WorkFileTest, TargetChangesOnlyOnCommit)
{
    std::string target = tmp("list.qxt");
    testenv::WriteFile(target, "old");
    {
        platform::WorkFile w(target);
        ASSERT_TRUE(w.Write("new", 3));
        EXPECT_EQ(testenv::ReadFile(target), "old");
        EXPECT_TRUE(fs::exists(platform::WorkFile::PathFor(target)));
    } // dropped without commit
    EXPECT_EQ(testenv::ReadFile(target), "old");
    EXPECT_FALSE(fs::exists(platform::WorkFile::PathFor(target)));

    platform::WorkFile w(target);
    ASSERT_TRUE(w.Write("new", 3));
    ASSERT_TRUE(w.Commit()) << w.Error();
    EXPECT_EQ(testenv::ReadFile(target), "new");
    EXPECT_FALSE(fs::exists(platform::WorkFile::PathFor(target)));
}

TEST_F(WorkFileTest, FailuresLeaveTheTargetAlone)
{
    platform::WorkFile nowhere(tmp("no/such/folder/x.dat"));
    EXPECT_FALSE(nowhere.Ok());
    EXPECT_FALSE(nowhere.Write("x", 1));
    EXPECT_FALSE(nowhere.Commit());
    EXPECT_NE(nowhere.Error().find("x.dat"), std::string::npos) << nowhere.Error();

    std::string target = tmp("copy.dat");
    testenv::WriteFile(target, "kept");
    std::string error;
    EXPECT_FALSE(platform::CopyFileAtomic(tmp("absent.da0"), target, &error));
    EXPECT_NE(error.find("absent.da0"), std::string::npos) << error;
    EXPECT_EQ(testenv::ReadFile(target), "kept");

    // a target that is a folder cannot be replaced: the work file goes away
    fs::create_directory(tmp("folder"));
    testenv::WriteFile(tmp("src"), std::string(3 << 20, 'x'));
    EXPECT_FALSE(platform::CopyFileAtomic(tmp("src"), tmp("folder"), &error));
    EXPECT_TRUE(fs::is_directory(tmp("folder")));
    EXPECT_FALSE(fs::exists(platform::WorkFile::PathFor(tmp("folder"))));

    ASSERT_TRUE(platform::CopyFileAtomic(tmp("src"), target, &error)) << error;
    EXPECT_EQ(fs::file_size(target), 3u << 20);
    ASSERT_TRUE(platform::WriteFileAtomic(target, "")) << "whole-file rewrite through the same work file";
    EXPECT_EQ(fs::file_size(target), 0u);
}

// A list and its companion file are copied together: a failure on either
// changes neither target; a work file named like its target is refused
// without touching the target.
TEST_F(WorkFileTest, SeveralCopiesLandTogetherOrNotAtAll)
{
    testenv::WriteFile(tmp("a.qxt"), "rows");
    testenv::WriteFile(tmp("a.ini"), "[DATEI ]");
    testenv::WriteFile(tmp("b.qxt"), "old rows");
    testenv::WriteFile(tmp("b.ini"), "old ini");
    std::string error;
    EXPECT_FALSE(platform::CopyFilesAtomic({{tmp("a.qxt"), tmp("b.qxt")}, {tmp("gone.ini"), tmp("b.ini")}}, &error));
    EXPECT_NE(error.find("gone.ini"), std::string::npos) << error;
    EXPECT_EQ(testenv::ReadFile(tmp("b.qxt")), "old rows");
    EXPECT_EQ(testenv::ReadFile(tmp("b.ini")), "old ini");
    EXPECT_FALSE(fs::exists(platform::WorkFile::PathFor(tmp("b.qxt"))));

    ASSERT_TRUE(platform::CopyFilesAtomic({{tmp("a.qxt"), tmp("b.qxt")}, {tmp("a.ini"), tmp("b.ini")}}, &error))
        << error;
    EXPECT_EQ(testenv::ReadFile(tmp("b.qxt")), "rows");
    EXPECT_EQ(testenv::ReadFile(tmp("b.ini")), "[DATEI ]");

    {
        platform::WorkFile self(tmp("b.qxt"), tmp("b.qxt"));
        EXPECT_FALSE(self.Ok());
        EXPECT_FALSE(self.Commit());
    }
    EXPECT_EQ(testenv::ReadFile(tmp("b.qxt")), "rows");
}

// A batch replaces its targets only when every work file is flushed: one
// that failed, even the last, leaves the earlier targets as they were.
TEST_F(WorkFileTest, BatchCommitsAllOrNone)
{
    testenv::WriteFile(tmp("p1.qxt"), "old 1");
    std::string error;
    {
        platform::WorkFile a(tmp("p1.qxt")), b(tmp("p2.qxt")), bad(tmp("no/such/folder/p3.qxt"));
        ASSERT_TRUE(a.Write("new 1", 5) && b.Write("new 2", 5));
        EXPECT_FALSE(platform::CommitAll({&a, &b, &bad}, &error));
        EXPECT_NE(error.find("p3.qxt"), std::string::npos) << error;
    }
    EXPECT_EQ(testenv::ReadFile(tmp("p1.qxt")), "old 1");
    EXPECT_FALSE(fs::exists(tmp("p2.qxt")));
    EXPECT_FALSE(fs::exists(platform::WorkFile::PathFor(tmp("p1.qxt"))));
    EXPECT_FALSE(fs::exists(platform::WorkFile::PathFor(tmp("p2.qxt"))));

    platform::WorkFile a(tmp("p1.qxt")), b(tmp("p2.qxt"));
    ASSERT_TRUE(a.Write("new 1", 5) && b.Write("new 2", 5));
    ASSERT_TRUE(platform::CommitAll({&a, &b}, &error)) << error;
    EXPECT_EQ(testenv::ReadFile(tmp("p1.qxt")), "new 1");
    EXPECT_EQ(testenv::ReadFile(tmp("p2.qxt")), "new 2");
    EXPECT_TRUE(a.Commit()) << "a committed file stays committed";
}

} // namespace

} // namespace test_WorkFile_cases
