// The combination limit: the combination files and their ranks, the counts
// of numbers and 2-, 3- and 4-number combinations, the count grids' rows,
// who the limit deletes, the names of a new list and the run in place and
// into a new list with its list of deleted rows.
#include "core/DoEvents.h"
#include "core/Globals.h"
#include "core/modGetID.h"
#include "filters/zusatz/KombiRang.h"
#include "filters/zusatz/modZF02.h"
#include "platform/profile.h"
#include "tiplist/Document.h"

#include "ListRows.h"
#include "OpenListRun.h"
#include "TestEnv.h"
#include "tiplist/Entries.h"

#include <filesystem>
#include <map>
#include <sstream>
#include <sys/stat.h>

namespace fs = std::filesystem;
using namespace testenv;

namespace test_Kombibegrenzer_cases {
namespace {

// Reads blank-separated decimal numbers until the end of the text or the first token that is no
// number. The cast keeps the low eight bits, so the texts must stay within 0 to 255.
std::vector<uint8_t> Numbers(const std::string& text)
{
    std::vector<uint8_t> z;
    std::istringstream in(text);
    int n;
    while (in >> n)
        z.push_back(static_cast<uint8_t>(n));
    return z;
}

// The result is a place counted from 1, so "01 02" gives 1. The tests use it directly as the index
// into the Kombis tables, where slot 0 belongs to no combination.
int32_t Rank(const std::string& text)
{
    const auto z = Numbers(text);
    return kombirang::IdNr(z.data(), static_cast<int>(z.size()));
}

// Cuts record r, counted from 1, out of a combination file. The records lie end to end without
// separators, so pair 3 starts at byte (3 - 1) * 5 = 10. An r whose start lies behind the end of
// the file makes substr throw.
std::string Record(const std::string& file, int k, int64_t r)
{
    const std::string all = ReadFile(file);
    const auto len = static_cast<size_t>(modZF02::RecordLength(k));
    return all.substr(static_cast<size_t>(r - 1) * len, len);
}

// ------------------------------------------------------------ files and ranks

TEST(KombiRang, RanksAreLexicographicPlacesAmongTheCombinations)
{
    // 01 pairs with 02 to 50, which takes places 1 to 49, so 02 03 is place 50. Likewise 01 starts
    // 49 * 48 / 2 = 1176 triples, the last of them 01 49 50. The last combination of a size has
    // the number of all combinations as its place: 1225, 19600, 230300 and 2118760.
    const std::pair<const char*, int32_t> cases[] = {
        {"01 02", 1},          {"01 03", 2},           {"01 50", 49},          {"02 03", 50},
        {"49 50", 1225},       {"01 02 03", 1},        {"01 49 50", 1176},     {"48 49 50", 19600},
        {"01 02 03 04", 1},    {"47 48 49 50", 230300}, {"01 02 03 04 05", 1}, {"46 47 48 49 50", 2118760},
    };
    for (const auto& [text, rank] : cases)
        EXPECT_EQ(Rank(text), rank) << text;
    // five numbers agree with the list's own IdNr
    for (int32_t id : {1, 2, 47, 1000, 123456, 1500000, 2118759})
        EXPECT_EQ(kombirang::IdNr(RowOfId(id).Zahlen, 5), id);
}

class KombiDateien : public ProgramFolderTest {};

TEST_F(KombiDateien, WrittenInFullWithEveryRecordAtItsRank)
{
    // All three sizes are written before anything is read back, since the checks below open the
    // files of 2, 3 and 4 numbers.
    for (int k : {4, 3, 2}) {
        const std::string file = modZF02::CombinationFile(k);
        ASSERT_EQ(modZF02::CreateCombinationFile(file, k), modZF02::FileState::Written) << k;
        ASSERT_EQ(static_cast<int64_t>(fs::file_size(file)), modZF02::FullSize(k));
        EXPECT_FALSE(fs::exists(file + ".~wrk"));
    }
    // A record is k two-digit numbers with one blank between them, 3k - 1 bytes and no line end:
    // 1225 * 5 = 6125, 19600 * 8 = 156800 and 230300 * 11 = 2533300.
    EXPECT_EQ(modZF02::FullSize(2), 6125);
    EXPECT_EQ(modZF02::FullSize(3), 156800);
    EXPECT_EQ(modZF02::FullSize(4), 2533300);
    const std::string k3 = modZF02::CombinationFile(3);
    EXPECT_EQ(Record(k3, 3, 1), "01 02 03");
    EXPECT_EQ(Record(k3, 3, 1176), "01 49 50");
    EXPECT_EQ(Record(k3, 3, 19600), "48 49 50");
    EXPECT_EQ(Record(modZF02::CombinationFile(2), 2, 1225), "49 50");
    EXPECT_EQ(Record(modZF02::CombinationFile(4), 4, 230300), "47 48 49 50");
    // record r ranks to r, by our arithmetic and by the shared index alike
    for (int k : {2, 3, 4}) {
        const std::string all = ReadFile(modZF02::CombinationFile(k));
        const auto len = static_cast<size_t>(modZF02::RecordLength(k));
        // The shared index answers for the size it was last built for, so it has to be rebuilt
        // before GetIdNr is asked about records of k numbers.
        modGetID::BuildIdNrTabelle(static_cast<int16_t>(k), 50);
        // Runs over whole records. The file length is a multiple of len, as asserted above, so the
        // last r is the full number of combinations.
        for (size_t r = 1; r * len <= all.size(); ++r) {
            const std::string text = all.substr((r - 1) * len, len);
            ASSERT_EQ(Rank(text), static_cast<int32_t>(r)) << text;
            // The shared index is compared on a sample, records 1, 98, 195 and so on, while our
            // own arithmetic is compared on all of them. GetIdNr returns a double, hence the cast.
            if (r % 97 == 1) {
                ASSERT_EQ(modGetID::GetIdNr(text), static_cast<double>(r)) << text;
            }
        }
    }
    // The table is shared by the whole process. Without this line, later code that expects five
    // numbers of 50 would find it built for four.
    modGetID::BuildIdNrTabelle(5, 50);
}

TEST_F(KombiDateien, AFullFileStaysAndAnyOtherLengthIsWrittenAnew)
{
    const std::string file = modZF02::CombinationFile(2);
    fs::create_directories(fs::path(file).parent_path());
    // The right length with senseless content: the file counts as present and keeps its bytes, so
    // the length alone decides and the records are not looked at.
    const std::string own(static_cast<size_t>(modZF02::FullSize(2)), 'x');
    WriteFile(file, own);
    EXPECT_EQ(modZF02::CreateCombinationFile(file, 2), modZF02::FileState::Present);
    EXPECT_EQ(ReadFile(file), own);
    // Too short in two ways, empty and a single record, and too long by one record. A test for a
    // minimum length would miss the last one.
    for (const std::string& wrong : {std::string(), std::string("01 02"), own + "01 02"}) {
        WriteFile(file, wrong);
        EXPECT_EQ(modZF02::CreateCombinationFile(file, 2), modZF02::FileState::Written);
        // Ten bytes are two records, "01 02" and "01 03", which touch because there is no
        // separator.
        EXPECT_EQ(ReadFile(file).substr(0, 10), "01 0201 03");
        EXPECT_EQ(static_cast<int64_t>(fs::file_size(file)), modZF02::FullSize(2));
    }
    // a folder where the file should be: told, nothing left behind
    const std::string blocked = tmp("blocked/K2.dat");
    fs::create_directories(blocked);
    std::string error;
    EXPECT_EQ(modZF02::CreateCombinationFile(blocked, 2, &error), modZF02::FileState::Failed);
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(fs::exists(blocked + ".~wrk"));
    // one the user write-protected is kept as it is, though of another length
    WriteFile(file, "01 02");
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read);
    error.clear();
    EXPECT_EQ(modZF02::CreateCombinationFile(file, 2, &error), modZF02::FileState::Failed);
    EXPECT_NE(error.find("schreibgeschützt"), std::string::npos) << error;
    EXPECT_EQ(ReadFile(file), "01 02");
    EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::group_read);
}

