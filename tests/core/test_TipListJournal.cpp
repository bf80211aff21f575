// A list journal is applied only to the list it was written for and only
// when it is whole.
#include "TestEnv.h"
#include "core/Records.h"
#include "core/TipListJournal.h"
#include "core/TipListSides.h"

#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace test_TipListJournal_cases {
namespace {

using testenv::ReadFile;
using testenv::WriteFile;
using TipListJournal::Zustand;

// Builds `count` rows as the raw bytes of a list file, with IdNr running up from `first`. The five
// numbers lie 7 apart modulo 50, so they are distinct and within 1..50: the row with IdNr 1 gets
// 2, 9, 16, 23 and 30. The same count with another `first` gives a list of equal length with
// different rows, which is how the tests make a foreign list that its length does not betray.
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

// Gives each test a fresh list of 5000 rows at `list`, the path of its journal in `jrn`, and the
// list's original bytes in `rows`. Tests write `rows` back to undo a change, so `rows` itself has
// to stay as SetUp left it. No journal and no companion are written here; a test that needs one
// writes it.
class TipListJournalTest : public testenv::ProgramFolderTest {
protected:
    void SetUp() override
    {
        // The base class goes first, since the paths below are taken from the program folder it
        // sets up.
        ProgramFolderTest::SetUp();
        list = tmp("L.qxt");
        jrn = TipListSides::Of(list).jrn;
        rows = journalRows(5000, 1);
        WriteFile(list, rows);
    }
    // Reads the journal afresh from disk on each call, so a test can change a file and ask again.
    // A missing journal fails the test here and comes back as Unlesbar, which spares the caller
    // from dereferencing an empty optional.
    Zustand zustand()
    {
        const auto e = TipListJournal::Read(list);
        EXPECT_TRUE(e.has_value());
        return e ? e->zustand : Zustand::Unlesbar;
    }
    std::string list, jrn, rows;
    // Filter number 7 belongs to bit 6 of FilterFlags (number minus one), so a row may gain 1 << 6
    // under this journal and still pass as the same list.
    const TipListJournal::Entry filter{"FILTER", {{"NR", "7"}, {"ANWENDEN", "1"}, {"WERTE", "101,105"}}};
};

// A change of bytes in place: row `r`'s field set by `f`.
std::function<void()> journalRowChange(const std::string& list, int r, std::function<void(TippSatz&)> f)
{
    // Captures by value because the lambda runs long after the case table is built. It reads the
    // file when called, not when created, so it changes whatever the case loop has just written.
    // `r` counts from 0 and is not checked: with 5000 rows the last valid one is 4999.
    return [list, r, f] {
        std::string b = ReadFile(list);
        f(reinterpret_cast<TippSatz*>(b.data())[r]);
        WriteFile(list, b);   // in place: the same inode
    };
}

// Each kind of journal allows the changes its own pass could have made before it was killed, and
// refuses other ones. The cases set one change at a time against one entry, so a wrong verdict
// points to the field or file that was judged wrongly.
TEST_F(TipListJournalTest, BelongsToTheListItWasWrittenForByWhatItIs)
{
    // With TREFFER=1 the marks may change in rows that carry one filter flag. A change of the
    // flags themselves is refused, because it would alter which rows belong to the group.
    const TipListJournal::Entry mark{"MARK", {{"TREFFER", "1"}, {"WERT", "1"}}};
    const TipListJournal::Entry alle{"MARKALLE", {{"WERT", "1"}}};
    // Names filters 1 and 7, so bits 0 and 6 may appear in the rows. Bit 2 (value 4) belongs to
    // filter 3 and makes the list a foreign one.
    const TipListJournal::Entry makro{
        "MAKRO", {{"FILTER", "1,7"}, {"WERTE1", "2,3"}, {"WERTE7", "101,105"}, {"NAME", "Makro/MAIN.mak"}}};
    // Putting back touches flags, hit counts and marks together, so a row found with those three
    // in a mixed state still passes. Fields outside them, such as the slip number, must be
    // unchanged.
    const TipListJournal::Entry zurueck{
        "ZURUECK", {{"DATEN", "L.qxt.~zur"}, {"DATEN_LAENGE", "0"}, {"DATEN_SUMME", "0"}, {"BEGLEITER", "-1"}}};
    const std::string ini = TipListSides::Companion(list);
    const std::string iniText = "[DATEI]\r\nName=L.qxt\r\n[VERWENDET]\r\nFILTER=0,0,0\r\n";
    // Sets the flag of filter 7 together with a hit count of 1, the pair that a row holds when
    // this one filter has hit it.
    auto flag7 = [](TippSatz& t) { t.FilterFlags |= 1 << 6, t.FilterTreffer = 1; };
    struct Case {
        const char* what;
        const TipListJournal::Entry* entry;
        std::function<void()> change;
        Zustand expected;
    } cases[] = {
        {"the list as it was", &filter, [] {}, Zustand::Passend},
        {"its filter's flag and hit count changed in place", &filter, journalRowChange(list, 4999, flag7),
         Zustand::Passend},
        {"another filter's flag (the same rows, F09 applied)", &filter,
         journalRowChange(list, 4999, [](TippSatz& t) { t.FilterFlags |= 1 << 8; }), Zustand::Fremd},
        {"a mark the filter pass does not set", &filter, journalRowChange(list, 0, [](TippSatz& t) { t.Markiert = 1; }),
         Zustand::Fremd},
        {"a slip number", &filter, journalRowChange(list, 4095, [](TippSatz& t) { t.SetScheinNr("12"); }),
         Zustand::Fremd},
        {"another list of another length", &filter, [&] { WriteFile(list, journalRows(3000, 1)); }, Zustand::Fremd},
        {"another list of the same length", &filter, [&] { WriteFile(list, journalRows(5000, 2)); }, Zustand::Fremd},
        {"the list renamed and the same bytes copied to its name", &filter,
         [&] {
             // Renaming instead of deleting keeps the old file in existence, so its inode number
             // cannot be given to the new file. The bytes at the list's name are then the same and
             // only the file's identity differs.
             ASSERT_EQ(std::rename(list.c_str(), tmp("Weg.qxt").c_str()), 0);
             WriteFile(list, rows);
         },
         Zustand::Fremd},
        {"the list gone", &filter, [&] { std::remove(list.c_str()); }, Zustand::Fremd},
        {"the companion with the pass's own keys", &filter,
         [&] { WriteFile(ini, "[DATEI]\r\nName=L.qxt\r\n[VERWENDET]\r\nFILTER=0,0,0,0,0,0,1\r\nLAUF=FILTER,7,1,x\r\n"); },
         Zustand::Passend},
        {"another companion", &filter, [&] { WriteFile(ini, "[DATEI]\r\nName=Andere.qxt\r\n[VERWENDET]\r\nFILTER=0\r\n"); },
         Zustand::Fremd},
        {"the companion gone", &filter, [&] { std::remove(ini.c_str()); }, Zustand::Fremd},
        {"a row moved into the marked group", &mark, journalRowChange(list, 1, [](TippSatz& t) {
             // The flag puts row 1 into the group after the journal was written, so the rows no
             // longer agree with what the journal recorded.
             t.FilterFlags = 1;
             t.Markiert = 0;
         }),
         Zustand::Fremd},
        {"the group's marks set", &mark,
         [&] {
             // This case needs flags in the rows before the journal is written, so it prepares the
             // list and replaces the journal the loop wrote. `t` points into `b`, so the marks set
             // through it after the Write reach the file with the second WriteFile.
             std::string b = ReadFile(list);
             auto* t = reinterpret_cast<TippSatz*>(b.data());
             // One bit each, filter 3 in row 2 and filter 4 in row 3, which puts both rows into
             // the group with one hit.
             t[2].FilterFlags = 4, t[3].FilterFlags = 8;
             WriteFile(list, b);
             ASSERT_TRUE(TipListJournal::Write(list, {"MARK", {{"TREFFER", "1"}, {"WERT", "1"}}}));
             t[2].Markiert = t[3].Markiert = 1;
             WriteFile(list, b);
         },
         Zustand::Passend},
        {"a mark outside the group", &mark, journalRowChange(list, 7, [](TippSatz& t) { t.Markiert = 1; }),
         Zustand::Fremd},
        {"every mark set", &alle,
         [&] {
             std::string b = ReadFile(list);
             for (size_t r = 0; r < 5000; ++r)
                 reinterpret_cast<TippSatz*>(b.data())[r].Markiert = 1;
             WriteFile(list, b);
         },
         Zustand::Passend},
        {"a flag beside the marks", &alle, journalRowChange(list, 9, flag7), Zustand::Fremd},
        {"both of the macro's filters set", &makro,
         journalRowChange(list, 17, [](TippSatz& t) { t.FilterFlags |= 1 | 1 << 6, t.FilterTreffer = 2; }),
         Zustand::Passend},
        {"a filter the macro does not apply", &makro, journalRowChange(list, 17, [](TippSatz& t) { t.FilterFlags |= 4; }),
         Zustand::Fremd},
        {"a mark beside the macro's flags", &makro, journalRowChange(list, 17, [](TippSatz& t) { t.Markiert = 1; }),
         Zustand::Fremd},
        {"the companion naming the macro with its filters and run", &makro,
         [&] {
             // The pass writes its filters, its run and the macro's name into the companion as
             // well. A process killed after that step leaves this text behind, and the journal
             // must still be taken for its list.
             WriteFile(ini, "[DATEI]\r\nName=L.qxt\r\n[VERWENDET]\r\nFILTER=1,0,0,0,0,0,1\r\nLAUF=MAKRO,0,1,x\r\n"
                            "[MAKRO]\r\nNAME=Makro/MAIN.mak\r\n");
         },
         Zustand::Passend},
        {"the companion naming another list beside the macro", &makro,
         [&] { WriteFile(ini, "[DATEI]\r\nName=Andere.qxt\r\n[VERWENDET]\r\nFILTER=0,0,0\r\n"); }, Zustand::Fremd},
        {"flags, hit counts and marks half put back", &zurueck, journalRowChange(list, 4500, [](TippSatz& t) {
             t.FilterFlags = 0x41, t.FilterTreffer = 2, t.Markiert = 1;
         }),
         Zustand::Passend},
        {"any companion beside the putting back (it goes back whole)", &zurueck,
         [&] { WriteFile(ini, "[DATEI]\r\nName=Andere.qxt\r\n"); }, Zustand::Passend},
        {"a slip number beside the putting back", &zurueck,
         journalRowChange(list, 4500, [](TippSatz& t) { t.SetScheinNr("12"); }), Zustand::Fremd},
        {"another list beside the putting back", &zurueck, [&] { WriteFile(list, journalRows(5000, 2)); },
         Zustand::Fremd},
    };
    // The order matters: list and companion are put in their starting state, the journal records
    // them, and only then does the case's change run. A journal written after the change would
    // describe the changed list and prove nothing.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile(list, rows);
        WriteFile(ini, iniText);
        ASSERT_TRUE(TipListJournal::Write(list, *c.entry));
        c.change();
        const auto e = TipListJournal::Read(list);
        ASSERT_TRUE(e.has_value());
        EXPECT_EQ(e->zustand, c.expected);
        const std::string hindernis = TipListJournal::Hindernis(list, *e);
        // Hindernis returns an empty text exactly when the journal fits. Callers can therefore
        // test the text alone, and a verdict without a reason, or a reason beside a fitting
        // journal, fails here.
        EXPECT_EQ(hindernis.empty(), c.expected == Zustand::Passend);
        if (c.expected == Zustand::Fremd) {
            EXPECT_NE(hindernis.find("gehört nicht zu dieser Tippliste\n" + list), std::string::npos) << hindernis;
        }
        // what the journal says of the change is read back as written
        EXPECT_EQ(e->kind, c.entry->kind);
        // Checked for foreign journals too: the verdict on the list does not cost the reader the
        // kind or the values, which are needed to say what was interrupted.
        for (const auto& [k, v] : c.entry->values)
            EXPECT_EQ(e->Value(k), v) << k;
        // Removed so that the next case creates the list instead of rewriting this one in place.
        // For the case in which the list is already gone the call fails and its result is ignored.
        std::remove(list.c_str());
    }
}

