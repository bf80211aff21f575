// The pair table of the 2-combination listing: pair numbering, one bit set
// per list, the columns and captions, the counts, the two reduction steps and
// the Beste-2 / Beste-X search with its messages.
#include "NoFileAtName.h"
#include "TestEnv.h"
#include "TipRows.h"

#include "analysis/tiprowcompare/modZweierListing.h"
#include "core/Globals.h"
#include "core/modSevMsgbox.h"
#include "platform/Modal.h"
#include "platform/TextFile.h"

#include <filesystem>
#include <random>

namespace fs = std::filesystem;
namespace test_modZweierListing_cases {
using namespace modZweierListing;
using platform::modal::TestResponder;
using testenv::Row;

namespace {

// the box the window hands in: the program's message box
int ModalBox(const std::string& text, int buttons, const std::string& title)
{
    return modSevMsgbox::ShowMsgBox(text, buttons, title);
}

class ZweierListing : public testenv::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        gTausenderTrenner = ".";
        fs::create_directories(home() + "/Tipps");
        ::setenv("TIRVO_TEST_LOG", tmp("modal.log").c_str(), 1);
    }
    void TearDown() override
    {
        ::unsetenv("TIRVO_TEST_LOG");
        ProgramFolderTest::TearDown();
    }
    std::string list(const std::string& name, const std::vector<TippSatz>& rows)
    {
        const std::string p = home() + "/Tipps/" + name;
        testenv::WriteRows(p, rows);
        return p;
    }
    std::string modalLog() { return platform::ReadTextFile(tmp("modal.log"), platform::ReadBound::Kind(uint64_t{1} << 30)).value_or(""); }
    // one table row per pair of `t` as "label anz"
    static std::vector<std::string> Anz(const Tabelle& t)
    {
        std::vector<std::string> out;
        for (int r = 1; r <= t.Zeilen(); ++r)
            out.push_back(PaarLabel(t.zeilen[static_cast<size_t>(r - 1)]) + " " + std::to_string(t.Anz(r)));
        return out;
    }
    static std::vector<Farbe> Farben(const Tabelle& t)
    {
        std::vector<Farbe> out;
        for (const Spalte& s : t.spalten)
            out.push_back(s.farbe);
        return out;
    }
};

TEST_F(ZweierListing, PairsAreNumberedInLexicographicOrder)
{
    struct Case {
        int a, b, nr;
        const char* label;
    };
    for (const Case& c : {Case{1, 2, 1, "01.02"}, Case{1, 50, 49, "01.50"}, Case{2, 3, 50, "02.03"},
                          Case{3, 17, 111, "03.17"}, Case{49, 50, 1225, "49.50"}}) {
        EXPECT_EQ(PaarNr(c.a, c.b), c.nr) << c.label;
        EXPECT_EQ(PaarLabel(c.nr), c.label);
    }
    for (int p = 1; p <= kPaare; ++p) {
        const auto [a, b] = PaarZahlen(p);
        ASSERT_TRUE(a >= 1 && a < b && b <= 50) << p;
        ASSERT_EQ(PaarNr(a, b), p);
    }
}

TEST_F(ZweierListing, AListCoversThePairsOfItsValidRowsOnly)
{
    // the second row is counted once; rows with a repeated number, a 0 or a
    // 51 are skipped
    const std::string p = list("a.qxt", {Row({5, 4, 3, 2, 1}), Row({1, 2, 3, 4, 5}), Row({7, 7, 8, 9, 10}),
                                         Row({0, 11, 12, 13, 14}), Row({51, 11, 12, 13, 14})});
    const ListenInhalt l = LiesListe(p);
    ASSERT_TRUE(l.gelesen);
    EXPECT_EQ(l.reihen, 5);
    EXPECT_EQ(l.uebersprungen, 3);
    std::vector<std::string> labels;
    l.paare.ForEach([&](int nr) { labels.push_back(PaarLabel(nr)); });
    EXPECT_EQ(labels, (std::vector<std::string>{"01.02", "01.03", "01.04", "01.05", "02.03", "02.04", "02.05",
                                                "03.04", "03.05", "04.05"}));
    EXPECT_EQ(l.zahlen, 0b111110u);

    EXPECT_FALSE(LiesListe(home() + "/Tipps/fehlt.qxt").gelesen);
    EXPECT_EQ(LiesListe(home() + "/Tipps/fehlt.qxt").fehler, "nicht vorhanden");
    EXPECT_FALSE(LiesListe("").gelesen);
    // what lies there but is no list is there, though it cannot be read
    const std::string da = home() + "/Tipps/da.qxt", anderswo = home() + "/anderswo";
    for (const auto& c : testenv::NoFilesAt(da, anderswo)) {
        SCOPED_TRACE(c.what);
        testenv::ClearNoFileAt(da, anderswo);
        c.make();
        const ListenInhalt n = LiesListe(da);
        EXPECT_FALSE(n.gelesen);
        EXPECT_EQ(n.fehler, "nicht lesbar");
    }
}

