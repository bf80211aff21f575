// The tip-row listing file and its printout.
#include "PrintRecorder.h"
#include "OpenList.h"
#include "TestEnv.h"
#include "TipRows.h"
#include "core/Globals.h"
#include "core/StatusHook.h"
#include "core/VbRuntime.h"
#include "platform/Modal.h"
#include "platform/TextFile.h"
#include "tiplist/modTipp2Log.h"

#include <cstdio>
#include <filesystem>
#include <map>

namespace test_Listing_cases {
namespace {

namespace fs = std::filesystem;
using platform::modal::TestResponder;

// Row r belongs to slip (r - 1) / n + 1, numbered from 0000101: with n = 5, row 16 starts slip 4,
// 0000104. n must be at least 1, as it divides. The five numbers are consecutive within 1 to 50;
// the two after them lie within 1 to 12 and are never equal.
std::vector<TippSatz> rowsOf(int count, int n)
{
    std::vector<TippSatz> rows;
    for (int r = 1; r <= count; ++r) {
        const int s = (r - 1) / n + 1;
        char nr[16];
        std::snprintf(nr, sizeof nr, "%07d", 100 + s);
        rows.push_back(testenv::Row({r % 46 + 1, r % 46 + 2, r % 46 + 3, r % 46 + 4, r % 46 + 5}, r % 12 + 1,
                                    (r + 5) % 12 + 1, nr));
    }
    return rows;
}

// the door of a window whose user answers Yes
SaveOnName::Target door(const std::string& listing)
{
    return SaveOnName::Decide(listing, SaveOnName::Kind{".lst"});
}

class Listing : public testenv::ProgramFolderTest {
protected:
    std::string list() const { return tmp("Liste.qxt"); }
    // Each call overwrites Liste.qxt and Liste.lst, and both stay on disk for tests that go on
    // reading or printing them.
    std::vector<std::string> write(const std::vector<TippSatz>& rows, int n, const std::string& sep = ".")
    {
        testenv::WriteRows(list(), rows);
        std::string error;
        EXPECT_TRUE(modTipp2Log::WriteTipplisting(list(), tmp("Liste.lst"), n, sep, &error)) << error;
        bool ended = false;
        auto lines = platform::SplitLines(testenv::ReadFile(tmp("Liste.lst")), &ended);
        EXPECT_TRUE(ended);
        return lines;
    }
};

TEST_F(Listing, ExactLayoutOfFullAndFinalBlocks)
{
    // Seven rows at two a slip: three full slips form the first block, the seventh row alone opens
    // the fourth slip, and its missing row is padded with a fill cell.
    std::vector<TippSatz> rows = {
        testenv::Row({3, 17, 22, 41, 49}, 2, 11, "0000042"), testenv::Row({1, 2, 3, 4, 5}, 0, 0, "0000042"),
        testenv::Row({7, 8, 9, 10, 11}, 1, 2, "0000043"),    testenv::Row({12, 20, 30, 40, 50}, 12, 1, "0000043"),
        testenv::Row({6, 16, 26, 36, 46}, 3, 4, "  44"),     testenv::Row({5, 15, 25, 35, 45}, 5, 6, "  44"),
        testenv::Row({2, 4, 6, 8, 10}, 7, 8, "0000045"),
    };
    const std::string dashes(24, '-');
    const std::string fill = "|" + std::string(22, ' ') + "|";
    const std::vector<std::string> want = {
        " Dateiname: Liste.lst",
        " --------------------",
        "",
        " Nr. 1            0000042   Nr. 2            0000043   Nr. 3            0000044",
        " " + dashes + "   " + dashes + "   " + dashes,
        " | 03 17 22 41 49: 02 11|   | 07 08 09 10 11: 01 02|   | 06 16 26 36 46: 03 04|",
        " | 01 02 03 04 05: 00 00|   | 12 20 30 40 50: 12 01|   | 05 15 25 35 45: 05 06|",
        " " + dashes + "   " + dashes + "   " + dashes,
        " Nr. 4            0000045   ",
        " " + dashes + "   ",
        " | 02 04 06 08 10: 07 08|   ",
        " " + fill + "   ",
        " " + dashes + "   ",
    };
    auto got = write(rows, 2);
    // the slip number in seven digits as every view shows it, also where the
    // list holds the plain digits an earlier editor saved
    EXPECT_EQ(got, want);
    for (size_t i = 3; i < 8; ++i)
        EXPECT_EQ(got[i].size(), 79u) << i;
}

TEST_F(Listing, BlocksFollowTheSlipCount)
{
    struct Case {
        const char* what;
        int rows, n;
        size_t lines;              // without the three head lines
        size_t finalLength;        // length of the final block's lines, 0 = none
        int fillCells;
    };
    // A block has N + 3 lines: header, dashes, N rows, dashes. With 27 rows and N = 5 the first
    // block takes 15, the other 12 make two whole slips and one of two rows: 16 lines in all,
    // final length 1 + 3 * 27 = 82, three fill cells.
    const Case cases[] = {
        {"empty list", 0, 5, 0, 0, 0},
        {"exactly 3N rows", 15, 5, 8, 0, 0},
        {"3N + 1 rows", 16, 5, 16, 28, 4},
        {"4N rows: one whole slip, no fill", 20, 5, 16, 28, 0},
        {"5N + 2 rows", 27, 5, 16, 82, 3},
        {"N = 1: every row a slip", 5, 1, 8, 55, 0},
        {"0 tips per slip count as 1", 4, 0, 8, 28, 0},
    };
    for (const Case& c : cases) {
        // rowsOf divides by n and so gets at least 1, while the listing is given the raw 0 to show
        // that it copes on its own.
        auto lines = write(rowsOf(c.rows, c.n < 1 ? 1 : c.n), c.n);
        ASSERT_EQ(lines.size(), 3 + c.lines) << c.what;
        int fills = 0;
        for (size_t i = 3; i < lines.size(); ++i) {
            const bool finalBlock = c.finalLength && i >= lines.size() - ((c.n < 1 ? 1 : c.n) + 3);
            EXPECT_EQ(lines[i].size(), finalBlock ? c.finalLength : 79u) << c.what << " line " << i;
            // Adds at most one per line, which suffices because just the last slip of a list can
            // be short.
            fills += lines[i].find("|" + std::string(22, ' ') + "|") != std::string::npos;
        }
        EXPECT_EQ(fills, c.fillCells) << c.what;
    }
    // N = 1: each header names its own slip number
    auto lines = write(rowsOf(4, 1), 1);
    EXPECT_EQ(lines[3], " Nr. 1            0000101   Nr. 2            0000102   Nr. 3            0000103");
    EXPECT_EQ(lines[7], " Nr. 4            0000104   ");
}

TEST_F(Listing, GroupedOrdinalsAndATrailingPartialRecord)
{
    auto rows = rowsOf(1000, 1);
    // 1,000 slips make 333 blocks of three with one left over; at N = 1 a block has 4 lines, so
    // its header is the fourth from the end.
    auto lines = write(rows, 1, ".");
    // slip 1,000 is the first slip of the last block
    const std::string& header = lines[lines.size() - 4];
    EXPECT_EQ(header, " Nr. 1.000        0001100   ");
    EXPECT_EQ(vb::CharCount(header), 28u);

    const std::string whole = testenv::ReadFile(tmp("Liste.lst"));
    // Too few bytes for a whole row; the listing is then written again over the same file and must
    // equal the first one.
    std::string bytes = testenv::ReadFile(list()) + std::string(10, '\x07');
    testenv::WriteFile(list(), bytes);
    ASSERT_TRUE(modTipp2Log::WriteTipplisting(list(), tmp("Liste.lst"), 1, "."));
    EXPECT_EQ(testenv::ReadFile(tmp("Liste.lst")), whole) << "the partial record is not listed";
}

TEST_F(Listing, OddValuesSlipNumbersAndSeparatorsKeepTheirText)
{
    auto rows = rowsOf(1000, 1);
    rows[0] = testenv::Row({150, 2, 3, 4, 255}, 100, 9);
    // Byte 0x84 becomes a character of three bytes in UTF-8, so the 25 columns of the header's
    // start take 27 bytes below.
    const char raw[7] = {'A', '\x01', '\x84', 'z', ' ', ' ', '9'};
    std::copy(raw, raw + 7, rows[0].ScheinNr);
    auto lines = write(rows, 1, "ab");
    // a control byte shows as a blank, a byte of the old code page as its character
    EXPECT_EQ(lines[3].substr(0, 27), " Nr. 1            A \xE2\x80\x9Ez  9");
    // numbers beyond two digits widen their cell
    EXPECT_EQ(lines[5].substr(0, 31), " | 150 02 03 04 255: 100 09|   ");
    // 150, 255 and 100 have a third digit each: 79 + 3.
    EXPECT_EQ(lines[5].size(), 82u);
    // a separator of two characters counts twice in the header's width
    EXPECT_EQ(lines[lines.size() - 4], " Nr. 1ab000       0001100   ");
}

TEST_F(Listing, CreateReplacesTheOldListingAndNeverTouchesTheList)
{
    std::map<int, std::vector<std::string>> panels;
    // The hook refers to the local panels, so it must be taken down at the end of the test. The
    // checks up to there are EXPECT, which carry on after a failure; an ASSERT would return and
    // leave the hook set.
    StatusHook::SetPanelTextHook([&](int p, const std::string& t) { panels[p].push_back(t); });
    struct Case { const char* list; const char* listing; };
    // The extension is exchanged for .qxt as for .QXT, but a list that itself ends in .lst gets a
    // second one, as its listing would otherwise overwrite it.
    const Case cases[] = {{"Liste.qxt", "Liste.lst"}, {"GROSS.QXT", "GROSS.lst"}, {"X.lst", "X.lst.lst"}};
    for (const Case& c : cases) {
        const std::string path = tmp(c.list);
        testenv::WriteRows(path, rowsOf(3, 1));
        const std::string listBytes = testenv::ReadFile(path);
        testenv::WriteFile(tmp(c.listing), "alte Zeile\r\n");
        testenv::NameOpenList(path, testenv::OpenCompanion());
        std::string failure;
        EXPECT_EQ(modTipp2Log::CreateTipplisting(&failure, door), tmp(c.listing)) << c.list;
        EXPECT_EQ(failure, "") << c.list;
        EXPECT_EQ(testenv::ReadFile(path), listBytes) << c.list;
        const std::string listing = testenv::ReadFile(tmp(c.listing));
        EXPECT_EQ(listing.find("alte Zeile"), std::string::npos) << c.list;
        EXPECT_EQ(listing.rfind(std::string(" Dateiname: ") + c.listing + "\r\n", 0), 0u) << c.list;
    }
    EXPECT_EQ(panels[4], (std::vector<std::string>{"Erzeuge Tippreihen-Auflistung, bitte warten...", "",
                                                   "Erzeuge Tippreihen-Auflistung, bitte warten...", "",
                                                   "Erzeuge Tippreihen-Auflistung, bitte warten...", ""}));

    // a list that cannot be read: the failure for the window, nothing returned
    panels.clear();
    testenv::NameOpenList(tmp("fehlt.qxt"), testenv::OpenCompanion());
    std::string failure;
    EXPECT_EQ(modTipp2Log::CreateTipplisting(&failure, door), "");
    EXPECT_EQ(failure.rfind("Die Datei(en) konnten nicht erzeugt werden!\n", 0), 0u) << failure;
    // After a failure the panel keeps FEHLER! where a success clears it.
    EXPECT_EQ(panels[4], (std::vector<std::string>{"Erzeuge Tippreihen-Auflistung, bitte warten...", "FEHLER!"}));
    EXPECT_FALSE(fs::exists(tmp("fehlt.lst")));
    StatusHook::SetPanelTextHook({});
}

class ListingPrint : public Listing {
protected:
    testenv::PrintRecorder printer;
    // The dialog's answer is queued first, since the print call takes it while running. Exactly
    // one job is expected, so callers clear printer.jobs before printing again and must not use a
    // reference returned earlier after that.
    const testenv::PrintJob& print(int rows, int n)
    {
        write(rowsOf(rows, n), n);
        platform::LineIndex index;
        EXPECT_TRUE(index.Open(tmp("Liste.lst")));
        TestResponder::Push("printer " + tmp("out.pdf"));
        EXPECT_TRUE(modTipp2Log::PrintTipplisting(nullptr, index, n));
        EXPECT_EQ(printer.jobs.size(), 1u);
        return *printer.jobs.back();
    }
};

// Whole blocks a page; the page total is counted by the rule that breaks the
// pages (the old estimate from the line count said 2 for 15 blocks of N = 6).
TEST_F(ListingPrint, WholeBlocksAPageAndATrueTotal)
{
    struct Case { int n, blocks, perPage, pages; };
    // 12 blocks at 9 a page give 9 + 3, 15 at 7 give 7 + 7 + 1. perPage is stated, not worked out
    // from the height: at N = 6 an eighth block would still pass the height check below.
    const Case cases[] = {{5, 12, 9, 2}, {6, 15, 7, 3}, {10, 6, 5, 2}, {12, 5, 4, 2}};
    for (const Case& c : cases) {
        printer.jobs.clear();
        // Three slips of n rows fill one block, so no block here is short.
        const testenv::PrintJob& job = print(3 * c.n * c.blocks, c.n);
        EXPECT_EQ(job.pages, c.pages) << c.n;
        EXPECT_EQ(job.paperSize, platform::printer::kPaperA4);
        EXPECT_EQ(job.orientation, platform::printer::kPortrait);
        for (int p = 1; p <= job.pages; ++p) {
            const auto page = job.Page(p);
            ASSERT_GE(page.size(), 3u);
            const std::string total = " S. " + std::to_string(p) + "/" + std::to_string(c.pages);
            EXPECT_EQ(page[0].y, 550);
            EXPECT_EQ(page[0].text.rfind(" Dateiname: Liste.lst ___", 0), 0u) << page[0].text;
            EXPECT_EQ(page[0].text.substr(79 - total.size()), total);
            EXPECT_EQ(page[0].text.size(), 79u);
            EXPECT_EQ(page.back().y, 16000);
            EXPECT_EQ(page.back().text.size(), 79u) << "footer";
            int body = 0;
            for (size_t i = 2; i + 1 < page.size(); ++i) {
                EXPECT_EQ(page[i].y, 1100 + 200 * static_cast<int>(i - 2));
                // A line takes 200 units; its lower edge may reach the footer at 16000 but not
                // pass it.
                EXPECT_LE(page[i].y + 200, 16000);
                EXPECT_EQ(page[i].x, 1120);
                ++body;
            }
            // Later pages may hold fewer blocks; the first is full in each case, for N = 5 with 9
            // * 8 = 72 lines.
            if (p == 1) {
                EXPECT_EQ(body, c.perPage * (c.n + 3)) << c.n;
            }
            EXPECT_NE(page[2].text.find("Nr."), std::string::npos) << "a page begins with a block";
        }
    }
}

TEST_F(ListingPrint, OnlyTheHeadLinesAndCancel)
{
    const testenv::PrintJob& job = print(0, 5);
    EXPECT_EQ(job.pages, 1);
    ASSERT_EQ(job.texts.size(), 4u);   // header, its empty line, the empty last element, footer
    EXPECT_EQ(job.texts[2].text, "");
    EXPECT_EQ(job.texts[2].y, 1100);
    // The page number is seven characters long and closes the line of 79, so it starts at 72.
    EXPECT_EQ(job.texts[0].text.substr(72), " S. 1/1");

    testenv::PanelRecorder panels;
    platform::LineIndex index;
    ASSERT_TRUE(index.Open(tmp("Liste.lst")));
    TestResponder::Push("cancel");   // told by the dialog's window side, not here
    EXPECT_FALSE(modTipp2Log::PrintTipplisting(&panels, index, 5));
    EXPECT_EQ(panels.text[1], "Ausdruck abgebrochen!");
    EXPECT_EQ(panels.width[1], 2200);
    // Still the one job of the first print: cancelling starts none.
    EXPECT_EQ(printer.jobs.size(), 1u);
}

} // namespace

} // namespace test_Listing_cases