// Killed, then renamed with its companion, and another list copied to the
// old name: the journal is the renamed list's and no other's.
TEST_F(TipListJournalTest, ARenamedListKeepsItsJournalAndACopyAtItsNameDoesNot)
{
    // The companion has to exist before WriteRun, which receives its path, and it is renamed along
    // with the list further down.
    const std::string ini = TipListSides::Companion(list);
    WriteFile(ini, "[VERWENDET]\r\nFILTER=0\r\n");
    const auto lauf = TipListJournal::WriteRun(list, ini, filter);
    ASSERT_TRUE(lauf.has_value());
    // The run's text is turned back into an entry and worded for the user; filter number 7 appears
    // there as F07.
    const auto gelesen = TipListJournal::LaufAus(*lauf);
    ASSERT_TRUE(gelesen.has_value());
    EXPECT_EQ(gelesen->Text(), "Filter F07 anwenden");
    const std::string alt = tmp("Alt.qxt"), altIni = tmp("Alt.ini");
    // A rename keeps the inode, so the file at `alt` is still the one the journal was written for
    // although the journal's own name comes from the old path.
    ASSERT_EQ(std::rename(list.c_str(), alt.c_str()), 0);
    ASSERT_EQ(std::rename(ini.c_str(), altIni.c_str()), 0);
    WriteFile(list, rows);   // the same rows, a new file
    WriteFile(ini, "[VERWENDET]\r\nFILTER=0\r\n");

    const auto fremd = TipListJournal::Read(list);
    ASSERT_TRUE(fremd.has_value());
    EXPECT_EQ(fremd->zustand, Zustand::Fremd);
    // Even when judged foreign to the list at its name, the journal still leads to the file it
    // belongs to under the new name.
    EXPECT_EQ(TipListJournal::ListeDes(*fremd), alt);

    const auto eigen = TipListJournal::Read(alt);
    ASSERT_TRUE(eigen.has_value());
    EXPECT_EQ(eigen->zustand, Zustand::Passend);
    // Reading by the new name finds the journal filed under the old one. `datei` records where it
    // lies, because that place cannot be derived from the list's present name.
    EXPECT_EQ(eigen->datei, jrn);
    EXPECT_EQ(eigen->Value("NR"), "7");
    // Removal goes by the entry and not by a list name, so the journal under the old name is the
    // one deleted. Both names are then without a journal.
    EXPECT_TRUE(TipListJournal::Remove(*eigen));
    EXPECT_FALSE(TipListJournal::Read(alt).has_value());
    EXPECT_FALSE(TipListJournal::Read(list).has_value());
}