// ------------------------------------------------------------ counts

class KombiZaehlung : public ProgramFolderTest {};

TEST_F(KombiZaehlung, OnePassCountsNumbersAndEveryTickedSize)
{
    const std::string list = tmp("Liste.qxt");
    // the same row stored unsorted counts alike; a damaged number counts nowhere
    WriteRows(list, {RowOf({1, 2, 3, 4, 5}), Row({5, 3, 1, 2, 4}), Row({1, 2, 3, 4, 60})});
    modZF02::Zaehler z;
    // The flags are indexed by the size of the combination, so positions 2 and 4 tick pairs and
    // quadruples and position 3 leaves the triples out.
    ASSERT_TRUE(modZF02::CountKombinationen(list, {false, false, true, false, true}, z));
    EXPECT_EQ(z.rows, 3);
    EXPECT_EQ(z.WahlzahlSummen[0], 5);
    // Slot n counts the rows holding the number n. The number 1 is in all three rows, while 5 is
    // missing from the damaged row and comes to 2.
    EXPECT_EQ(z.WahlzahlSummen[1], 3);
    EXPECT_EQ(z.WahlzahlSummen[5], 2);
    // The six pairs of 01 to 04 are in the damaged row as well, which loses just its 60 and not
    // its other numbers.
    for (const char* pair : {"01 02", "01 03", "01 04", "02 03", "02 04", "03 04"})
        EXPECT_EQ(z.Kombis[2][static_cast<size_t>(Rank(pair))], 3) << pair;
    for (const char* pair : {"01 05", "02 05", "03 05", "04 05"})
        EXPECT_EQ(z.Kombis[2][static_cast<size_t>(Rank(pair))], 2) << pair;
    for (const char* quad : {"02 03 04 05", "01 03 04 05", "01 02 04 05", "01 02 03 05"})
        EXPECT_EQ(z.Kombis[4][static_cast<size_t>(Rank(quad))], 2) << quad;
    EXPECT_EQ(z.Kombis[4][static_cast<size_t>(Rank("01 02 03 04"))], 3);
    // The sums catch what the single checks above cannot: a count that landed in a slot nobody
    // looked at.
    int64_t pairs = 0, triples = 0, quads = 0;
    for (int32_t c : z.Kombis[2])
        pairs += c;
    for (int32_t c : z.Kombis[3])
        triples += c;
    for (int32_t c : z.Kombis[4])
        quads += c;
    // Five numbers make 10 pairs and 5 quadruples, the four valid numbers of the damaged row 6
    // pairs and 1 quadruple.
    EXPECT_EQ(pairs, 10 + 10 + 6);
    EXPECT_EQ(triples, 0) << "triples not ticked";
    EXPECT_EQ(quads, 5 + 5 + 1);
    // A size that is not ticked still has its table, with 19600 triples and the unused slot 0, so
    // indexing by rank stays within it.
    EXPECT_EQ(z.Kombis[3].size(), 19601u);

    // the shared index table stays as the main window built it
    modGetID::BuildIdNrTabelle(5, 50);
    ASSERT_TRUE(modZF02::CountKombinationen(list, {false, false, true, true, true}, z));
    // 01 02 03 04 06 is the second five-number combination. The answer 2 would be lost if the
    // count had rebuilt the shared table for a smaller size.
    EXPECT_EQ(modGetID::GetIdNr("01 02 03 04 06"), 2.0);

    std::string error;
    EXPECT_FALSE(modZF02::CountKombinationen(tmp("fehlt.qxt"), {false, false, true, true, true}, z, {}, &error));
    EXPECT_FALSE(error.empty());
}

