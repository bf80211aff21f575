// A list journal is applied only to the list it was written for and only
// when it is whole.
#include "TestEnv.h"
#include "core/Records.h"
#include "core/TipListJournal.h"
#include "core/TipListSides.h"

#include <fcntl.h>
#include <functional>
#include <sys/stat.h>

namespace test_TipListJournal_cases {
namespace {

using testenv::ReadFile;
using testenv::WriteFile;
using TipListJournal::Zustand;

std::string journalRows(int count, int first)
{
    std::string bytes;
    for (int i = 0; i < count; ++i) {
        TippSatz t;
        t.IdNr = first + i;
        for (int k = 0; k < 5; ++k)
            t.Zahlen[k] = static_cast<uint8_t>(1 + (first + i + k * 7) % 50);
        t.Eurozahlen[0] = 1;
        t.Eurozahlen[1] = 2;
        bytes.append(reinterpret_cast<const char*>(&t), sizeof t);
    }
    return bytes;
}

void journalAgeBy(const std::string& path, int seconds)
{
    struct stat st;
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    timespec times[2] = {st.st_atim, st.st_mtim};
    times[0].tv_sec -= seconds;
    times[1].tv_sec -= seconds;
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

class TipListJournalTest : public testenv::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        list = tmp("L.qxt");
        jrn = TipListSides::Of(list).jrn;
        rows = journalRows(5000, 1);
        WriteFile(list, rows);
    }
    Zustand zustand()
    {
        const auto e = TipListJournal::Read(list);
        EXPECT_TRUE(e.has_value());
        return e ? e->zustand : Zustand::Unlesbar;
    }
    std::string list, jrn, rows;
    const TipListJournal::Entry filter{"FILTER", {{"NR", "7"}, {"ANWENDEN", "1"}, {"WERTE", "101,105"}}};
};

TEST_F(TipListJournalTest, BelongsToTheListItWasWrittenFor)
{
    const std::string other = journalRows(5000, 2);
    struct Case {
        const char* what;
        std::function<void()> change;
        Zustand expected;
    } cases[] = {
        {"the list as it was", [] {}, Zustand::Passend},
        {"flags, marks and slip numbers changed in place",
         [&] {
             std::string b = rows;
             auto* t = reinterpret_cast<TippSatz*>(b.data());
             t[0].FilterFlags = -1;
             t[0].FilterTreffer = 30;
             t[1].Markiert = 1;
             t[4095].SetScheinNr("12");
             WriteFile(list, b);
         },
         Zustand::Passend},
        {"another list of another length", [&] { WriteFile(list, journalRows(3000, 1)); }, Zustand::Fremd},
        {"another list of the same length", [&] { WriteFile(list, other); }, Zustand::Fremd},
        {"the same rows, older than the journal", [&] { journalAgeBy(list, 3600); }, Zustand::Fremd},
        {"the list gone", [&] { std::remove(list.c_str()); }, Zustand::Fremd},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile(list, rows);
        ASSERT_TRUE(TipListJournal::Write(list, filter));
        c.change();
        const auto e = TipListJournal::Read(list);
        ASSERT_TRUE(e.has_value());
        EXPECT_EQ(e->zustand, c.expected);
        EXPECT_EQ(TipListJournal::Hindernis(list, *e).empty(), c.expected == Zustand::Passend);
        // what the journal says of the pass is read back as written
        EXPECT_EQ(e->kind, "FILTER");
        EXPECT_EQ(e->Value("WERTE"), "101,105");
    }
}

TEST_F(TipListJournalTest, ARestoreBelongsToTheListBeforeAndToTheBackupItCopiesBack)
{
    const std::string bak = TipListSides::Of(list).bak;
    const std::string kurz = rows.substr(0, 20 * sizeof(TippSatz));
    WriteFile(bak, rows);
    WriteFile(list, kurz);
    ASSERT_TRUE(TipListJournal::Write(list, {"RESET", {}}, nullptr, bak));
    EXPECT_EQ(zustand(), Zustand::Passend) << "killed before the swap";
    WriteFile(list, rows);
    EXPECT_EQ(zustand(), Zustand::Passend) << "killed after the swap";
    WriteFile(list, journalRows(20, 9));
    EXPECT_EQ(zustand(), Zustand::Fremd);
}

TEST_F(TipListJournalTest, AJournalNotWhollyWrittenByThisProgramIsUnreadable)
{
    ASSERT_TRUE(TipListJournal::Write(list, filter));
    const std::string whole = ReadFile(jrn);
    // cut anywhere, a journal is never taken in part
    for (size_t n = 0; n < whole.size(); ++n) {
        WriteFile(jrn, whole.substr(0, n));
        EXPECT_EQ(zustand(), Zustand::Unlesbar) << whole.substr(0, n);
    }
    WriteFile(jrn, whole);
    EXPECT_EQ(zustand(), Zustand::Passend);

    struct Case {
        const char* what;
        std::string text;
        Zustand expected;
    } cases[] = {
        {"binary", std::string("FILTER\r\nNR=7") + '\0' + "\x01\xff\r\n", Zustand::Unlesbar},
        {"a line without a value", "FILTER\r\nNR 7\r\n", Zustand::Unlesbar},
        {"no kind", "\r\nNR=7\r\n", Zustand::Unlesbar},
        {"identity without its closing line", "FILTER\r\nNR=7\r\nANWENDEN=0\r\nLAENGE=1\r\nZEIT=1\r\nKOPF=1\r\n",
         Zustand::Unlesbar},
        // journals of the previous version carry no identity
        {"older, whole", "FILTER\r\nNR=7\r\nANWENDEN=1\r\nWERTE=101\r\n", Zustand::Passend},
        {"older, removing a filter", "FILTER\r\nNR=7\r\nANWENDEN=0\r\n", Zustand::Passend},
        {"older restore", "RESET\r\n", Zustand::Passend},
        {"older, cut after its number", "FILTER\r\nNR=1\r\n", Zustand::Unlesbar},
        {"older, cut before its values", "FILTER\r\nNR=1\r\nANWENDEN=1\r\n", Zustand::Unlesbar},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile(jrn, c.text);
        EXPECT_EQ(zustand(), c.expected);
    }
    EXPECT_TRUE(TipListJournal::Remove(list));
    EXPECT_FALSE(TipListJournal::Read(list).has_value());
}

} // namespace
} // namespace test_TipListJournal_cases
