/*
 * Checks ReadRtf on small literal documents: one test flattens the result with RtfLines and
 * compares plain lines, the other walks the runs of a paragraph to check their formatting.
 */
#include "platform/RtfReader.h"

#include <gtest/gtest.h>

namespace test_RtfReader_cases {
namespace {

using platform::ReadRtf;
using platform::RtfLines;

TEST(RtfReader, TextOfParagraphsWithoutTablesAndDestinations)
{
    struct Case {
        const char* rtf;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Arial;}}{\\colortbl ;\\red0\\green0\\blue128;}\\f0 Hallo\\par Welt}",
         {"Hallo", "Welt"}},
        {"{\\rtf1 Gr\\'fc\\'dfe\\par}", {"Grüße"}},
        {"{\\rtf1\\uc1 A\\u8364?B}", {"A€B"}},
        {"{\\rtf1 a{\\*\\generator Writer 5;}b\\line c}", {"ab", "c"}},
        {"{\\rtf1 \\{x\\}\\\\\\tab y}", {"{x}\\\ty"}},
        {"{\\rtf1 \\par\\par z}", {"", "", "z"}},
    };
    for (const auto& c : cases) {
        const auto doc = ReadRtf(c.rtf);
        EXPECT_TRUE(doc.ok);
        EXPECT_EQ(RtfLines(doc), c.lines) << c.rtf;
    }
    EXPECT_FALSE(ReadRtf("plain text").ok);
}

TEST(RtfReader, RunsKeepBoldItalicAndUnderline)
{
    // The closing brace brings back the formatting from before the group, so "d" is underlined but
    // neither bold nor italic.
    const auto doc = ReadRtf("{\\rtf1 a{\\b b\\i c}\\ul d\\ulnone e\\b f\\b0 g}");
    ASSERT_EQ(doc.paragraphs.size(), 1u);
    const auto& p = doc.paragraphs[0];
    std::string marks;
    for (const auto& r : p)
        marks += r.text + ":" + (r.bold ? "b" : "") + (r.italic ? "i" : "") + (r.underline ? "u" : "") + " ";
    EXPECT_EQ(marks, "a: b:b c:bi d:u e: f:b g: ");
}

} // namespace

} // namespace test_RtfReader_cases
