// Files moved to the user's trash: the entry's info file names the origin
// percent-encoded, so any file manager can put the file back.
#include "TestEnv.h"
#include "platform/shell.h"

#include <filesystem>
#include <regex>

namespace fs = std::filesystem;

namespace test_Trash_cases {
namespace {

// Gives the tests the path of a trash entry below their own folder: the moved file lies in files/,
// its description in info/ under the same name plus ".trashinfo".
class Trash : public testenv::ProgramFolderTest {
protected:
    std::string trash(const std::string& rest) const { return tmp("xdg-data/Trash/" + rest); }
};

TEST_F(Trash, InfoFileNamesTheOriginPercentEncoded)
{
    const std::string dir = tmp("");
    // The folder goes into the expected Path line as it is, so a character that needs encoding
    // would fail the comparison below for the wrong reason.
    ASSERT_TRUE(std::regex_match(dir, std::regex("[A-Za-z0-9/._-]+"))) << "the test's folder needs no encoding";
    // Encoding works on bytes, not characters: the UTF-8 "ü" becomes %C3%BC, while the lone byte
    // 0xFC, which is not valid UTF-8, becomes %FC. The percent sign itself turns into %25.
    struct Case {
        const char* name;
        const char* encoded;
    } cases[] = {
        {"Was ist? T\xc3\xbcr.qxt", "Was%20ist%3F%20T%C3%BCr.qxt"},
        {"M\xfcller #1 & 100%.qxt", "M%FCller%20%231%20%26%20100%25.qxt"},
        {"plain-name_1.~qxt", "plain-name_1.~qxt"},
    };
    // regex_match must cover the whole rest of the info file, so nothing may follow the date line.
    const std::regex date("DeletionDate=\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.encoded);
        const std::string path = tmp(c.name);
        testenv::WriteFile(path, c.name);
        ASSERT_TRUE(platform::shell::MoveToTrash(path));
        EXPECT_FALSE(fs::exists(path));
        // The file's content is its own name, which shows that the right file arrived in the
        // trash.
        EXPECT_EQ(testenv::ReadFile(trash(std::string("files/") + c.name)), c.name);
        const std::string info = testenv::ReadFile(trash(std::string("info/") + c.name + ".trashinfo"));
        const std::string head = "[Trash Info]\nPath=" + dir + c.encoded + "\n";
        ASSERT_EQ(info.substr(0, head.size()), head);
        EXPECT_TRUE(std::regex_match(info.substr(head.size()), date)) << info;
    }
}

TEST_F(Trash, ASecondFileOfTheSameNameGetsItsOwnEntry)
{
    const std::string path = tmp("Liste.qxt");
    testenv::WriteFile(path, "first");
    ASSERT_TRUE(platform::shell::MoveToTrash(path));
    testenv::WriteFile(path, "second");
    ASSERT_TRUE(platform::shell::MoveToTrash(path));
    EXPECT_EQ(testenv::ReadFile(trash("files/Liste.qxt")), "first");
    EXPECT_EQ(testenv::ReadFile(trash("files/Liste.qxt.2")), "second");
    // The entry's number appears only in the names inside the trash; Path still gives the original
    // name, so the second file would go back to the same place as the first.
    EXPECT_NE(testenv::ReadFile(trash("info/Liste.qxt.2.trashinfo")).find("\nPath=" + path + "\n"), std::string::npos);

    // nothing to move: no entry is left behind
    EXPECT_FALSE(platform::shell::MoveToTrash(tmp("fehlt.qxt")));
    EXPECT_FALSE(fs::exists(trash("info/fehlt.qxt.trashinfo")));
}

} // namespace

} // namespace test_Trash_cases