TEST_F(ZweierListing, ManyListsMatchARowByRowCountInColumnOrder)
{
    // lists of different sizes from few numbers (many repeated rows), with
    // stray bytes and repeated numbers mixed in; a missing file among them
    std::mt19937 rng(55);
    std::vector<std::string> sel;
    std::vector<ListenInhalt> expected;
    for (int k = 0; k < 12; ++k) {
        if (k == 7) {
            sel.push_back(home() + "/Tipps/Basis(0099).qxt");
            expected.emplace_back();
            continue;
        }
        const int top = 8 + 3 * k;
        std::vector<TippSatz> rows(static_cast<size_t>(200 + 1500 * k));
        ListenInhalt e;
        e.gelesen = true;
        e.reihen = static_cast<int64_t>(rows.size());
        for (TippSatz& r : rows) {
            for (uint8_t& z : r.Zahlen) {
                const int w = static_cast<int>(rng() % 100);
                z = static_cast<uint8_t>(w == 0 ? 0 : w == 1 ? 51 : w == 2 ? 255 : 1 + rng() % top);
            }
            bool ok = true;
            for (int i = 0; i < 5; ++i) {
                ok = ok && r.Zahlen[i] >= 1 && r.Zahlen[i] <= 50;
                for (int j = 0; j < i; ++j)
                    ok = ok && r.Zahlen[i] != r.Zahlen[j];
            }
            if (!ok) {
                ++e.uebersprungen;
                continue;
            }
            for (int i = 0; i < 5; ++i) {
                e.zahlen |= uint64_t{1} << r.Zahlen[i];
                for (int j = 0; j < i; ++j)
                    e.paare.Set(PaarNr(std::min(r.Zahlen[i], r.Zahlen[j]), std::max(r.Zahlen[i], r.Zahlen[j])));
            }
        }
        char name[32];
        std::snprintf(name, sizeof name, "Basis(%04d).qxt", k + 1);
        sel.push_back(list(name, rows));
        expected.push_back(e);
    }
    sel.emplace_back();
    Tabelle t;
    std::vector<int> loaded;
    t.Aufbauen(sel, [&](int n, int c) {
        EXPECT_EQ(c, 12);
        loaded.push_back(n);
    });
    EXPECT_EQ(loaded, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 7, 8, 9, 10, 11}));
    ASSERT_EQ(t.Spalten(), 12);
    for (int k = 1; k <= 12; ++k) {
        const ListenInhalt& got = t.S(k).inhalt;
        const ListenInhalt& want = expected[static_cast<size_t>(k - 1)];
        EXPECT_EQ(t.S(k).pfad, sel[static_cast<size_t>(k - 1)]);
        EXPECT_EQ(got.gelesen, want.gelesen) << k;
        EXPECT_EQ(got.reihen, want.reihen) << k;
        EXPECT_EQ(got.uebersprungen, want.uebersprungen) << k;
        EXPECT_EQ(got.zahlen, want.zahlen) << k;
        EXPECT_TRUE(got.paare == want.paare) << k;
    }
}

