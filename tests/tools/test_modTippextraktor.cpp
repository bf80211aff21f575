// The tip extractor's work: the rows each option marks, the random draw, the
// split and rest lists byte for byte, the refused inputs, the names of saved
// lists and the settings proposer.
#include "TestEnv.h"
#include "TipRows.h"

#include "core/modSubroutinen.h"
#include "tiplist/Document.h"
#include "tools/modTippextraktor.h"

#include <cerrno>
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

namespace test_modTippextraktor_cases {
namespace {

namespace tx = modTippextraktor;
using testenv::ReadFile;

// Rows 1..n whose combination index equals the row number; each row's slip
// number and flag word differ, so a copied row shows where it came from.
std::vector<TippSatz> IndexRows(int n)
{
    // The rows come back zero-based while row numbers count from 1, so the row numbered r sits at
    // rows[r - 1]. A split expected to hold rows 2 and 3 is therefore compared with rows[1] and
    // rows[2].
    std::vector<TippSatz> rows;
    for (int r = 1; r <= n; ++r) {
        TippSatz t;
        modGetID::ZahlenFromIdNr5(r, t.Zahlen);
        t.IdNr = 999;   // the split looks at the numbers, not at this field
        t.FilterFlags = r * 7;
        // The remainder keeps the value within 1 to 12: row 11 gives 12, row 12 starts again at 1.
        t.Eurozahlen[0] = static_cast<uint8_t>(r % 12 + 1);
        t.SetScheinNr(std::to_string(1000000 + r));
        rows.push_back(t);
    }
    return rows;
}

// Compares raw record memory with file contents, so every field counts, not just the numbers. It
// works only while a list file is the bare sequence of TippSatz records with nothing before,
// between or after them.
std::string Bytes(const std::vector<TippSatz>& rows)
{
    return std::string(reinterpret_cast<const char*>(rows.data()), rows.size() * sizeof(TippSatz));
}

// Marks are indexed by row number, so a vector for n rows has n + 1 slots and slot 0 is skipped
// here.
std::vector<int> Marked(const std::vector<uint8_t>& mark)
{
    std::vector<int> out;
    for (size_t r = 1; r < mark.size(); ++r)
        if (mark[r])
            out.push_back(static_cast<int>(r));
    return out;
}

class Tippextraktor : public ::testing::Test {
protected:
    // Must stay declared before basis, whose initializer calls dir.file(); members are initialized
    // in order of declaration.
    testenv::TempDir dir;
    std::string basis = dir.file("Basis.qxt");

