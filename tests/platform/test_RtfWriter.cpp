/*
 * Checks WriteRtf on two levels: the raw output is searched for its header, escapes and colour
 * switches, then ReadRtf reads it back and the lines and runs are compared. The round trip
 * therefore depends on the reader as well as the writer.
 */
#include "platform/RtfReader.h"
#include "platform/RtfWriter.h"

#include <gtest/gtest.h>

namespace test_RtfWriter_cases {
namespace {

using platform::RtfTextRun;
using platform::WriteRtf;

TEST(RtfWriter, DocumentReadsBackWithItsLinesAndRuns)
{
    // The values after the text are bold, underline and a 0xRRGGBB colour. Runs don't start
    // paragraphs, only the line breaks inside their text do.
    const std::vector<RtfTextRun> runs = {
        {"Titel", true, true, 0},
        {"   Grüße {x} \\ 100 €\r\n\r\n", false, false, 0},
        {"Ergebnis: ", true, false, 0},
        {"-1.850,00 Euro", true, false, 0xFF0000},
        {"\r\nEnde ✓", false, false, 0},
    };
    const std::string rtf = WriteRtf(runs, "Courier New", 11.25);
    // \fs counts half points: 11.25 points are 22.5, rounded to 23.
    EXPECT_EQ(rtf.rfind("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fmodern\\fcharset0 Courier New;}}\r\n"
                        "{\\colortbl ;\\red0\\green0\\blue0;\\red255\\green0\\blue0;}\r\n\\pard\\plain\\f0\\fs23 ",
                        0),
              0u)
        << rtf;
    EXPECT_EQ(rtf.substr(rtf.size() - 3), "}\r\n");
    // CP-1252 characters as such, others as Unicode escapes
    EXPECT_NE(rtf.find("Gr\\'fc\\'dfe \\{x\\} \\\\ 100 \\'80"), std::string::npos) << rtf;
    EXPECT_NE(rtf.find("\\u10003?"), std::string::npos) << rtf;

    const auto doc = platform::ReadRtf(rtf);
    ASSERT_TRUE(doc.ok);
    EXPECT_EQ(platform::RtfLines(doc),
              (std::vector<std::string>{"Titel   Grüße {x} \\ 100 €", "", "Ergebnis: -1.850,00 Euro", "Ende ✓"}));
    std::string marks;
    for (const auto& p : doc.paragraphs)
        for (const auto& r : p)
            marks += r.text + ":" + (r.bold ? "b" : "") + (r.underline ? "u" : "") + "|";
    // Colour is not part of the marks, and the two neighbouring bold runs come back as one. The
    // empty paragraph has no run and leaves no mark.
    EXPECT_EQ(marks, "Titel:bu|   Grüße {x} \\ 100 €:|Ergebnis: -1.850,00 Euro:b|Ende ✓:|");
    // the red run and only it switches colour
    const size_t red = rtf.find("\\cf2 -1.850,00");
    EXPECT_NE(red, std::string::npos) << rtf;
    // Bold and colour are switched back before the paragraph ends; \cf1 is the table's black, \cf2
    // its red.
    EXPECT_NE(rtf.find("\\b0\\cf1 \\par"), std::string::npos) << rtf;
}

TEST(RtfWriter, EmptyDocumentIsStillRichText)
{
    const std::string rtf = WriteRtf({}, "Arial", 10);
    const auto doc = platform::ReadRtf(rtf);
    EXPECT_TRUE(doc.ok);
    EXPECT_NE(rtf.find("\\fs20 "), std::string::npos);
    // Black is in the colour table even when no run asks for a colour.
    EXPECT_NE(rtf.find("\\red0\\green0\\blue0;"), std::string::npos);
}

} // namespace

} // namespace test_RtfWriter_cases