TEST_F(ZweierListing, ColumnsCaptionsRowsAndFooters)
{
    const std::string a = list("Basis(0001).qxt", {Row({1, 2, 3, 4, 5})});
    const std::string b = list("Basis(0002).qxt", {Row({1, 2, 3, 4, 5}), Row({1, 2, 3, 4, 6})});
    const std::string plain = list("ohne.qxt", {Row({1, 2, 3, 4, 5})});
    Tabelle t;
    std::vector<std::pair<int, int>> loaded;
    // an empty entry gets no column; a missing file keeps its number; a name
    // without "(" still gets its column
    t.Aufbauen({a, "", b, home() + "/Tipps/Basis(0009).qxt", plain, ""},
               [&](int n, int c) { loaded.emplace_back(n, c); });
    ASSERT_EQ(t.Spalten(), 4);
    EXPECT_EQ(t.S(1).titel, "0001");
    EXPECT_EQ(t.S(2).titel, "0002");
    EXPECT_EQ(t.S(3).titel, "0003");
    EXPECT_EQ(t.S(4).titel, "0004");
    EXPECT_EQ(t.S(4).pfad, plain);
    EXPECT_EQ(loaded, (std::vector<std::pair<int, int>>{{1, 4}, {2, 4}, {2, 4}, {3, 4}}));
    EXPECT_EQ(t.geladen, 3);
    // numbers 1..6 occur: 15 rows, every one of the five-number pairs
    EXPECT_EQ(t.wz, 6);
    EXPECT_EQ(t.Soll(), 15);
    ASSERT_EQ(t.Zeilen(), 15);
    EXPECT_EQ(PaarLabel(t.zeilen.front()), "01.02");
    EXPECT_EQ(PaarLabel(t.zeilen.back()), "05.06");
    EXPECT_EQ(t.paareProListe, 15);
    EXPECT_EQ(t.Fuss(1), -5);
    EXPECT_EQ(t.Fuss(2), -1);  // 5.06 is the only pair it lacks
    EXPECT_EQ(t.Fuss(3), -15);
    // 05.06 is held by no list
    EXPECT_EQ(t.Neuzaehlen(), 14);
    EXPECT_EQ(t.paarMaximum, 14);
    const auto anz = Anz(t);
    EXPECT_EQ(anz.front(), "01.02 3");
    EXPECT_EQ(anz.back(), "05.06 0");
}

TEST_F(ZweierListing, AFolderWithBracketsCaptionsEveryColumn)
{
    fs::create_directories(home() + "/Tipps/Pack(77)");
    const std::string a = list("Pack(77)/eins.qxt", {Row({1, 2, 3, 4, 5})});
    const std::string b = list("Pack(77)/zwei(3).qxt", {Row({1, 2, 3, 4, 5})});
    Tabelle t;
    t.Aufbauen({a, b, ""});
    EXPECT_EQ(t.S(1).titel, "77");
    EXPECT_EQ(t.S(2).titel, "77");
}

TEST_F(ZweierListing, HandMarksAndRecountFollowTheActiveColumns)
{
    const std::string a = list("A(1).qxt", {Row({1, 2, 3, 4, 5})});
    const std::string b = list("B(2).qxt", {Row({1, 2, 3, 4, 5})});
    Tabelle t;
    t.Aufbauen({a, b, ""});
    t.Neuzaehlen();
    EXPECT_EQ(Anz(t).front(), "01.02 2");
    ASSERT_TRUE(t.Umschalten(2));
    EXPECT_EQ(t.S(2).farbe, Farbe::Rot);
    EXPECT_EQ(Anz(t).front(), "01.02 1");
    EXPECT_EQ(t.Ist(), 10);
    EXPECT_EQ(t.Markiert(), 1);
    // a black column does not change; a green one turns grey and counts again
    t.S(1).farbe = Farbe::Schwarz;
    EXPECT_FALSE(t.Umschalten(1));
    t.S(2).farbe = Farbe::Gruen;
    ASSERT_TRUE(t.Umschalten(2));
    EXPECT_EQ(t.S(2).farbe, Farbe::Grau);
    EXPECT_EQ(Anz(t).front(), "01.02 2");
    // undo with the recount the window does after it
    t.Umschalten(2);
    t.S(2).versteckt = true;
    t.Zuruecksetzen();
    t.Neuzaehlen();
    EXPECT_EQ(Farben(t), (std::vector<Farbe>{Farbe::Grau, Farbe::Grau}));
    EXPECT_FALSE(t.S(2).versteckt);
    EXPECT_EQ(Anz(t).front(), "01.02 2");
    EXPECT_EQ(t.paarMaximum, 10);  // fixed by the first recount
}