// A restore swaps the backup in for the list, so the journal has to fit two states: the short list
// of 20 rows before the swap and the 5000 rows of the backup after it. Being killed on either side
// must leave a journal that can be carried out.
TEST_F(TipListJournalTest, ARestoreBelongsToTheListBeforeAndToTheBackupItCopiesBack)
{
    const std::string bak = TipListSides::Of(list).bak;
    const std::string kurz = rows.substr(0, 20 * sizeof(TippSatz));
    WriteFile(bak, rows);
    WriteFile(list, kurz);
    ASSERT_TRUE(TipListJournal::Write(list, {"RESET", {}}, nullptr, bak));
    EXPECT_EQ(zustand(), Zustand::Passend) << "killed before the swap";
    // Deleting first makes the restored list a new file, as a swap does. The journal then has to
    // recognise it by the backup's content.
    std::remove(list.c_str());
    WriteFile(list, rows);
    EXPECT_EQ(zustand(), Zustand::Passend) << "killed after the swap";
    // Twenty rows again, the length of the list before the restore, but starting at IdNr 9 instead
    // of 1: length alone must not be enough.
    WriteFile(list, journalRows(20, 9));
    EXPECT_EQ(zustand(), Zustand::Fremd);
}

// A journal the previous version left behind (format 2, its rows summed by
// a mix of its own, here as that version wrote it for these rows) is checked
// by that sum: taken for its list, also with the filter's own flags set, and
// for no other.
TEST_F(TipListJournalTest, AJournalOfThePreviousSumBelongsToItsListAndNoOther)
{
    // Writes the journal as fixed text, with device and inode taken from the list as it stands,
    // because those differ from run to run. It must therefore run after the list is written and
    // before the change. LAENGE is 5000 rows of 24 bytes, 120000.
    auto alterJournal = [&] {
        struct stat st;
        ASSERT_EQ(::stat(list.c_str(), &st), 0);
        WriteFile(jrn, "FILTER\r\nFORMAT=2\r\nGERAET=" + std::to_string(st.st_dev) + "\r\nINODE=" +
                           std::to_string(st.st_ino) + "\r\nLAENGE=120000\r\nREIHEN=ae5d13d508d280ca\r\n"
                           "BEGLEITUNG=243f6a8885a308d3\r\nNR=7\r\nANWENDEN=1\r\nWERTE=101,105\r\nENDE=1\r\n");
    };
    struct Case {
        const char* what;
        std::function<void()> change;
        Zustand expected;
    } cases[] = {
        {"the list as it was", [] {}, Zustand::Passend},
        {"its filter's flag set in place", journalRowChange(list, 4999, [](TippSatz& t) {
             t.FilterFlags |= 1 << 6, t.FilterTreffer = 1;
         }),
         Zustand::Passend},
        {"a slip number changed in place", journalRowChange(list, 17, [](TippSatz& t) { t.SetScheinNr("12"); }),
         Zustand::Fremd},
        {"other rows of the same length in place",
         [&] {
             const std::string andere = journalRows(5000, 2);
             // Overwrites the bytes without truncating or replacing the file, so device, inode and
             // length all still match the journal. The sum over the rows is the one thing left
             // that can tell the lists apart.
             const int fd = ::open(list.c_str(), O_WRONLY);
             ASSERT_EQ(::pwrite(fd, andere.data(), andere.size(), 0), static_cast<ssize_t>(andere.size()));
             ::close(fd);
         },
         Zustand::Fremd},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile(list, rows);
        alterJournal();
        c.change();
        EXPECT_EQ(zustand(), c.expected);
    }
    // this version writes its own sum, and reads it back
    WriteFile(list, rows);
    // The rows are the same as those behind the fixed sum above, so the absence of that sum below
    // shows that the new format calculates it differently.
    ASSERT_TRUE(TipListJournal::Write(list, filter));
    const std::string neu = ReadFile(jrn);
    EXPECT_NE(neu.find("FORMAT=4\r\n"), std::string::npos) << neu;
    EXPECT_EQ(neu.find("REIHEN=ae5d13d508d280ca"), std::string::npos) << neu;
    EXPECT_EQ(zustand(), Zustand::Passend);
}