TEST_F(KombiZaehlung, GridRowsHoldTheHeldCombinationsWithPaddedCounts)
{
    const std::string k2 = modZF02::CombinationFile(2);
    ASSERT_EQ(modZF02::CreateCombinationFile(k2, 2), modZF02::FileState::Written);
    modZF02::Zaehler z;
    // Gives the tables their slots without counting a list. The lines below index by rank and
    // would write outside an empty vector.
    modZF02::SizeKombiTables(z);
    // The larger count is set on the later pair on purpose. The rows must come in rank order, 01
    // 50 at 49 before 07 09 at 281, and not in order of the counts.
    z.Kombis[2][static_cast<size_t>(Rank("07 09"))] = 311;
    z.Kombis[2][static_cast<size_t>(Rank("01 50"))] = 4;
    z.WahlzahlSummen[7] = 311;
    z.WahlzahlSummen[50] = 9;
    std::vector<modZF02::GridZeile> rows;
    // The text of a row comes from the record at the count's rank, and combinations with count 0
    // are dropped, which leaves 2 of 1225.
    ASSERT_TRUE(modZF02::KombiZeilen(k2, 2, z.Kombis[2], rows));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].text, "01 50");
    EXPECT_EQ(rows[1].text, "07 09");
    // The width is that of the longest count, so 311 gives 3 and the count 4 is padded to 004.
    const int w = modZF02::Breite(rows);
    EXPECT_EQ(w, 3);
    EXPECT_EQ(modZF02::Gepolstert(rows[0].anzahl, w), "004");
    const auto wz = modZF02::WahlzahlZeilen(z);
    ASSERT_EQ(wz.size(), 2u);
    EXPECT_EQ(wz[0].text, "07");
    // The padding follows the width handed in, not the number: with 4 places 311 becomes 0311.
    EXPECT_EQ(modZF02::Gepolstert(wz[0].anzahl, 4), "0311");
    EXPECT_EQ(wz[1].text, "50");

    // Two records instead of 1225. A file of another length is refused, and the rows of the
    // earlier call must not stay in the output as if they were current.
    WriteFile(k2, "01 0201 03");
    std::string error;
    EXPECT_FALSE(modZF02::KombiZeilen(k2, 2, z.Kombis[2], rows, &error));
    EXPECT_TRUE(rows.empty());
    EXPECT_FALSE(error.empty());
    // a pipe at the file's name: refused at once, not waited on
    fs::remove(k2);
    // Opening a pipe for reading normally blocks until a writer opens it too. There is none here,
    // so a plain open would hang the test.
    ASSERT_EQ(::mkfifo(k2.c_str(), 0644), 0);
    // Cleared so that the message of the failed call above cannot satisfy the check below.
    error.clear();
    EXPECT_FALSE(modZF02::KombiZeilen(k2, 2, z.Kombis[2], rows, &error));
    EXPECT_NE(error.find(k2), std::string::npos) << error;
}