TEST_F(ZweierListing, SortingByAnzProposesTheHighestLessOne)
{
    const std::string a = list("A(1).qxt", {Row({1, 2, 3, 4, 5})});
    const std::string b = list("B(2).qxt", {Row({1, 2, 3, 4, 6})});
    Tabelle t;
    t.Aufbauen({a, b, ""});
    t.Neuzaehlen();
    t.NachAnzSortieren();
    const auto anz = Anz(t);
    EXPECT_EQ(anz.front(), "01.02 2");
    EXPECT_EQ(anz[5], "03.04 2");
    EXPECT_EQ(anz[6], "01.05 1");
    EXPECT_EQ(anz.back(), "05.06 0");
    t.NachPaarSortieren();
    EXPECT_EQ(PaarLabel(t.zeilen.front()), "05.06");
}

TEST_F(ZweierListing, StepOneMarksListsThatAddNoPair)
{
    const std::string same1 = list("S(1).qxt", {Row({1, 2, 3, 4, 5})});
    const std::string same2 = list("S(2).qxt", {Row({1, 2, 3, 4, 5})});
    const std::string other = list("O(3).qxt", {Row({6, 7, 8, 9, 10})});
    const std::string part = list("P(4).qxt", {Row({1, 2, 3, 6, 7})});
    struct Case {
        std::vector<std::string> lists;
        std::vector<Farbe> want;
    };
    const Case cases[] = {
        // of two equal lists the right one goes
        {{same1, same2}, {Farbe::Grau, Farbe::Gruen}},
        // every pair held once: nothing
        {{same1, other}, {Farbe::Grau, Farbe::Grau}},
        // greedy from the right: 4 and 3 hold pairs of their own, 2 goes, 1
        // then holds the last copy of 04.05
        {{same1, same2, other, part}, {Farbe::Grau, Farbe::Gruen, Farbe::Grau, Farbe::Grau}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> sel = c.lists;
        sel.emplace_back();
        Tabelle t;
        t.Aufbauen(sel);
        t.Neuzaehlen();
        std::vector<int> tested;
        const auto r = t.Schritt1({[&](int k) {
                                       tested.push_back(k);
                                       EXPECT_EQ(t.S(k).farbe, Farbe::Test);
                                   },
                                   {}, {}});
        EXPECT_EQ(Farben(t), c.want) << c.lists.size();
        EXPECT_FALSE(r.abgebrochen);
        EXPECT_EQ(tested.front(), t.Spalten());  // right to left
        EXPECT_EQ(static_cast<int>(tested.size()), t.Spalten());
        EXPECT_EQ(r.markiert, static_cast<int>(std::count(c.want.begin(), c.want.end(), Farbe::Gruen)));
        // the live counts are those of the recount
        const auto live = Anz(t);
        t.Neuzaehlen();
        EXPECT_EQ(Anz(t), live);
    }
}

TEST_F(ZweierListing, StepOneRetestsEveryColumnAndStopsOnAbort)
{
    const std::string a = list("S(1).qxt", {Row({1, 2, 3, 4, 5})});
    const std::string b = list("S(2).qxt", {Row({1, 2, 3, 4, 5})});
    const std::string c = list("S(3).qxt", {Row({1, 2, 3, 4, 5})});
    Tabelle t;
    t.Aufbauen({a, b, c, ""});
    t.Neuzaehlen();
    t.Schritt1({});
    EXPECT_EQ(Farben(t), (std::vector<Farbe>{Farbe::Grau, Farbe::Gruen, Farbe::Gruen}));
    t.Neuzaehlen();
    // run again, green ones included: each now holds a pair counted once
    // (by list 1), so the marks disappear
    t.Schritt1({});
    t.Neuzaehlen();
    EXPECT_EQ(Farben(t), (std::vector<Farbe>{Farbe::Grau, Farbe::Grau, Farbe::Grau}));

    // an abort noticed at the second tested column: it goes back to grey,
    // the first mark stays
    int asked = 0;
    const auto r = t.Schritt1({{}, {}, [&] { return ++asked == 2; }});
    EXPECT_TRUE(r.abgebrochen);
    EXPECT_EQ(r.markiert, 1);
    EXPECT_EQ(Farben(t), (std::vector<Farbe>{Farbe::Grau, Farbe::Grau, Farbe::Gruen}));
}

TEST_F(ZweierListing, StepTwoMarksListsAboveTheMaximum)
{
    const std::string a = list("S(1).qxt", {Row({1, 2, 3, 4, 5})});
    const std::string b = list("S(2).qxt", {Row({1, 2, 3, 4, 5})});
    const std::string c = list("S(3).qxt", {Row({1, 2, 6, 7, 8})});
    const std::string d = list("S(4).qxt", {Row({9, 10, 11, 12, 13})});
    struct Case {
        int maximum;
        std::vector<Farbe> before;
        std::vector<Farbe> want;
        int markiert;
    };
    const Farbe G = Farbe::Grau, R = Farbe::Rot, S = Farbe::Schwarz, N = Farbe::Gruen;
    const Case cases[] = {
        // 01.02 is held three times: the two right holders go, 4 never holds it
        {1, {G, G, G, G}, {G, R, R, G}, 2},
        {2, {G, G, G, G}, {G, G, R, G}, 1},
        // at or above the highest count: nothing
        {3, {G, G, G, G}, {G, G, G, G}, 0},
        // marked columns are never tested but start the count; a black one
        // stays in "Anz", so 1 and 2 both exceed it
        {1, {G, G, S, G}, {R, R, S, G}, 3},
        {1, {G, G, N, G}, {G, R, N, G}, 2},
    };
    for (const Case& k : cases) {
        Tabelle t;
        t.Aufbauen({a, b, c, d, ""});
        for (int i = 1; i <= 4; ++i)
            t.S(i).farbe = k.before[static_cast<size_t>(i - 1)];
        t.Neuzaehlen();
        std::vector<int> tested;
        const auto r = t.Schritt2(k.maximum, {[&](int col) { tested.push_back(col); }, {}, {}});
        EXPECT_EQ(Farben(t), k.want) << k.maximum;
        EXPECT_EQ(r.markiert, k.markiert) << k.maximum;
        for (int col : tested)
            EXPECT_EQ(k.before[static_cast<size_t>(col - 1)], G) << col;
    }

    struct Text {
        const char* text;
        int max;
    };
    for (const Text& x : {Text{"0", 0}, Text{"", 0}, Text{"  ", 0}, Text{"abc", 0}, Text{"-3", 0}, Text{"2", 2},
                          Text{" 3 ", 3}, Text{"4x", 4}})
        EXPECT_EQ(MaximumAus(x.text), x.max) << x.text;
}

TEST_F(ZweierListing, BestTwoAndNextBestTakeTheFirstOfEqualCounts)
{
    const std::string a = list("L(1).qxt", {Row({1, 2, 3, 4, 5})});
    const std::string b = list("L(2).qxt", {Row({6, 7, 8, 9, 10})});
    const std::string c = list("L(3).qxt", {Row({11, 12, 13, 14, 15})});
    const std::string d = list("L(4).qxt", {Row({1, 2, 3, 4, 5}), Row({1, 6, 11, 16, 17})});
    Tabelle t;
    t.Aufbauen({a, b, c, d, ""});
    t.Neuzaehlen();
    // 1 lies inside 4; 2+4 and 3+4 give 30, 2+4 comes first
    EXPECT_EQ(t.BesteZwei(), "0030;2;4");
    // 1 adds nothing, 3 adds ten
    EXPECT_EQ(t.NaechsteBeste("0030;2;4"), "0040;2;4;3");
    t.S(4).farbe = Farbe::Rot;
    EXPECT_EQ(t.BesteZwei(), "0020;1;2");
    t.S(1).farbe = t.S(2).farbe = t.S(3).farbe = Farbe::Gruen;
    EXPECT_EQ(t.BesteZwei(), "");
}

// Every list one row, no two rows sharing a pair: 5 slopes × 10 offsets on
// the numbers laid out as 5 rows of 10.
std::vector<TippSatz> DisjointRow(int i)
{
    const int slope = i / 10, offset = i % 10;
    std::vector<int> z;
    for (int r = 0; r < 5; ++r)
        z.push_back(r * 10 + (offset + slope * r) % 10 + 1);
    return {Row({z[0], z[1], z[2], z[3], z[4]})};
}

TEST_F(ZweierListing, BestXChainsWithItsMessages)
{
    struct Case {
        const char* name;
        int lists;
        bool copyFirst;  // a last list equal to the first
        std::vector<std::string> answers;
        std::vector<std::string> shown;  // titles and texts met in the log, in order
        int black;
        int hidden;  // times the marked columns were hidden
    };
    const Case cases[] = {
        {"two lists",
         2,
         false,
         {"msgbox Yes", "msgbox OK"},
         {"2er-Kombis in 2 Tipplisten (max. 20)", "Die höchste Anzahl = 0020     ", "0001 u. 0002",
          "Spalten-Nr.: 1 u. 2", "Suchfunktion BesteX beendet", "Es konnte kein weiteres Ergebnis ermittelt werden."},
         2,
         0},
        {"no to the first",
         3,
         false,
         {"msgbox No"},
         {"Fortfahren mit Suche der BESTEN X?"},
         2,
         0},
        // the third list reaches the maximum: the restart finds no two grey
        // lists, then the stage shows its own result
        {"restart",
         2,
         true,
         {"msgbox Yes", "msgbox Yes", "msgbox OK", "msgbox Yes", "msgbox OK"},
         {" Maximum 20 erreicht", "Möchten Sie weitere BesteX suchen?", "Suchfunktion vorzeitig beendet",
          "2er-Kombis in 3 Tipplisten (max. 20)", "Die höchste Anzahl = 20     ", "0001;0002;0003;",
          "Spalten-Nr.: \\n1;2;3;", "Suchfunktion BesteX beendet"},
         3,
         1},
    };
    for (const Case& c : cases) {
        fs::remove(tmp("modal.log"));
        std::vector<std::string> sel;
        for (int i = 0; i < c.lists; ++i)
            sel.push_back(list("L" + std::to_string(i) + ".qxt", DisjointRow(i)));
        if (c.copyFirst)
            sel.push_back(list("copy.qxt", DisjointRow(0)));
        sel.emplace_back();
        Tabelle t;
        t.Aufbauen(sel);
        t.Neuzaehlen();
        for (const std::string& a : c.answers)
            TestResponder::Push(a);
        std::vector<int> black;
        int hidden = 0;
        BesteSuchen(t, {{}, {}, [&](int k) { black.push_back(k); }, [&] { ++hidden; }, ModalBox});
        EXPECT_EQ(TestResponder::Pending(), 0u) << c.name;
        EXPECT_EQ(static_cast<int>(black.size()), c.black) << c.name;
        EXPECT_EQ(t.Markiert(), c.black) << c.name;
        EXPECT_EQ(hidden, c.hidden) << c.name;
        const std::string log = modalLog();
        size_t at = 0;
        for (const std::string& s : c.shown) {
            const size_t f = log.find(s, at);
            ASSERT_NE(f, std::string::npos) << c.name << ": " << s << "\n" << log;
            at = f + s.size();
        }
    }
}

TEST_F(ZweierListing, BestXEndsAfterList35)
{
    std::vector<std::string> sel;
    for (int i = 0; i < 40; ++i)
        sel.push_back(list("L" + std::to_string(i) + ".qxt", DisjointRow(i)));
    sel.emplace_back();
    Tabelle t;
    t.Aufbauen(sel);
    EXPECT_EQ(t.Neuzaehlen(), 400);
    for (int k = 2; k <= 34; ++k)
        TestResponder::Push("msgbox Yes");
    TestResponder::Push("msgbox OK");
    BesteSuchen(t, {{}, {}, {}, {}, ModalBox});
    EXPECT_EQ(TestResponder::Pending(), 0u);
    EXPECT_EQ(t.Markiert(), 35);
    // every list adds ten pairs; ties go to the lowest column
    for (int k = 1; k <= 35; ++k)
        EXPECT_EQ(t.S(k).farbe, Farbe::Schwarz) << k;
    const std::string log = modalLog();
    EXPECT_NE(log.find("2er-Kombis in 34 Tipplisten (max. 400)"), std::string::npos);
    const size_t end = log.find("Ende der Suche nach BESTE X");
    ASSERT_NE(end, std::string::npos) << log;
    EXPECT_NE(log.find("Die höchste Anzahl = 350     ", end), std::string::npos);
    EXPECT_NE(log.find("ENDE DER SUCHFUNKTION!", end), std::string::npos);
    EXPECT_EQ(log.find("Fortfahren mit Suche der BESTEN X?", end), std::string::npos);
}

} // namespace

} // namespace test_modZweierListing_cases