TEST_F(TipListJournalTest, AJournalNotWhollyWrittenByThisProgramIsUnreadable)
{
    ASSERT_TRUE(TipListJournal::Write(list, filter));
    const std::string whole = ReadFile(jrn);
    // cut anywhere, a journal is never taken in part
    for (size_t n = 0; n < whole.size(); ++n) {
        // Starts at length 0: an empty journal file counts as unreadable, not as absent. The last
        // round leaves off a single byte, the final line feed.
        WriteFile(jrn, whole.substr(0, n));
        EXPECT_EQ(zustand(), Zustand::Unlesbar) << whole.substr(0, n);
    }
    // With the full text back the journal fits again, which shows that the cuts caused the
    // refusals and not some change to the list.
    WriteFile(jrn, whole);
    EXPECT_EQ(zustand(), Zustand::Passend);

    // Texts written by hand, with the list left untouched throughout. Those with a FORMAT line or
    // a closing ENDE are held to that form; those with neither and no identity are accepted if
    // their kind has its values. RESET needs none, FILTER needs NR and ANWENDEN, and ANWENDEN=1
    // also needs WERTE.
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
        // the previous version's identity by length, time and first rows is
        // still checked: another file's is never applied
        {"older identity of another file", "FILTER\r\nLAENGE=24\r\nZEIT=1\r\nKOPF=1\r\nNR=7\r\nANWENDEN=0\r\nENDE=1\r\n",
         Zustand::Fremd},
        {"this format without its sum", "FILTER\r\nFORMAT=4\r\nNR=7\r\nANWENDEN=0\r\nENDE=1\r\n",
         Zustand::Unlesbar},
        {"a later version's", "FILTER\r\nFORMAT=5\r\nNR=7\r\nANWENDEN=0\r\nENDE=1\r\n", Zustand::Unlesbar},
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
    // Removes by the list's name this time, and works although the last text tried was an
    // unreadable journal.
    EXPECT_TRUE(TipListJournal::Remove(list));
    EXPECT_FALSE(TipListJournal::Read(list).has_value());
}