    void base(int n) { testenv::WriteRows(basis, IndexRows(n)); }
    // Expects that base(n) has already written the list. The check inside is an EXPECT because
    // googletest's ASSERT macros need a function returning void; after a failure the test goes on
    // with whatever marks m holds.
    std::vector<int> mark(int n, const tx::Optionen& o)
    {
        std::vector<uint8_t> m;
        std::string why;
        EXPECT_EQ(tx::MarkiereOptionen(basis, n, o, m, {}, &why), tx::Ende::Fertig) << why;
        return Marked(m);
    }
};

// Builds options from the numbers of the switches to set. The block triple is read as rows taken,
// block length, first row: {2, 6, 5} takes two rows out of every six, starting at row 5. k and f
// mean every k-th row from f, d and g the divisor and its first row.
tx::Optionen Opt(std::initializer_list<int> an, tx::Block b = {1, 1, 1}, int64_t k = 1, int64_t f = 1,
                 int64_t d = 1, int64_t g = 1)
{
    tx::Optionen o;
    for (int i : an)
        o.an[static_cast<size_t>(i)] = true;
    o.block = b;
    o.k = k;
    o.f = f;
    o.d = d;
    o.g = g;
    return o;
}

// Options are united, so a row hit twice still appears once. Option 9 marks nothing itself but
// narrows the index options to the block rows: {2, 6, 2} allows 2, 3, 8, 9, of which 3 and 9 have
// an odd index. The every-10th option is not narrowed and adds row 10.
TEST_F(Tippextraktor, EachOptionMarksItsRowsAndTheyUnite)
{
    // The block cases test the edges. {3, 6, 5} takes 5 to 7, although row 7 already belongs to
    // the second block of six. {3, 10, 9} over 12 rows stops after 9 to 11, as the next start
    // would be 19. {2, 5, 7} begins past its first block and gives 7, 8, 12, 13.
    struct Case {
        const char* what;
        int n;
        tx::Optionen o;
        std::vector<int> rows;
    } cases[] = {
        {"block B6 C2 S5", 20, Opt({0}, {2, 6, 5}), {5, 6, 11, 12, 17, 18}},
        {"sub-blocks reach into the next block", 20, Opt({0}, {3, 6, 5}), {5, 6, 7, 11, 12, 13, 17, 18, 19}},
        {"offsets beyond the rows", 12, Opt({0}, {3, 10, 9}), {9, 10, 11}},
        {"start beyond the block", 16, Opt({0}, {2, 5, 7}), {7, 8, 12, 13}},
        {"every 3rd from 2", 12, Opt({1}, {}, 3, 2), {2, 5, 8, 11}},
        {"divisor 7 from 3", 20, Opt({2}, {}, 1, 1, 7, 3), {3, 10, 17}},
        {"odd row numbers", 7, Opt({3}), {1, 3, 5, 7}},
        {"even rows and every 2nd from 2, once each", 8, Opt({4, 1}, {}, 2, 2), {2, 4, 6, 8}},
        {"odd index", 6, Opt({5}), {1, 3, 5}},
        {"even index", 6, Opt({6}), {2, 4, 6}},
        {"prime index, not 1", 20, Opt({7}), {2, 3, 5, 7, 11, 13, 17, 19}},
        {"Fibonacci index", 22, Opt({8}), {1, 2, 3, 5, 8, 13, 21}},
        {"prime index within the blocks", 20, Opt({7, 9}, {5, 10, 1}), {2, 3, 5, 11, 13}},
        {"odd index within the blocks, united with every 10th", 12, Opt({5, 9, 1}, {2, 6, 2}, 10, 10),
         {3, 9, 10}},
        {"option 9 alone", 10, Opt({9}), {}},
    };
    for (const auto& c : cases) {
        // Rewrites the same base file for each case; its row count has to equal the n handed to
        // mark().
        base(c.n);
        EXPECT_EQ(mark(c.n, c.o), c.rows) << c.what;
    }
}

TEST_F(Tippextraktor, IndexComesFromTheNumbersInAnyOrder)
{
    // stored out of order, the index field wrong: 1 2 3 4 6 is index 2
    std::vector<TippSatz> rows = {testenv::Row({6, 4, 1, 3, 2}, 1, 2, "", 7), testenv::Row({0, 0, 0, 0, 0}),
                                  testenv::Row({1, 2, 3, 4, 5}, 1, 2, "", 4)};
    testenv::WriteRows(basis, rows);
    EXPECT_EQ(tx::ReihenIndex(rows[0]), 2);
    // Numbers that form no combination give index 0, which the index options below must not take
    // for a real one: 0 is not marked as odd, prime or Fibonacci.
    EXPECT_EQ(tx::ReihenIndex(rows[1]), 0);
    // Only the first row, index 2, is prime. The third row is 1 2 3 4 5, index 1, which counts as
    // Fibonacci and odd but not as prime.
    EXPECT_EQ(mark(3, Opt({7})), std::vector<int>({1}));
    // a row that gives no index is neither prime nor Fibonacci
    EXPECT_EQ(mark(3, Opt({8})), std::vector<int>({1, 3}));
    EXPECT_EQ(mark(3, Opt({5})), std::vector<int>({3}));
}

TEST_F(Tippextraktor, SplitAndRestHoldEveryRowOnce)
{
    const auto rows = IndexRows(9);
    testenv::WriteRows(basis, rows);
    std::vector<uint8_t> m;
    // Two rows of every four from row 2 on: 2, 3, 6 and 7. The next start, 10, lies past the nine
    // rows. Split and rest use the same marks, so their counts 4 and 5 must add up to 9.
    ASSERT_EQ(tx::MarkiereOptionen(basis, 9, Opt({0}, {2, 4, 2}), m, {}), tx::Ende::Fertig);
    const std::string split = dir.file("Unbenannt.qxt"), rest = dir.file("Basis-01.qxt");
    EXPECT_EQ(tx::KopiereMarkierte(basis, split, m, 1, {}), 4);
    EXPECT_EQ(tx::SchreibeRest(basis, rest, m, {}), 5);
    EXPECT_EQ(ReadFile(split), Bytes({rows[1], rows[2], rows[5], rows[6]}));
    EXPECT_EQ(ReadFile(rest), Bytes({rows[0], rows[3], rows[4], rows[7], rows[8]}));
    // The rest list gets an ini file of the same base name, and its PATH entry carries this fixed
    // word.
    EXPECT_EQ(modSubroutinen::ReadIni("SYSTEMAUSWAHL", "PATH", "", dir.file("Basis-01.ini"), 1024), "RESTBASIS");

    // every row taken: the rest list is written empty, with its companion
    m.assign(10, 1);
    const std::string leer = dir.file("Basis-02.qxt");
    // Zero is a valid result here, a list without rows; a copy that was stopped returns -1
    // instead.
    EXPECT_EQ(tx::SchreibeRest(basis, leer, m, {}), 0);
    EXPECT_TRUE(std::filesystem::exists(leer));
    EXPECT_EQ(std::filesystem::file_size(leer), 0u);
    EXPECT_TRUE(std::filesystem::exists(dir.file("Basis-02.ini")));
}

TEST_F(Tippextraktor, StopAndUnreadableBaseEndTheRun)
{
    base(30);
    std::vector<uint8_t> m;
    tx::Hooks stop;
    int steps = 0;
    // Returning false asks the run to stop. The first call answers true and the second false, so
    // the run is broken off after it has begun, not before.
    stop.step = [&](int64_t) { return ++steps < 2; };
    EXPECT_EQ(tx::MarkiereOptionen(basis, 30, Opt({3}), m, stop), tx::Ende::Gestoppt);
    // Without the reset the counter would already be at its limit and the next run would be
    // stopped at its very first step.
    steps = 0;
    EXPECT_EQ(tx::MarkiereOptionen(basis, 30, Opt({6}), m, stop), tx::Ende::Gestoppt);
    steps = 0;
    EXPECT_EQ(tx::MarkiereZufall(30, 5, m, [] { return 0.5; }, stop), tx::Ende::Gestoppt);
    // the copies stop too, and take the half-written list with them
    m.assign(31, 1);
    for (const std::string& ziel : {dir.file("Unbenannt.qxt"), dir.file("Basis-01.qxt")}) {
        steps = 0;
        std::string grund = "?";
        // The copy gets a mark on every row and the rest an empty set of marks, so both have all
        // 30 rows to write when the stop comes. The "?" put into grund beforehand shows that the
        // call itself clears the reason.
        const int64_t n = ziel.find("Unbenannt") != std::string::npos
                              ? tx::KopiereMarkierte(basis, ziel, m, 1, stop, &grund)
                              : tx::SchreibeRest(basis, ziel, std::vector<uint8_t>(31, 0), stop, &grund);
        EXPECT_EQ(n, -1) << ziel;
        EXPECT_TRUE(grund.empty()) << "a stop has no reason: " << grund;
        EXPECT_FALSE(std::filesystem::exists(ziel)) << ziel;
    }

    std::string why;
    // A missing base is reported as an error with a reason, unlike a stop, which leaves the reason
    // empty.
    EXPECT_EQ(tx::MarkiereOptionen(dir.file("fehlt.qxt"), 30, Opt({7}), m, {}, &why), tx::Ende::Fehler);
    EXPECT_FALSE(why.empty());
}

TEST(TippextraktorInput, ValuesBelowOneAreRefusedForTheChosenOptions)
{
    // Only values that a chosen option uses are checked. Option 5 alone accepts a block of zeros,
    // but together with option 9 the block matters and the same kind of zero is refused.
    struct Case {
        tx::Optionen o;
        bool refused;
    } cases[] = {
        {Opt({0}, {0, 10, 1}), true},          {Opt({0}, {1, 0, 1}), true},
        {Opt({0}, {1, 10, 0}), true},          {Opt({1}, {}, 0, 1), true},
        {Opt({1}, {}, 2, 0), true},            {Opt({2}, {}, 1, 1, 0, 1), true},
        {Opt({2}, {}, 1, 1, 3, -1), true},     {Opt({5, 9}, {0, 10, 1}), true},
        {Opt({5}, {0, 0, 0}), false},          {Opt({3, 4, 6, 7, 8}, {0, 0, 0}, 0, 0, 0, 0), false},
        {Opt({0, 1, 2}, {1, 1, 1}), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tx::PruefeOptionen(c.o), c.refused ? tx::kWerteUnter1 : "");
}

TEST(TippextraktorInput, RandomCountChecks)
{
    // Drawing all 10 of 10 rows is refused as well, with a message of its own. Fractions as such
    // are allowed: 3.5 passes, while 0.4 is refused as no count.
    EXPECT_NE(tx::PruefeZufall(11, 10).find("höher"), std::string::npos);
    EXPECT_NE(tx::PruefeZufall(10, 10).find("gleich"), std::string::npos);
    EXPECT_NE(tx::PruefeZufall(0.4, 10).find("keine Anzahl"), std::string::npos);
    EXPECT_EQ(tx::PruefeZufall(9, 10), "");
    EXPECT_EQ(tx::PruefeZufall(3.5, 10), "");
}

TEST(TippextraktorRandom, DrawsExactlyTheCountEachRowAsOften)
{
    // The fixed seed repeats the same draws on each run, so the frequency check below does not
    // fail now and then by chance.
    std::mt19937_64 gen(7);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    const auto rnd = [&] { return u(gen); };
    std::vector<uint8_t> m;
    // Nearly every row is taken, so late draws mostly meet rows already marked; the count must
    // still come out exact.
    ASSERT_EQ(tx::MarkiereZufall(100, 99, m, rnd, {}), tx::Ende::Fertig);
    EXPECT_EQ(Marked(m).size(), 99u);
    ASSERT_EQ(tx::MarkiereZufall(100, 4, m, rnd, {}), tx::Ende::Fertig);   // W = 3.5 rounds to 4
    EXPECT_EQ(Marked(m).size(), 4u);

    // 2 of 5, 20,000 times: each row about 8,000 times, the first row no more
    // often than the last
    std::vector<int> taken(6, 0);
    for (int i = 0; i < 20000; ++i) {
        // The same vector is used again each time, so a draw has to clear the earlier marks;
        // otherwise the count of 2 checked next would grow.
        tx::MarkiereZufall(5, 2, m, rnd, {});
        ASSERT_EQ(Marked(m).size(), 2u);
        for (int r : Marked(m))
            ++taken[static_cast<size_t>(r)];
    }
    // Each row is expected 20,000 × 2 / 5 = 8,000 times. The standard deviation is about 69, so a
    // margin of 300 leaves room for chance but catches a favoured row.
    for (int r = 1; r <= 5; ++r)
        EXPECT_NEAR(taken[static_cast<size_t>(r)], 8000, 300) << r;
}

TEST(TippextraktorFields, NumberFieldsReadBackWhatTheyShow)
{
    EXPECT_EQ(tx::FeldText("2500000"), "2.500.000");
    EXPECT_EQ(tx::FeldText("12345"), "12.345");
    // Zero is shown as an empty field, just like no input.
    EXPECT_EQ(tx::FeldText("0"), "");
    EXPECT_EQ(tx::FeldText(""), "");
    EXPECT_EQ(tx::FeldWert("2.500.000"), 2500000);
    // shown with another grouping sign, read back with that one
    EXPECT_EQ(tx::FeldWert("2,500,000", ","), 2500000);
    // Text that is already grouped stays as it is when formatted again with the same sign.
    EXPECT_EQ(tx::FeldText("1,000", ","), "1,000");
}

TEST(TippextraktorAuto, OneStartPerSubBlock)
{
    EXPECT_EQ(tx::AutoStarts(4, 12), (std::vector<int64_t>{1, 5, 9}));
    // The last start is kept even when its sub-block is cut short: from row 10 only one row is
    // left.
    EXPECT_EQ(tx::AutoStarts(3, 10), (std::vector<int64_t>{1, 4, 7, 10}));
    const auto s = tx::AutoStarts(30, 300);
    ASSERT_EQ(s.size(), 10u);
    // Ten starts 30 apart end at 1 + 9 × 30 = 271.
    EXPECT_EQ(s.back(), 271);
    EXPECT_TRUE(tx::AutoStarts(0, 12).empty());
}

TEST(TippextraktorSave, NamesAndRenames)
{
    // Path separators and inner dots are dropped and the ending is added just once. A name with
    // nothing left before the ending becomes empty, not a bare ".qxt".
    const std::pair<const char*, const char*> names[] = {
        {"x/y.qxt", "xy.qxt"}, {"Neu", "Neu.qxt"},  {"Neu.qxt", "Neu.qxt"},
        {"a.b\\c", "abc.qxt"}, {".qxt", ""},        {"", ""},
    };
    for (const auto& [in, out] : names)
        EXPECT_EQ(tx::SplitListName(in), out) << in;
    EXPECT_EQ(tx::ListEntry("Basis(0002).qxt", 7), "Basis(0002).qxt  WZ: 7");

    testenv::TempDir dir;
    testenv::WriteFile(dir.file("Unbenannt.qxt"), "neu");
    testenv::WriteFile(dir.file("Neu.qxt"), "alt");
    std::string why;
    int err = 0;
    // the reason in the words the program's boxes use, the system's text after them
    EXPECT_FALSE(tx::Umbenennen(dir.file("Unbenannt.qxt"), dir.file("Neu.qxt"), &why, &err));
    EXPECT_EQ(err, EEXIST);
    // rfind with position 0 tests for a prefix. The text after the bracket comes from the system
    // and can differ between machines, so it is not compared.
    EXPECT_EQ(why.rfind(dir.file("Neu.qxt") + ": Datei bereits vorhanden (", 0), 0u) << why;
    EXPECT_EQ(ReadFile(dir.file("Neu.qxt")), "alt");
    EXPECT_EQ(ReadFile(dir.file("Unbenannt.qxt")), "neu");
    EXPECT_TRUE(tx::Umbenennen(dir.file("Unbenannt.qxt"), dir.file("Neu(1).qxt")));
    EXPECT_EQ(ReadFile(dir.file("Neu(1).qxt")), "neu");
    // The rename just before has moved Unbenannt.qxt away, so the source is missing now. The
    // message still names the target, x.qxt.
    EXPECT_FALSE(tx::Umbenennen(dir.file("Unbenannt.qxt"), dir.file("x.qxt"), &why, &err));
    EXPECT_EQ(err, ENOENT);
    EXPECT_EQ(why.rfind(dir.file("x.qxt") + ": Datei nicht gefunden (", 0), 0u) << why;
}

// The extractor makes new lists only: a free name never is another list in
// another case, nor a list whose companion file is the open list's.
TEST(TippextraktorSave, FreeNamesNeverTouchTheOpenListOrItsCompanion)
{
    testenv::TempDir dir;
    testenv::WriteFile(dir.file("Basis.qxt"), "basis");
    testenv::WriteFile(dir.file("basis(0001).QXT"), "offen");   // the open list, another case and ending
    testenv::WriteFile(dir.file("Basis(0001).ini"), "[TIPPLISTE]\r\n");
    // Makes this list the open document for the test; the checks below get it through
    // Document::Instance().
    tiplist::TemporaryList offen(dir.file("basis(0001).QXT"), dir.file("Basis(0001).ini"));
    const struct {
        const char* path;
        bool beruehrt;
    } cases[] = {
        {"basis(0001).QXT", true},   // the open list
        {"BASIS(0001).qxt", true},   // the same name in another case
        {"Basis(0001).qxt", true},   // its companion is the open list's
        {"Basis(0001).txt", false},  // another ending has a companion of its own
        {"Basis(0002).qxt", false},
        {"Unbenannt.qxt", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tx::BeruehrtOffeneListe(dir.file(c.path), tiplist::Document::Instance()), c.beruehrt) << c.path;
    // Number 1 is passed over because that name touches the open list. The second argument shapes
    // the number: 3 gives (0002), 0 gives (2) further down.
    EXPECT_EQ(tx::FreierName(dir.file("Basis.qxt"), 3, tiplist::Document::Instance()), dir.file("Basis(0002).qxt"));
    {
        // With no list open here, only the file on disk can block a name. Neu.qxt does not exist,
        // yet the answer carries a number, so the plain name is not offered.
        tiplist::TemporaryList keine({}, {});
        testenv::WriteFile(dir.file("neu(1).qxt"), "andere");
        EXPECT_EQ(tx::FreierName(dir.file("Neu.qxt"), 0, tiplist::Document::Instance()), dir.file("Neu(2).qxt"))
            << "neu(1).qxt is that list";
    }
    EXPECT_EQ(ReadFile(dir.file("basis(0001).QXT")), "offen");
}

TEST(TippextraktorProposer, PairsForAWantedSize)
{
    // 2000 / 400 gives five lists, and in each pair the second number is five times the first: 80
    // x 400, 160 x 800.
    auto v = tx::ProposeSplitSettings(2000, "400");
    EXPECT_EQ(v.status, tx::Vorschlag::Ok);
    EXPECT_EQ(v.label, "5 Split-Tipplisten werden erstellt (5,000)");
    EXPECT_EQ(v.zeilen, (std::vector<std::string>{"   80 x 400", "  160 x 800"}));

    // 1000 / 30 is 33.333; the label counts the whole lists and shows the exact quotient in
    // brackets with a decimal comma.
    v = tx::ProposeSplitSettings(1000, "30");
    EXPECT_EQ(v.label, "33 Split-Tipplisten werden erstellt (33,333)");
    v = tx::ProposeSplitSettings(1000, "100");
    ASSERT_EQ(v.zeilen.size(), 5u);
    EXPECT_EQ(v.zeilen[0], "   10 x 100");
    EXPECT_EQ(v.zeilen[4], "   50 x 500");
    EXPECT_EQ(tx::ProposeSplitSettings(1000, "300").zeilen, std::vector<std::string>{"  111 x 333"});

    // A valid size for which no pair is found keeps its label; the sizes further down are invalid
    // and get a message instead, with no label.
    for (const auto& [n, w] : std::vector<std::pair<int64_t, const char*>>{{20, "5"}, {1000, "1"}}) {
        v = tx::ProposeSplitSettings(n, w);
        EXPECT_EQ(v.status, tx::Vorschlag::KeinPaar) << w;
        EXPECT_FALSE(v.label.empty());
        EXPECT_TRUE(v.zeilen.empty());
    }
    for (const char* w : {"0", "", "abc", "2001", "0.4"}) {
        v = tx::ProposeSplitSettings(2000, w);
        EXPECT_EQ(v.status, tx::Vorschlag::FalscheAnzahl) << w;
        EXPECT_EQ(v.meldung, "Die gewünschte Anzahl Tippreihen muss zwischen 1 und 2000 liegen.");
        EXPECT_TRUE(v.label.empty());
    }

    EXPECT_EQ(tx::ProposalLine("   80 x 400"), std::make_pair(std::string("80"), std::string("400")));
    EXPECT_EQ(tx::ProposalLine("  160 x  800"), std::make_pair(std::string("160"), std::string("800")));
    // Entries in the form ListEntry builds also contain an "x", in the name or the ending, and
    // must not be read as a pair.
    EXPECT_FALSE(tx::ProposalLine("Liste(0001).qxt  WZ: 7"));
    EXPECT_FALSE(tx::ProposalLine("xy.qxt  WZ: 0"));
}

} // namespace

} // namespace test_modTippextraktor_cases