// ------------------------------------------------------------ who goes

// Judges the rows in order on counts of the rows themselves.
std::vector<size_t> Deleted(const std::string& list, const std::vector<TippSatz>& rows, int32_t max, int k)
{
    WriteRows(list, rows);
    modZF02::Zaehler z;
    // EXPECT and not ASSERT, because the fatal form of GoogleTest returns without a value and so
    // compiles only in void functions.
    EXPECT_TRUE(modZF02::CountKombinationen(list, {false, false, true, true, true}, z));
    // The returned function carries running counts that change with the rows it judges. It must
    // therefore see each row once and in list order, or the outcome is another one.
    auto keep = modZF02::Begrenzer(z, max, k);
    std::vector<size_t> gone;
    for (size_t i = 0; i < rows.size(); ++i)
        if (!keep(rows[i]))
            gone.push_back(i + 1);
    // The places are counted from 1, as positions in the list, not as vector indexes.
    return gone;
}

// n rows holding 01 02 03 04, the fifth number one of 05, 06, 07 in turn
// (each held by more than 5 rows)
std::vector<TippSatz> Quadruple(int n)
{
    // With 23 rows 05 and 06 are held by 8 rows each and 07 by 7. With 20 rows it is 7, 7 and 6.
    // So no fifth number starts at 5 or below, where it would protect its row.
    std::vector<TippSatz> rows;
    for (int i = 0; i < n; ++i)
        rows.push_back(RowOf({1, 2, 3, 4, 5 + i % 3}));
    return rows;
}

TEST_F(KombiZaehlung, TheLimitDeletesTheEarliestRowsOfAnOverLimitCombination)
{
    const std::string list = tmp("Liste.qxt");
    using V = std::vector<size_t>;
    // All 23 rows hold 01 02 03 04. Rows 1, 2 and 3 are deleted and take the count from 23 to 20,
    // which is no longer over the limit, so row 4 and the rest stay.
    EXPECT_EQ(Deleted(list, Quadruple(23), 20, 4), (V{1, 2, 3}));
    EXPECT_EQ(Deleted(list, Quadruple(20), 20, 4), V{}) << "a count equal to max. keeps the row";
    EXPECT_EQ(Deleted(list, Quadruple(23), 22, 4), (V{1}));
    // 50 is held by one row: that row stays, the next ones go instead
    std::vector<TippSatz> rows = Quadruple(23);
    rows.insert(rows.begin(), RowOf({1, 2, 3, 4, 50}));
    // There are 24 rows now. Row 1 is protected by its 50, so the four rows that have to go to get
    // from 24 to 20 are rows 2 to 5.
    EXPECT_EQ(Deleted(list, rows, 20, 4), (V{2, 3, 4, 5}));
    // the triple 01 02 03 is held by all 23: max 20 of size 3 takes three too
    EXPECT_EQ(Deleted(list, Quadruple(23), 20, 3), (V{1, 2, 3}));
    // Limits exist for combinations of 2, 3 and 4 numbers. Another size deletes nothing, even with
    // a maximum of 1 that the rows exceed by far.
    for (int k : {0, 1, 5})
        EXPECT_EQ(Deleted(list, Quadruple(23), 1, k), V{}) << k;
}

