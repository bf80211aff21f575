// Old lists of 17-byte rows: recognised by their times and their bytes,
// converted in place through a work file.
#include "ListRows.h"
#include "TestEnv.h"

#include "core/modFileInfo.h"
#include "platform/Modal.h"
#include "tiplist/ModConvertTipp.h"
#include "platform/WorkFile.h"

#include <cstring>
#include <filesystem>

namespace fs = std::filesystem;
using namespace testenv;
namespace test_ConvertTipp_cases {

namespace {

// Old rows with every field set: numbers, flags, mark, Euro numbers.
std::vector<TippSatzAlt> OldRows(int n)
{
    std::vector<TippSatzAlt> rows(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        // The ids step by 4007 from 1, so the 45 rows of the largest list here run up to 1 + 4007
        // * 44 = 176309 without a repeat. The mark alternates between 0 and 1.
        TippSatz t = RowOfId(1 + 4007 * i, 0x41 + i, static_cast<uint8_t>(i % 2));
        TippSatzAlt& a = rows[static_cast<size_t>(i)];
        a.IdNr = t.IdNr;
        std::memcpy(a.Zahlen, t.Zahlen, 5);
        a.FilterFlags = t.FilterFlags;
        a.FilterTreffer = t.FilterTreffer;
        a.Markiert = t.Markiert;
        // The pair runs in opposite directions through 1 to 12: row 0 gets 1 and 12, row 11 gets
        // 12 and 1, row 12 starts over. The two always add up to 13, so they are never equal.
        a.Eurozahlen[0] = static_cast<uint8_t>(1 + i % 12);
        a.Eurozahlen[1] = static_cast<uint8_t>(12 - i % 12);
    }
    return rows;
}

std::string OldBytes(const std::vector<TippSatzAlt>& rows)
{
    // Takes the rows as they lie in memory, so the text has 17 bytes a row only while TippSatzAlt
    // carries no padding. The literal 17s in the cases below count on that.
    return std::string(reinterpret_cast<const char*>(rows.data()), rows.size() * sizeof(TippSatzAlt));
}

// The 24-byte rows a conversion must give: the old bytes, then "0000000".
std::string Converted(const std::vector<TippSatzAlt>& rows)
{
    // The filler is seven '0' characters, not zero bytes; 17 + 7 gives the 24 bytes of a current
    // row.
    std::string out;
    for (const auto& a : rows)
        out += std::string(reinterpret_cast<const char*>(&a), sizeof a) + "0000000";
    return out;
}

// Sets all three file times to the same moment. A failed ASSERT_TRUE leaves only this helper; the
// calling test runs on, though marked as failed.
void Stamp(const std::string& path, std::time_t t)
{
    ASSERT_TRUE(modFileInfo::SetFileTimes(path, t, t, t));
}

class ConvertTipp : public ProgramFolderTest {};

TEST_F(ConvertTipp, OldOnlyWithAnOldTimeAndBytesThatReadAsOldRows)
{
    std::vector<TippSatz> current;
    for (int i = 0; i < 17; ++i)
        current.push_back(RowOfId(1 + 99991 * i));
    const std::string current24 = Bytes(current);   // 408 bytes: 17 rows of 24 or 24 rows of 17
    const std::string old17 = OldBytes(OldRows(24));  // 408 bytes too
    // One second apart, to pin the limit as exclusive: 23:59:59 on the 9th still counts as old,
    // midnight of the 10th no longer does.
    const std::time_t before = LocalTime(2015, 11, 9, 23, 59, 59), threshold = LocalTime(2015, 11, 10);
    // The short cases set the least length: 16 bytes are no row, while 20 bytes are one row of 17
    // with 3 left over and still count as old.
    struct Case {
        const char* what;
        std::string bytes;
        std::time_t when;
        bool old;
    } cases[] = {
        {"old rows, written on 9 November 2015", old17, before, true},
        {"old rows, every time on the threshold", old17, threshold, false},
        {"current rows restored with old times", current24, before, false},
        {"shorter than one old row", old17.substr(0, 16), before, false},
        {"one old row and a bit", old17.substr(0, 20), before, true},
        {"empty", "", before, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = tmp("Liste.qxt");
        WriteFile(path, c.bytes);
        // Has to follow WriteFile, since writing sets the modification time to now.
        Stamp(path, c.when);
        EXPECT_EQ(ModConvertTipp::IsOldTipList(path), c.old);
        EXPECT_EQ(ReadFile(path), c.bytes) << "the test only reads";
    }
    // A missing list is simply not old; the question gives no error.
    EXPECT_FALSE(ModConvertTipp::IsOldTipList(tmp("fehlt.qxt")));
}

TEST_F(ConvertTipp, ConversionWritesSlipNumbersAndStampsTheFile)
{
    const auto rows = OldRows(10);
    // The second case holds 3 * 17 + 5 = 56 bytes: three whole rows become 72 bytes and the 5 left
    // over vanish.
    struct Case {
        const char* what;
        std::string name;
        std::string bytes;
        std::string expected;
        fs::perms mode;   // the user's, kept by the rewrite
    } cases[] = {
        {"170 bytes give ten rows", "Alt.qxt", OldBytes(rows), Converted(rows), fs::perms(0600)},
        {"an incomplete last record is dropped", "Rest.QXT", OldBytes(rows).substr(0, 3 * 17 + 5),
         Converted({rows.begin(), rows.begin() + 3}), fs::perms(0640)},
        {"a list named like the work file", "Woche.new", OldBytes(rows), Converted(rows), fs::perms(0666)},
        {"under one row nothing changes", "Kurz.qxt", OldBytes(rows).substr(0, 16), OldBytes(rows).substr(0, 16),
         fs::perms(0604)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = tmp(c.name);
        WriteFile(path, c.bytes);
        fs::permissions(path, c.mode);
        // The old stamp comes last, after the write, so that a recent time found later can only
        // come from the conversion.
        Stamp(path, LocalTime(2012, 5, 1));
        // a file of the user's at the name earlier versions used for the work
        const std::string theirs = path.substr(0, path.rfind('.')) + ".new";
        // For Woche.new both names are the same, and writing the notes would destroy the list
        // under test.
        if (theirs != path)
            WriteFile(theirs, "meine Notizen");
        const std::time_t start = std::time(nullptr);
        std::string failure;
        // Success is expected for the 16-byte file too: having nothing to convert is not a
        // failure.
        ASSERT_TRUE(ModConvertTipp::ConvertTipList(path, &failure)) << failure;
        EXPECT_EQ(ToHex(ReadFile(path)), ToHex(c.expected));
        EXPECT_NE(ModConvertTipp::WorkPath(path), path);
        EXPECT_FALSE(fs::exists(ModConvertTipp::WorkPath(path)));
        EXPECT_EQ(fs::status(path).permissions() & fs::perms::all, c.mode);
        if (theirs != path) {
            EXPECT_EQ(ReadFile(theirs), "meine Notizen");
        }
        // Only lists with at least one whole old row are rewritten, so only they must carry new
        // times. The creation time is fetched but not compared.
        if (c.bytes.size() >= 17) {
            std::time_t cr = 0, a = 0, w = 0;
            ASSERT_TRUE(modFileInfo::GetFileTimes(path, cr, a, w));
            EXPECT_GE(w, start);
            EXPECT_GE(a, start);
            // With new times and 24-byte rows the list no longer passes as old, so the check would
            // not send it through conversion a second time.
            EXPECT_FALSE(ModConvertTipp::IsOldTipList(path));
        }
    }
}

TEST_F(ConvertTipp, ProgressEveryThirdRowOf45)
{
    const std::string path = tmp("Alt.qxt");
    // The file keeps its fresh time: ConvertTipList does not ask for an old one, that is left to
    // IsOldTipList.
    WriteFile(path, OldBytes(OldRows(45)));
    // Must exist before the conversion starts, or the first messages would be missed.
    StatusRecorder status;
    std::string failure;
    ASSERT_TRUE(ModConvertTipp::ConvertTipList(path, &failure)) << failure;
    std::vector<std::string> expected = {"konvertiere Tipp. Bitte warten..."};
    for (int i = 3; i <= 45; i += 3)
        expected.push_back(std::to_string(i) + " von 45 konvertiert");
    // The closing empty text clears the status after the last count. With the opening line and the
    // 15 counts from 3 to 45, 17 messages are expected, in this order.
    expected.push_back("");
    EXPECT_EQ(status.all[4], expected);
    EXPECT_FALSE(status.hourglass);
}

TEST_F(ConvertTipp, AFailedConversionLeavesTheListAndSaysSo)
{
    const std::string path = tmp("Alt.qxt");
    const std::string bytes = OldBytes(OldRows(10));
    WriteFile(path, bytes);
    // the work file cannot be made: a folder with content holds its name and
    // every other it could take
    for (const std::string& name : platform::WorkFile::NamesFor(path))
        WriteFile(name + "/x", "x");
    std::string failure;
    EXPECT_FALSE(ModConvertTipp::ConvertTipList(path, &failure));
    // The failure must come before anything is written to the list itself.
    EXPECT_EQ(ReadFile(path), bytes);
    // the list as the user knows it, with the reason in German, not its work file
    EXPECT_EQ(failure.rfind(path + "\r\nDatei bereits vorhanden (", 0), 0u) << failure;
    EXPECT_EQ(failure.find(".~wrk"), std::string::npos) << failure;
}

// The repair asked for by the user looks at the bytes only: a list of old
// rows with a recent time is converted, a current list stays byte for byte.
TEST_F(ConvertTipp, RepairConvertsOnlyBytesThatReadAsOldRows)
{
    std::vector<TippSatz> current;
    for (int i = 0; i < 17; ++i)
        current.push_back(RowOfId(1 + 99991 * i));
    // 24 old rows are 408 bytes, just like the 17 current ones, so length cannot tell the first
    // two cases apart. The single current row is also long enough for one old row with 7 bytes
    // over, and only its content rules it out.
    const auto old = OldRows(24);
    using R = ModConvertTipp::Repair;
    struct Case {
        const char* what;
        std::string bytes;
        R result;
        std::string after;
    } cases[] = {
        {"old rows written today", OldBytes(old), R::Converted, Converted(old)},
        {"current rows of the same length", Bytes(current), R::NotOld, Bytes(current)},
        {"one current row", Bytes({current[0]}), R::NotOld, Bytes({current[0]})},
        {"empty", "", R::NotOld, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = tmp("Liste.qxt");
        WriteFile(path, c.bytes);
        std::string failure;
        EXPECT_EQ(ModConvertTipp::RepairTipList(path, &failure), c.result);
        // NotOld is an answer, not an error, so it leaves the text empty just as a conversion
        // does.
        EXPECT_EQ(failure, "");
        EXPECT_EQ(ToHex(ReadFile(path)), ToHex(c.after));
    }

    std::string failure;
    // Unlike an empty list, which is NotOld, a missing one is Failed and gives a reason; the
    // attempt must not create the file either.
    EXPECT_EQ(ModConvertTipp::RepairTipList(tmp("fehlt.qxt"), &failure), R::Failed);
    EXPECT_NE(failure, "");
    EXPECT_FALSE(fs::exists(tmp("fehlt.qxt")));
}

} // namespace

} // namespace test_ConvertTipp_cases