// A journal sums its own bytes in its last line: one changed since in any
// byte, or with its sum taken away, is unreadable and says why; one of the
// format before the sum is read as that version wrote it.
TEST_F(TipListJournalTest, AJournalProvesItselfByItsOwnSum)
{
    const std::string ini = TipListSides::Companion(list);
    WriteFile(ini, "[VERWENDET]\r\nFILTER=0\r\n");
    // The companion's path is passed explicitly here, so the Read below passes the same one.
    ASSERT_TRUE(TipListJournal::Write(list, filter, nullptr, {}, ini));
    const std::string whole = ReadFile(jrn);
    const size_t sumAt = whole.rfind("SUMME=");
    ASSERT_NE(sumAt, std::string::npos) << whole;
    // Six characters of key, sixteen digits and the line end make 24 bytes, and nothing may follow
    // them.
    ASSERT_EQ(whole.size() - sumAt, std::string("SUMME=\r\n").size() + 16) << "the last line, 16 digits";
    const std::string ohneSumme = whole.substr(0, sumAt);
    // Both texts are eight characters long, so nothing else shifts. The text must contain
    // FORMAT=4; replace throws if find comes back empty-handed.
    auto format3 = [&](std::string t) {
        t.replace(t.find("FORMAT=4"), 8, "FORMAT=3");
        return t;
    };
    // Replaces the first occurrence. A text that is not found fails the test, since the case would
    // otherwise check an unchanged journal.
    auto swap = [](std::string t, const std::string& from, const std::string& to) {
        const size_t at = t.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? t : t.replace(at, from.size(), to);
    };
    // The changed kind keeps the journal's length, as "MARK" with two line ends has the eight
    // bytes of "FILTER" with one, so only the sum can notice it. The changed digit is the last one
    // before the line end, swapped for 1 if it was 0 and for 0 otherwise, so it always differs.
    struct Case {
        const char* what;
        std::string text;
        Zustand expected;
    } cases[] = {
        {"as written", whole, Zustand::Passend},
        {"a value's digit changed", swap(whole, "WERTE=101,105", "WERTE=101,106"), Zustand::Unlesbar},
        {"its kind changed", swap(whole, "FILTER\r\n", "MARK\r\n\r\n"), Zustand::Unlesbar},
        {"a digit of its sum changed",
         whole.substr(0, whole.size() - 3) + (whole[whole.size() - 3] == '0' ? "1" : "0") + "\r\n", Zustand::Unlesbar},
        {"a line added before its sum", ohneSumme + "ANWENDEN=0\r\n" + whole.substr(sumAt), Zustand::Unlesbar},
        {"its sum taken away", ohneSumme, Zustand::Unlesbar},
        {"its sum and format changed to the earlier one", format3(ohneSumme), Zustand::Passend},
        {"the earlier format with its sum's line left", format3(whole), Zustand::Unlesbar},
        {"the earlier format with a value changed (read as before)", swap(format3(ohneSumme), "WERTE=101,105", "WERTE=101,106"),
         Zustand::Passend},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile(jrn, c.text);
        const auto e = TipListJournal::Read(list, ini);
        ASSERT_TRUE(e.has_value());
        EXPECT_EQ(e->zustand, c.expected);
        const std::string hindernis = TipListJournal::Hindernis(list, *e);
        // An unreadable journal has to name both its own file and the list, so the user knows
        // which file is in the way and what it blocks.
        if (c.expected == Zustand::Unlesbar) {
            EXPECT_NE(hindernis.find(jrn), std::string::npos) << hindernis;
            EXPECT_NE(hindernis.find(list), std::string::npos) << hindernis;
            EXPECT_FALSE(e->grund.empty());
        }
    }
}