TEST(KombiBegrenzer, ADeletionLowersOnlyTheOverLimitCombinations)
{
    modZF02::Zaehler z;
    modZF02::SizeKombiTables(z);
    // Puts the numbers far above 5, so that none of them protects its row and the pair counts
    // alone decide.
    z.WahlzahlSummen.fill(100);
    z.WahlzahlSummen[0] = 5;
    // With a maximum of 2, the pair 01 02 is over the limit by one and 01 03 is exactly at it.
    z.Kombis[2][static_cast<size_t>(Rank("01 02"))] = 3;
    z.Kombis[2][static_cast<size_t>(Rank("01 03"))] = 2;
    std::vector<int32_t> gone;
    // The callback is handed the deleted rows, which lets the test see which ones went and that
    // the second visit of the same row reported nothing.
    auto keep = modZF02::Begrenzer(z, 2, 2, [&](const TippSatz& t) { gone.push_back(t.IdNr); });
    const TippSatz a = RowOf({1, 2, 3, 9, 10});
    const TippSatz b = RowOf({1, 3, 20, 21, 22});
    EXPECT_FALSE(keep(a));   // 01 02 is at 3: it goes, 01 02 falls to 2
    EXPECT_TRUE(keep(b));    // 01 03 was within the limit and kept its count
    EXPECT_TRUE(keep(a));    // 01 02 is at the limit now
    EXPECT_EQ(gone, std::vector<int32_t>{a.IdNr});
    EXPECT_EQ(z.Kombis[2][static_cast<size_t>(Rank("01 02"))], 3) << "the window's counts stay";

    // a kept row lowers its numbers' counts: once one falls to 5 it protects
    z.WahlzahlSummen[9] = 6;
    z.Kombis[2][static_cast<size_t>(Rank("01 02"))] = 100;
    auto keep2 = modZF02::Begrenzer(z, 2, 2);
    // None of its pairs is over the limit, so the row is kept, and its numbers fall by one, 9 from
    // 6 to 5.
    EXPECT_TRUE(keep2(RowOf({9, 30, 31, 32, 33})));
    EXPECT_TRUE(keep2(RowOf({1, 2, 9, 40, 41}))) << "9 is held by 5 rows now";
    // The same row with 8 in place of 9. It goes, which shows that it was the 9 that kept the row
    // above although 01 02 stands at 100.
    EXPECT_FALSE(keep2(RowOf({1, 2, 8, 40, 41})));
}

// ------------------------------------------------------------ names

class KombiNamen : public ProgramFolderTest {};

TEST_F(KombiNamen, ANewListIsAFileNameBesideTheOpenList)
{
    const std::string open = tmp("Liste.qxt");
    // The answer is a bare name. Folder and ending come from the open list, the list of deleted
    // rows gets an L behind the name, and each list has its own companion.
    const auto n = modZF02::NeueListe(open, "Neu");
    ASSERT_EQ(n.error, "");
    EXPECT_EQ(n.list, tmp("Neu.qxt"));
    EXPECT_EQ(n.ini, tmp("Neu.ini"));
    EXPECT_EQ(n.tmp, tmp("Neu.qxt.~tmp"));
    EXPECT_EQ(n.lList, tmp("NeuL.qxt"));
    EXPECT_EQ(n.lIni, tmp("NeuL.ini"));
    EXPECT_TRUE(n.existing.empty());
    // Refused are blank names, both kinds of path separator, the two dot names and the open list
    // itself, with or without its ending and in whatever case it is typed.
    for (const char* refused : {"", "  ", "a/b", "..\\x", "..", ".", "Liste", "LISTE.qxt"})
        EXPECT_NE(modZF02::NeueListe(open, refused).error, "") << refused;
    // its list of deleted rows would be the open list
    EXPECT_NE(modZF02::NeueListe(tmp("NeuL.qxt"), "Neu").error, "");
    WriteRows(tmp("Neu.qxt"), {});
    WriteFile(tmp("NeuL.ini"), "");
    // Of the second pair just the companion NeuL.ini is there. That is enough for the list
    // NeuL.qxt to be reported, so a lone companion is not overwritten unasked.
    EXPECT_EQ(modZF02::NeueListe(open, "Neu").existing, (std::vector<std::string>{tmp("Neu.qxt"), tmp("NeuL.qxt")}));

    EXPECT_EQ(modZF02::FreierName(open), "Liste(1)");
    WriteRows(tmp("Liste(1).qxt"), {});
    EXPECT_EQ(modZF02::FreierName(open), "Liste(2)");
    // A name that already ends in a number in brackets is counted on, to Liste(8), and does not
    // become Liste(7)(1).
    EXPECT_EQ(modZF02::FreierName(tmp("Liste(7).qxt")), "Liste(8)");
    EXPECT_EQ(modZF02::SettingsText("20", "4"), " max. 20 4er-Kombinationen");
    // in place: the work file is the list's own side file
    const auto inPlace = modZF02::AktuelleListe(open, tmp("Liste.ini"));
    EXPECT_EQ(inPlace.tmp, tmp("Liste.qxt.~tmp"));
    // The side file's ending is appended to the full name. Replacing the ending could make a list
    // called X.tmp its own work file.
    EXPECT_EQ(modZF02::AktuelleListe(tmp("X.tmp"), tmp("X.ini")).tmp, tmp("X.tmp.~tmp"));
}

