// Rows found by a group of numbers, the extract named, joined to the list and
// cut from it, and the free names with the join and shortening marks.
#include "ListRows.h"
#include "TestEnv.h"

#include "analysis/distribution/modWZSuche.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <set>

namespace test_modWZSuche_cases {
using namespace modWZSuche;
using testenv::Bytes;
using testenv::ReadFile;
using testenv::RowOf;
using testenv::RowOfId;

namespace {

namespace fs = std::filesystem;

struct WZSucheTest : ::testing::Test {
    testenv::TempDir dir;
    std::string list(const std::string& name, const std::vector<TippSatz>& rows)
    {
        const std::string p = dir.file(name);
        testenv::WriteFile(p, Bytes(rows));
        return p;
    }
};

std::array<int64_t, 51> Counts(std::initializer_list<std::pair<int, int64_t>> c)
{
    std::array<int64_t, 51> a{};
    for (auto [n, k] : c)
        a[static_cast<size_t>(n)] = k;
    return a;
}

} // namespace

TEST(WZGruppe, LimitSplitsIntoRareAndFrequentNumbers)
{
    // counts 3, 5, 5, 8 and a number that does not occur
    const auto c = Counts({{4, 3}, {17, 5}, {29, 5}, {33, 8}});
    struct Case {
        const std::array<int64_t, 51>* counts;
        const char* limit;
        int index;
        const char* text;
        int n;
    };
    const Case cases[] = {
        {&c, "5", 0, "04 17 29", 3},   // a count equal to the limit is in both
        {&c, "5", 1, "17 29 33", 3},
        {&c, "2", 0, "", 0},
        {&c, "9", 1, "", 0},
    };
    for (const Case& k : cases) {
        const Gruppe g = BildeGruppe(k.counts, k.limit, k.index);
        EXPECT_EQ(g.text, k.text) << k.limit << " " << k.index;
        EXPECT_EQ(g.anzahl, k.n);
    }
    // an empty limit, one that is no number, or no analysis yet: all 50
    for (const char* limit : {"", "  ", "abc"})
        EXPECT_EQ(BildeGruppe(&c, limit, 0).anzahl, 50) << limit;
    EXPECT_EQ(BildeGruppe(nullptr, "5", 1).anzahl, 50);
    EXPECT_EQ(BildeGruppe(nullptr, "", 0).text.substr(0, 8), "01 02 03");
    EXPECT_EQ(GruppenCaption(0, 3), " WZ unten(3)");
    EXPECT_EQ(GruppenCaption(1, 12), " WZ oben(12)");
}

TEST(WZGruppe, TabuButtonTakesTheFrequentGroupFirst)
{
    EXPECT_EQ(TabuNachKnopf(1, "01", "04 17 29", ""), "04 17 29");
    EXPECT_EQ(TabuNachKnopf(1, "01", "04 17 29", " 33 "), "33");
    EXPECT_EQ(TabuNachKnopf(1, "01", "", ""), "01");
    EXPECT_EQ(TabuNachKnopf(2, "01", "04", "05"), "");
    EXPECT_EQ(TabuNachKnopf(3, "01", "04", "05"), "01");
}

TEST_F(WZSucheTest, FindsRowsWithExactlyTheHitsAndNoTabuNumber)
{
    // the group 4 17 29 33
    const std::vector<TippSatz> rows = {
        RowOf({4, 17, 1, 2, 3}),      // 2 hits
        RowOf({4, 17, 29, 2, 3}),     // 3 hits
        RowOf({17, 33, 10, 11, 12}),  // 2 hits
        RowOf({4, 29, 40, 41, 45}),   // 2 hits, tabu 45
        RowOf({5, 6, 7, 8, 9}),       // none
    };
    const std::string src = list("Liste.qxt", rows), out = dir.file("WZV.qxt");
    struct Case {
        const char* gruppe;
        const char* tabu;
        int treffer;
        std::vector<size_t> found;
    };
    const Case cases[] = {
        {"04 17 29 33", "", 2, {0, 2, 3}},
        {"04 17 29 33", "45", 2, {0, 2}},
        {"04,17,,29  33", "50 45", 2, {0, 2}},   // commas count as blanks
        {"04 17 29 33", "", 3, {1}},
        {"04 17 29 33", "", 5, {}},
        {"04 17 29 33 77 300", "", 2, {0, 2, 3}},   // entries above 50 are ignored
        {"", "", 1, {}},
    };
    for (const Case& c : cases) {
        const SuchErgebnis e = Suche(src, out, LiesKriterien(c.gruppe, c.tabu, c.treffer));
        ASSERT_TRUE(e.ok) << e.fehler;
        std::vector<TippSatz> want;
        for (size_t i : c.found)
            want.push_back(rows[i]);
        EXPECT_EQ(e.gefunden, static_cast<int64_t>(want.size())) << c.gruppe << "/" << c.tabu << "/" << c.treffer;
        EXPECT_EQ(ReadFile(out), Bytes(want)) << c.gruppe << "/" << c.tabu;   // byte for byte, in order
    }
    // a missing source: an empty extract in place of the old one
    const SuchErgebnis leer = Suche(dir.file("fehlt.qxt"), out, LiesKriterien("04", "", 1));
    EXPECT_TRUE(leer.ok);
    EXPECT_EQ(leer.gefunden, 0);
    EXPECT_EQ(ReadFile(out), "");
    EXPECT_FALSE(fs::exists(dir.file("fehlt.qxt")));
}

TEST_F(WZSucheTest, AFailedSearchKeepsTheOldExtract)
{
    const std::string src = list("Liste.qxt", {RowOf({1, 2, 3, 4, 5})});
    const std::string out = list("WZV.qxt", {RowOf({6, 7, 8, 9, 10})});
    const std::string before = ReadFile(out);
    // the source cannot be read (a folder of that name)
    fs::create_directory(dir.file("Ordner.qxt"));
    const SuchErgebnis e = Suche(dir.file("Ordner.qxt"), out, LiesKriterien("01", "", 1));
    EXPECT_FALSE(e.ok);
    EXPECT_EQ(ReadFile(out), before);
    EXPECT_TRUE(Suche(src, out, LiesKriterien("01", "", 1)).ok);
    EXPECT_EQ(ReadFile(out), ReadFile(src));
}

TEST_F(WZSucheTest, NamingTheExtractRefusesPaths)
{
    EXPECT_EQ(AuszugZiel("/t/tips/", "Selten"), "/t/tips/Selten.qxt");
    // ".qxt" once, typed in any case; a name differing only in case is the list there
    EXPECT_EQ(AuszugZiel("/t/tips", "AUSZ.qxt"), "/t/tips/AUSZ.qxt");
    EXPECT_EQ(AuszugZiel("/t/tips", "AUSZ.QXT"), "/t/tips/AUSZ.QXT");
    list("Da.qxt", {});
    EXPECT_EQ(AuszugZiel(dir.file(""), "DA.QXT"), dir.file("Da.qxt"));
    for (const char* bad : {"a/b", "a\\b", "..", "x..y"})
        EXPECT_FALSE(AuszugZiel("/t", bad).has_value()) << bad;
}

TEST(WZSucheNamen, MarksAreRaisedToTheFirstFreeName)
{
    struct Case {
        const char* pfad;
        char letter;
        std::set<std::string> taken;
        std::optional<std::string> want;
    };
    const Case cases[] = {
        {"/d/Liste.qxt", 'V', {}, "/d/Liste[V1].qxt"},
        {"/d/Liste.qxt", 'V', {"/d/Liste[V1].qxt"}, "/d/Liste[V2].qxt"},
        {"/d/Liste[V1].qxt", 'V', {}, "/d/Liste[V2].qxt"},
        {"/d/Liste[V9].qxt", 'V', {}, "/d/Liste[V0].qxt"},
        {"/d/Liste[V9].qxt", 'V', {"/d/Liste[V0].qxt"}, "/d/Liste[V1].qxt"},
        {"/d/Liste[K1][V2].qxt", 'K', {}, "/d/Liste[K2].qxt"},   // the K mark runs to the end
        {"/d/Liste[V2].qxt", 'K', {}, "/d/Liste[V2][K1].qxt"},
        {"/d/Liste[V.qxt", 'V', {}, std::nullopt},   // a mark that cannot be raised
        {"/d[V1]/Liste.qxt", 'V', {}, "/d[V1]/Liste[V1].qxt"},   // a folder's brackets are no mark
    };
    for (const Case& c : cases) {
        const auto got = NeuerName(c.pfad, c.letter, [&](const std::string& p) { return c.taken.count(p) > 0; });
        EXPECT_EQ(got, c.want) << c.pfad;
    }
    // every one-digit name taken: no name, and the search ends
    EXPECT_FALSE(NeuerName("/d/L.qxt", 'K', [](const std::string&) { return true; }).has_value());
}

TEST_F(WZSucheTest, JoinAppendsTheExtractToACopyOfTheList)
{
    std::vector<TippSatz> rows;
    for (int i = 1; i <= 20; ++i)
        rows.push_back(RowOfId(i * 1000));
    const std::string liste = list("Liste.qxt", rows);
    const std::vector<TippSatz> found = {RowOf({1, 2, 3, 4, 5}), RowOf({1, 2, 3, 4, 5})};
    const std::string auszug = list("WZV.qxt", found);
    const VerbindenErgebnis e = Verbinden(liste, auszug, dir.file("Liste[V1].qxt"));
    ASSERT_EQ(e.status, VerbindenErgebnis::Ok) << e.fehler;
    EXPECT_EQ(e.n, 20);
    EXPECT_EQ(e.m, 2);
    EXPECT_EQ(ReadFile(dir.file("Liste[V1].qxt")), Bytes(rows) + Bytes(found));
    EXPECT_EQ(ReadFile(liste), Bytes(rows));
    EXPECT_EQ(VerbundenText(2, 1000, "/d/Liste[V1].qxt"),
              "Die gefundenen 2 Tippreihen wurden mit den 1000 Tippreihen verbunden.\r\nNeuer Tippname = "
              "Liste[V1].qxt\r\nNeue Tippsumme = 1.002\r\nKlicken Sie auf Analyse wenn Sie die neue Verteilung "
              "sehen möchten.");

    // an empty or missing extract writes nothing
    for (const std::string& leer : {list("Leer.qxt", {}), dir.file("fehlt.qxt")}) {
        EXPECT_EQ(Verbinden(liste, leer, dir.file("Liste[V2].qxt")).status, VerbindenErgebnis::AuszugLeer);
        EXPECT_FALSE(fs::exists(dir.file("Liste[V2].qxt")));
    }
    EXPECT_EQ(Verbinden(dir.file("fehlt.qxt"), auszug, dir.file("X.qxt")).status, VerbindenErgebnis::Fehler);
}

TEST_F(WZSucheTest, ShortenRemovesCombinationsTheExtractHoldsAtLeastAsOften)
{
    const TippSatz a = RowOf({1, 2, 3, 4, 5}), b = RowOf({6, 7, 8, 9, 10}), c = RowOf({11, 12, 13, 14, 15});
    // a twice in the list, once in the extract: both stay; b twice in both:
    // it goes with both copies
    const std::string liste = list("Liste.qxt", {a, b, c, a, b});
    const std::string auszug = list("WZV.qxt", {b, a, b});
    const std::string ziel = dir.file("Liste[K1].qxt");
    // a file of the user's beside the list, named like a work file
    testenv::WriteFile(dir.file("Liste.tmp"), "eigen");
    const KuerzenErgebnis e = Kuerzen(liste, auszug, ziel);
    ASSERT_EQ(e.status, KuerzenErgebnis::Ok) << e.fehler;
    EXPECT_EQ(e.n, 5);
    EXPECT_EQ(e.k, 3);
    EXPECT_EQ(ReadFile(ziel), Bytes({a, c, a}));
    EXPECT_EQ(ReadFile(liste), Bytes({a, b, c, a, b}));
    EXPECT_EQ(ReadFile(dir.file("Liste.tmp")), "eigen");
    EXPECT_FALSE(fs::exists(ziel + ".~wrk"));
    EXPECT_EQ(GekuerztText(5, 3, ziel),
              "Aus der Tippliste wurden 2 Tippreihen entfernt.\r\nNeue Tippsumme beträgt: 3\r\n"
              "Die neue Tippliste wurde wie folgt gespeichert:\r\n" + ziel);
}

TEST_F(WZSucheTest, ShortenWritesNothingWhenNoRowGoesOrAnIdIsDamaged)
{
    const TippSatz a = RowOf({1, 2, 3, 4, 5}), b = RowOf({6, 7, 8, 9, 10});
    TippSatz kaputt = b;
    kaputt.IdNr = 2118761;
    struct Case {
        std::vector<TippSatz> liste, auszug;
        KuerzenErgebnis::Status status;
    };
    const Case cases[] = {
        {{a, a}, {b}, KuerzenErgebnis::NichtsEntfernt},   // the extract holds no row of the list
        {{a, a}, {a}, KuerzenErgebnis::NichtsEntfernt},
        {{a, kaputt}, {a}, KuerzenErgebnis::Fehler},
        {{a, b}, {kaputt}, KuerzenErgebnis::Fehler},
    };
    for (const Case& c : cases) {
        const std::string ziel = dir.file("L[K1].qxt");
        const KuerzenErgebnis e = Kuerzen(list("L.qxt", c.liste), list("A.qxt", c.auszug), ziel);
        EXPECT_EQ(e.status, c.status);
        EXPECT_FALSE(fs::exists(ziel));
        EXPECT_FALSE(fs::exists(dir.file("L.tmp")));
        EXPECT_FALSE(fs::exists(ziel + ".~wrk"));
        EXPECT_EQ(ReadFile(dir.file("L.qxt")), Bytes(c.liste));
    }
    // no extract yet
    EXPECT_EQ(Kuerzen(list("L.qxt", {a}), dir.file("fehlt.qxt"), dir.file("x.qxt")).status, KuerzenErgebnis::Fehler);
}

TEST_F(WZSucheTest, ShortenNeverUsesTheListAsItsWorkFile)
{
    // an upper-case extension: the work file must not be the list itself
    const TippSatz a = RowOf({1, 2, 3, 4, 5}), b = RowOf({6, 7, 8, 9, 10});
    const std::string liste = list("Gross.QXT", {a, b});
    const KuerzenErgebnis e = Kuerzen(liste, list("A.qxt", {a}), dir.file("Gross[K1].QXT"));
    ASSERT_EQ(e.status, KuerzenErgebnis::Ok) << e.fehler;
    EXPECT_EQ(ReadFile(liste), Bytes({a, b}));
    EXPECT_EQ(ReadFile(dir.file("Gross[K1].QXT")), Bytes({b}));
}

} // namespace test_modWZSuche_cases
