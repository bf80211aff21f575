// The line index behind the view of large text files: the elements of the
// text split at its line ends, read back from the file in any order.
#include "TestEnv.h"
#include "platform/LineIndex.h"

#include <random>

namespace test_LineIndex_cases {
namespace {

// The elements by a plain split at "\n", a "\r" before it dropped.
std::vector<std::string> reference(const std::string& text)
{
    std::vector<std::string> out;
    size_t start = 0;
    for (size_t nl; (nl = text.find('\n', start)) != std::string::npos; start = nl + 1) {
        std::string line = text.substr(start, nl - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        out.push_back(line);
    }
    out.push_back(text.substr(start));
    return out;
}

class LineIndexTest : public testenv::ProgramFolderTest {
protected:
    void check(const std::string& text, const std::string& what)
    {
        const std::string path = tmp("text.txt");
        testenv::WriteFile(path, text);
        platform::LineIndex index;
        std::string error;
        ASSERT_TRUE(index.Open(path, &error)) << error;
        const auto want = reference(text);
        ASSERT_EQ(index.Count(), want.size()) << what;
        for (size_t i = 0; i < want.size(); ++i)
            EXPECT_EQ(index.Line(i), want[i]) << what << " element " << i;
        // backwards and at random: each element read back from the file
        std::mt19937 rng(7);
        for (int k = 0; k < 200 && !want.empty(); ++k) {
            const size_t i = rng() % want.size();
            EXPECT_EQ(index.Line(i), want[i]) << what << " element " << i;
        }
        EXPECT_EQ(index.Line(want.size()), "");
    }
};

TEST_F(LineIndexTest, ElementsOfSmallTexts)
{
    struct Case { const char* what; std::string text; };
    const Case cases[] = {
        {"empty file: one empty element", ""},
        {"no line end", "a"},
        {"ended by CR LF", "a\r\n"},
        {"LF and a last line without end", "a\nb"},
        {"empty lines", "a\r\nb\r\n\r\n"},
        {"a CR inside a line stays", "a\rb\r\n"},
        {"only line ends, several in 64 bytes", std::string(300, '\n')},
    };
    for (const Case& c : cases)
        check(c.text, c.what);
}

TEST_F(LineIndexTest, LongFilesAcrossBlocksAndLongLines)
{
    std::mt19937 rng(42);
    std::string text;
    while (text.size() < 3u << 20) {
        const size_t len = rng() % 4 == 0 ? rng() % 200 : 79;
        text += std::string(len, static_cast<char>('a' + rng() % 26));
        text += rng() % 2 ? "\r\n" : "\n";
    }
    text += std::string(3u << 20, 'z') + "\r\n" + "Schluss";
    check(text, "3 MiB of lines, then one line longer than a read block");
}

TEST_F(LineIndexTest, MissingFileOrFolderIsNoIndex)
{
    platform::LineIndex index;
    std::string error;
    EXPECT_FALSE(index.Open(tmp("fehlt.txt"), &error));
    EXPECT_NE(error.find("fehlt.txt"), std::string::npos);
    EXPECT_FALSE(index.Open(home(), &error));
    EXPECT_EQ(index.Count(), 0u);
}

} // namespace

} // namespace test_LineIndex_cases