// ------------------------------------------------------------ runs

class KombiLauf : public OpenListRun {
protected:
    // Holds neither [DATEI] nor [SYSTEMAUSWAHL], so the entries a run adds to its copy for the
    // deleted rows stand behind this text as new sections.
    std::string Companion() const override { return "[ZAHLENAUSWAHL]\r\nSZ=0\r\n"; }
    void SetUp() override
    {
        // The base class goes first, since the inherited list path is used right below.
        OpenListRun::SetUp();
        rows = Quadruple(23);
        WriteRows(list, rows);
        // Counted once, before the test body. A run judges by these counts and does not count the
        // list again, so a test can change them to steer the outcome.
        ASSERT_TRUE(modZF02::CountKombinationen(list, {false, false, true, true, true}, counts));
    }
    // One run with the fixture's counts. In place, the answer is not used, because the names come
    // from the open list; keepDeleted is the reply to the question about the deleted rows.
    modZF02::LaufErgebnis run(modZF02::Modus modus, const std::string& answer = "Neu", bool keepDeleted = true)
    {
        modZF02::Lauf l;
        l.modus = modus;
        l.namen = modus == modZF02::Modus::NeueListe ? modZF02::NeueListe(list, answer)
                                                     : modZF02::AktuelleListe(list, ini);
        l.settings = modZF02::SettingsText("20", "4");
        l.frame.list = list;
        l.frame.companion = ini;
        l.frame.sicherungsfehler = tiplist::entries::BackupFailed;
        l.frame.wahlzahlen = tiplist::entries::CheckWahlzahlen;
        // False asks the run to stop. The flag is read at the time of the call, so a test sets it
        // before it calls run.
        l.frame.progress = [this](int64_t, int64_t) { return !stop; };
        // Stands in for the question to the user. Counting the calls lets a test tell "answered
        // no" from "never asked".
        l.keepDeleted = [this, keepDeleted] {
            ++asked;
            return keepDeleted;
        };
        return modZF02::RunFilter(counts, ini, l);
    }
    // the companion file as the protocol leaves it
    std::string protocolled(const std::string& before, const std::string& listName, int32_t rowsBefore, int32_t kept)
    {
        // The expected companion is made by the protocol writer itself on a scratch file. The
        // comparison therefore checks the values the run passes on and where they go, not the
        // layout of the entry.
        const std::string path = tmp("expected.ini");
        WriteFile(path, before);
        modZusatzfilter::WriteFilterProtocol("ZF02", rowsBefore, kept, " max. 20 4er-Kombinationen", path, listName);
        return ReadFile(path);
    }
    std::vector<TippSatz> rows;
    modZF02::Zaehler counts;
    bool stop = false;   // every step answers "stop"
    // How often the run asked whether to keep the deleted rows.
    int asked = 0;
};

TEST_F(KombiLauf, InPlaceReplacesTheListKeepsTheBackupAndNoDeletedList)
{
    WriteRows(tmp("ListeL.qxt"), {RowOf({9, 10, 11, 12, 13})});   // not the run's
    // Read before the run, which writes the protocol into this same file.
    const std::string before = ReadFile(ini);
    const auto r = run(modZF02::Modus::AktuelleListe);
    ASSERT_EQ(r.run.outcome, modZusatzfilter::Outcome::Done) << r.run.error;
    // Rows 1 to 3 go and rows 4 to 23 stay, in their old order.
    EXPECT_EQ(ReadFile(list), Bytes({rows.begin() + 3, rows.end()}));
    EXPECT_EQ(ReadFile(ini), protocolled(before, list, 23, 20));
    EXPECT_TRUE(tiplist::Document::Instance().ResetOffered());
    EXPECT_EQ(ReadFile(tmp("Liste.qxt.~bak")), Bytes(rows));
    EXPECT_EQ(ReadFile(tmp("ListeL.qxt")), Bytes({RowOf({9, 10, 11, 12, 13})}));
    EXPECT_FALSE(fs::exists(tmp("Liste.tmp")));
    // The question belongs to the new list. In place, the deleted rows are still in the backup.
    EXPECT_EQ(asked, 0);
}