// What cannot be read as a journal at its name is named with the reason
// before a byte of it is read; a journal's writer never writes one larger
// than its reader takes.
TEST_F(TipListJournalTest, WhatCannotBeReadAtTheNameIsNamedWithItsReason)
{
    struct Case {
        const char* what;
        std::function<void()> put;
        const char* reason;
    } cases[] = {
        {"1 GB",
         [&] {
             ASSERT_TRUE(TipListJournal::Write(list, filter));
             // Grows a valid journal to 2^30 bytes, so its beginning still reads as a proper one
             // and its size alone is the reason to refuse it.
             std::filesystem::resize_file(jrn, uint64_t{1} << 30);
         },
         "höchstens 128 MB"},
        {"a folder", [&] { std::filesystem::create_directories(jrn); }, "Ordner"},
        {"a pipe", [&] { ASSERT_EQ(::mkfifo(jrn.c_str(), 0644), 0); }, "Pipe"},
    };
    // Besides the direct question to LeseHindernis, Read and Hindernis must reach the same reason.
    // For the pipe this also proves that nobody waits on it: an ordinary open for reading would
    // block until a writer came.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // remove_all also clears the folder left by an earlier case, and mkfifo fails if anything
        // still lies at the name.
        std::filesystem::remove_all(jrn);
        c.put();
        EXPECT_NE(TipListJournal::LeseHindernis(list).find(c.reason), std::string::npos);
        const auto e = TipListJournal::Read(list);
        ASSERT_TRUE(e.has_value());
        EXPECT_EQ(e->zustand, Zustand::Unlesbar);
        EXPECT_NE(TipListJournal::Hindernis(list, *e).find(c.reason), std::string::npos)
            << TipListJournal::Hindernis(list, *e);
    }
    std::filesystem::remove_all(jrn);
    EXPECT_EQ(TipListJournal::LeseHindernis(list), "");

    // a swap whose companion's bytes would make the journal too large does
    // not start: no journal is written
    std::string error;
    // 65 MB become 130 MB as hexadecimal text, two digits to a byte, and so pass the limit of 128
    // MB, though the raw bytes alone would not.
    const std::string gross(size_t{65} << 20, 'x');
    EXPECT_FALSE(TipListJournal::Write(
        list, {"ERSATZ", {{"QUELLE", "L.qxt.~flt"}, {"QUELLE_GERAET", "1"}, {"QUELLE_INODE", "1"}, {"QUELLE_LAENGE", "1"},
                          {"QUELLE_SUMME", "1"}, {"ALT", TipListJournal::Hex(gross)}}},
        &error));
    EXPECT_NE(error.find("höchstens 128 MB"), std::string::npos) << error;
    // Relies on the remove_all above: nothing lay at the name before, so a file here could only
    // come from the refused Write.
    EXPECT_FALSE(std::filesystem::exists(jrn));
}

} // namespace
} // namespace test_TipListJournal_cases