TEST_F(KombiLauf, IntoANewListLeavesTheOpenListAndItsBackupAlone)
{
    // an earlier run's backup pair must survive for RESET
    WriteRows(tmp("Liste.qxt.~bak"), {RowOf({1, 2, 3, 4, 5})});
    WriteFile(tmp("Liste.qxt.~in0"), "alt");
    const std::string before = ReadFile(ini);
    const auto r = run(modZF02::Modus::NeueListe, "Neu", true);
    ASSERT_EQ(r.run.outcome, modZusatzfilter::Outcome::Done) << r.run.error;
    EXPECT_EQ(ReadFile(tmp("Neu.qxt")), Bytes({rows.begin() + 3, rows.end()}));
    EXPECT_EQ(ReadFile(tmp("Neu.ini")), protocolled(before, tmp("Neu.qxt"), 23, 20));
    EXPECT_TRUE(r.lKept);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(ReadFile(tmp("NeuL.qxt")), Bytes({rows.begin(), rows.begin() + 3}));
    // the open list's companion, naming the list of deleted rows and counting its rows
    EXPECT_EQ(ReadFile(tmp("NeuL.ini")), before + "[DATEI]\r\nName=" + tmp("NeuL.qxt") +
                                             "\r\n[SYSTEMAUSWAHL]\r\nTIPP-ANZAHL=" + std::string(107, ' ') +
                                             "3\r\nTIPPS NACH FILTERUNG=" + std::string(98, ' ') + "3\r\n");
    EXPECT_EQ(ReadFile(list), Bytes(rows));
    EXPECT_EQ(ReadFile(ini), before);
    EXPECT_EQ(ReadFile(tmp("Liste.qxt.~bak")), Bytes({RowOf({1, 2, 3, 4, 5})}));
    EXPECT_EQ(ReadFile(tmp("Liste.qxt.~in0")), "alt");
    for (const char* gone : {"Neu.tmp", "NeuL.qxt.~wrk"})
        EXPECT_FALSE(fs::exists(tmp(gone))) << gone;
}

// A new list and its list of deleted rows that replace lists there put what
// they replace, lists and companions, into the trash.
TEST_F(KombiLauf, ReplacedListsGoToTheTrash)
{
    // Name and bytes of the four files, used twice: to create them before the run and to find them
    // unchanged in the trash afterwards.
    const std::map<std::string, std::string> before = {
        {"Neu.qxt", Bytes({RowOf({1, 2, 3, 4, 5})})},
        {"Neu.ini", "[DATEI ]\r\nName =Neu.qxt\r\n"},
        {"NeuL.qxt", Bytes({RowOf({9, 10, 11, 12, 13})})},
        {"NeuL.ini", "[DATEI ]\r\nName =NeuL.qxt\r\n"},
    };
    for (const auto& [name, bytes] : before)
        WriteFile(tmp(name), bytes);
    const auto r = run(modZF02::Modus::NeueListe, "Neu", true);
    ASSERT_EQ(r.run.outcome, modZusatzfilter::Outcome::Done) << r.run.error;
    ASSERT_TRUE(r.lKept) << r.lError;
    EXPECT_EQ(ReadFile(tmp("Neu.qxt")), Bytes({rows.begin() + 3, rows.end()}));
    EXPECT_EQ(ReadFile(tmp("NeuL.qxt")), Bytes({rows.begin(), rows.begin() + 3}));
    for (const auto& [name, bytes] : before)
        EXPECT_EQ(ReadFile(tmp("xdg-data/Trash/files/" + name)), bytes) << name;
}

// A read-only list of deleted rows is refused before anything runs.
TEST_F(KombiLauf, AReadOnlyDeletedListIsRefusedAndKept)
{
    const std::string kept = Bytes({RowOf({9, 10, 11, 12, 13})});
    WriteFile(tmp("NeuL.qxt"), kept);
    ::chmod(tmp("NeuL.qxt").c_str(), 0444);
    const auto n = modZF02::NeueListe(list, "Neu");
    // The message must name the protected list of deleted rows, since the user typed just "Neu"
    // and would look at the wrong file.
    EXPECT_NE(n.error.find(tmp("NeuL.qxt")), std::string::npos) << n.error;
    EXPECT_EQ(ReadFile(tmp("NeuL.qxt")), kept);
    struct stat st {};
    ::stat(tmp("NeuL.qxt").c_str(), &st);
    EXPECT_EQ(st.st_mode & 0777, 0444u);
    ::chmod(tmp("NeuL.qxt").c_str(), 0644);
}

TEST_F(KombiLauf, ANoKeepsNoDeletedListAndLeavesOneThatWasThere)
{
    WriteRows(tmp("NeuL.qxt"), {RowOf({9, 10, 11, 12, 13})});
    WriteFile(tmp("NeuL.ini"), "eigene");
    const auto r = run(modZF02::Modus::NeueListe, "Neu", false);
    ASSERT_EQ(r.run.outcome, modZusatzfilter::Outcome::Done);
    EXPECT_FALSE(r.lKept);
    // A list is nothing but its records, so 20 kept rows give exactly 20 times the record size.
    EXPECT_EQ(ReadFile(tmp("Neu.qxt")).size(), 20u * sizeof(TippSatz));
    EXPECT_EQ(ReadFile(tmp("NeuL.qxt")), Bytes({RowOf({9, 10, 11, 12, 13})}));
    EXPECT_EQ(ReadFile(tmp("NeuL.ini")), "eigene");
    EXPECT_FALSE(fs::exists(tmp("NeuL.qxt.~wrk")));
}

TEST_F(KombiLauf, NoNewListComesOutWhenNothingGoesAndNothingOfTheRunStays)
{
    // Keeps the table's length and clears its counts, so lookups by rank still work. The rows in
    // the file remain the same 23.
    counts.Kombis[4].assign(counts.Kombis[4].size(), 0);   // nothing over the limit
    const auto r = run(modZF02::Modus::NeueListe, "Neu", true);
    // Nothing to delete is a finished run, not an error. A caller that needs the new list must
    // look at the kept count as well as at the outcome.
    ASSERT_EQ(r.run.outcome, modZusatzfilter::Outcome::Done);
    EXPECT_EQ(r.run.kept, 23);
    EXPECT_EQ(asked, 0);
    for (const char* gone : {"Neu.qxt", "Neu.ini", "Neu.qxt.~tmp", "NeuL.qxt", "NeuL.ini", "NeuL.qxt.~wrk", "Liste.qxt.~bak"})
        EXPECT_FALSE(fs::exists(tmp(gone))) << gone;
}

TEST_F(KombiLauf, AStopLeavesEverythingAsItWas)
{
    stop = true;
    const std::string before = ReadFile(ini);
    const auto r = run(modZF02::Modus::NeueListe, "Neu", true);
    EXPECT_EQ(r.run.outcome, modZusatzfilter::Outcome::Aborted);
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(ReadFile(list), Bytes(rows));
    EXPECT_EQ(ReadFile(ini), before);
    for (const char* gone : {"Neu.qxt", "Neu.ini", "Neu.qxt.~tmp", "NeuL.qxt", "NeuL.qxt.~wrk"})
        EXPECT_FALSE(fs::exists(tmp(gone))) << gone;
}

TEST_F(KombiLauf, WithoutACompanionTheCopiesAreSkippedAndTheProtocolMakesOne)
{
    fs::remove(ini);
    const auto r = run(modZF02::Modus::NeueListe, "Neu", true);
    ASSERT_EQ(r.run.outcome, modZusatzfilter::Outcome::Done) << r.run.error;
    // The missing companion costs just the copy: the list of deleted rows itself is still kept.
    EXPECT_TRUE(r.lKept);
    EXPECT_EQ(platform::profile::GetString("DATEI ", "Name ", "", tmp("Neu.ini")), tmp("Neu.qxt"));
    // With "ZF02=" in front the line is 5 + 115 = 120 characters long, the same as the padded
    // count lines in the companion of the deleted rows.
    EXPECT_EQ(platform::profile::GetString("ZUSATZFILTER", "ZF02", "", tmp("Neu.ini")).size(), 115u);
    EXPECT_FALSE(fs::exists(tmp("NeuL.ini")));
    EXPECT_FALSE(fs::exists(ini));
}

} // namespace

} // namespace test_Kombibegrenzer_cases
