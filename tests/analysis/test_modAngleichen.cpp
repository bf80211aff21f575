// Evening out the counts of a list by rows of its below-mean numbers, drawn
// at random or taken from a base tip, into the [A] list and its keys.
#include "ListRows.h"
#include "TestEnv.h"

#include "analysis/distribution/modAngleichen.h"
#include "core/modGetID.h"
#include "platform/profile.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <set>

namespace test_modAngleichen_cases {
using namespace modAngleichen;
using testenv::Bytes;
using testenv::ReadFile;
using testenv::RowOf;

namespace {

namespace fs = std::filesystem;

struct AngleichenTest : ::testing::Test {
    testenv::TempDir dir;
    std::string list(const std::string& name, const std::vector<TippSatz>& rows)
    {
        const std::string p = dir.file(name);
        testenv::WriteFile(p, Bytes(rows));
        return p;
    }
    std::vector<TippSatz> rows(const std::string& path)
    {
        const std::string b = ReadFile(path);
        std::vector<TippSatz> r(b.size() / sizeof(TippSatz));
        std::memcpy(r.data(), b.data(), r.size() * sizeof(TippSatz));
        return r;
    }
};

// counts[n] for the numbers given, everything else 0
std::array<int64_t, 51> Counts(std::initializer_list<std::pair<int, int64_t>> c)
{
    std::array<int64_t, 51> a{};
    for (auto [n, k] : c)
        a[static_cast<size_t>(n)] = k;
    return a;
}

// Six numbers far below a mean of 100, and some above it.
const std::array<int64_t, 51> kSechsUnten =
    Counts({{3, 1}, {8, 2}, {15, 1}, {22, 3}, {40, 1}, {41, 2}, {1, 100}, {2, 150}, {50, 0}});

Hooks Still()
{
    return {};
}

} // namespace

TEST(AngleichenKombinationen, NumberedLexicographicallyAsTheIdNr)
{
    for (int32_t r : {1, 2, 45, 46, 1000, 230300, 1500000, 2118760}) {
        uint8_t z[5];
        modGetID::ZahlenFromIdNr5(r, z);
        const auto p = Kombination(50, r);
        for (size_t i = 0; i < 5; ++i)
            EXPECT_EQ(p[i], z[i]) << r;
    }
    EXPECT_EQ(Kombinationen(6), 6);
    EXPECT_EQ(Kombinationen(50), 2118760);
    EXPECT_EQ(Kombinationen(4), 0);
    EXPECT_EQ(Kombination(6, 6), (std::array<int, 5>{2, 3, 4, 5, 6}));
}

TEST(AngleichenZiehung, DrawsEveryCombinationOnceAndFindsTheLowestLeft)
{
    Ziehung z(1000);
    std::set<int64_t> seen;
    for (int i = 0; i < 500; ++i)
        seen.insert(z.Zufall((i * 0.618034) - std::floor(i * 0.618034)));
    EXPECT_EQ(seen.size(), 500u);
    EXPECT_EQ(z.Gezogen(), 500);
    int64_t lowest = 1;
    while (seen.count(lowest))
        ++lowest;
    const int64_t niedrigste = z.Niedrigste();
    EXPECT_EQ(niedrigste, lowest);
    seen.insert(niedrigste);
    while (!z.Erschoepft())
        seen.insert(z.Zufall(0.999999));
    EXPECT_EQ(seen.size(), 1000u);
    EXPECT_EQ(*seen.rbegin(), 1000);
}

TEST(AngleichenUnterMittel, OnlyOccurringNumbersBelowTheMean)
{
    // at the mean is not below, 0 is never used
    EXPECT_EQ(UnterMittel(Counts({{1, 4}, {2, 5}, {3, 0}, {4, 1}, {5, 6}}), 5), (std::vector<int>{1, 4}));
}

TEST_F(AngleichenTest, TooFewNumbersBelowTheMeanWritesNothing)
{
    const std::string l = list("L.qxt", {RowOf({1, 2, 3, 4, 5})});
    auto fuenf = kSechsUnten;
    fuenf[41] = 0;
    const Ergebnis z = Angleichen(Methode::Zufall, l, fuenf, 100, 1, nullptr, 1, Still());
    EXPECT_EQ(z.ende, Ergebnis::ZuWenig);
    Basisfeld feld;
    const Ergebnis b = Angleichen(Methode::Basistipp, l, kSechsUnten, 100, 1, &feld, 1, Still());
    EXPECT_EQ(b.ende, Ergebnis::ZuWenig);
    EXPECT_FALSE(fs::exists(dir.file("L[A].qxt")));
    EXPECT_EQ(ZuWenigText(6, 1234), "Für eine mögliche Angleichung müssen mind. 6 Zahlen unterhalb \r\ndem Mittelwert "
                                    "1.234 liegen");
}

TEST_F(AngleichenTest, RandomRowsGoToTheAListWithItsKeys)
{
    const std::vector<TippSatz> orig = {RowOf({1, 2, 3, 4, 5}), RowOf({1, 2, 8, 22, 41})};
    const std::string l = list("Liste.qxt", orig);
    testenv::WriteFile(dir.file("Liste.ini"), "[DATEI ]\r\nName =x\r\n");
    // far below the mean: every one of the six combinations, then the end
    const Ergebnis e = Angleichen(Methode::Zufall, l, kSechsUnten, 100, 1, nullptr, 7, Still());
    ASSERT_EQ(e.ende, Ergebnis::Fertig) << e.fehler;
    EXPECT_EQ(e.hinzugefuegt, 6);
    EXPECT_EQ(e.aListe, dir.file("Liste[A].qxt"));
    EXPECT_EQ(ReadFile(l), Bytes(orig));   // the list itself is never changed
    const auto a = rows(e.aListe);
    ASSERT_EQ(a.size(), 8u);
    EXPECT_EQ(Bytes({a[0], a[1]}), Bytes(orig));
    std::set<int32_t> ids;
    const std::set<int> unten = {3, 8, 15, 22, 40, 41};
    for (size_t i = 2; i < a.size(); ++i) {
        ids.insert(a[i].IdNr);
        EXPECT_EQ(a[i].IdNr, modGetID::IdNr5(a[i].Zahlen));
        for (int k = 0; k < 5; ++k)
            EXPECT_TRUE(unten.count(a[i].Zahlen[k])) << int(a[i].Zahlen[k]);
        EXPECT_EQ(a[i].ScheinNrText(), "0000000");
        EXPECT_EQ(a[i].FilterFlags, 0);
        EXPECT_EQ(a[i].Eurozahlen[0], 0);
    }
    EXPECT_EQ(ids.size(), 6u);
    // the companion copied, with the two keys right-aligned
    const std::string ai = dir.file("Liste[A].ini");
    EXPECT_EQ(platform::profile::GetString("DATEI ", "Name ", "", ai), "x");
    EXPECT_EQ(platform::profile::GetString("SYSTEMAUSWAHL", "TIPPS NACH FILTERUNG", "", ai), std::string(98, ' ') + "8");
    EXPECT_EQ(platform::profile::GetString("PER FUNKTION NACHTRÄGLICH HINZUGEFÜGTE TIPPREIHEN",
                                           "WAHLZAHL-SUMMEN ANGLEICHEN", "", ai),
              std::string(92, ' ') + "7");   // 8 rows against 1 at the first analysis
    EXPECT_EQ(e.tippreihenHinzugefuegt, 7);

    // equalised again: no second [A], the rows go on and the keys are rewritten
    const Ergebnis w = Angleichen(Methode::Zufall, e.aListe, kSechsUnten, 100, 1, nullptr, 8, Still());
    ASSERT_EQ(w.ende, Ergebnis::Fertig);
    EXPECT_EQ(w.aListe, e.aListe);
    EXPECT_EQ(rows(e.aListe).size(), 14u);
    EXPECT_FALSE(fs::exists(dir.file("Liste[A][A].qxt")));
    EXPECT_EQ(platform::profile::GetString("SYSTEMAUSWAHL", "TIPPS NACH FILTERUNG", "", ai), std::string(97, ' ') + "14");
}

TEST_F(AngleichenTest, RandomRunEndsWithTheRowThatLiftsANumberToTheMean)
{
    // 41 stands one below the mean: the first row holding it ends the run
    auto c = kSechsUnten;
    c[41] = 99;
    const std::string l = list("L.qxt", {RowOf({1, 2, 3, 4, 5})});
    for (uint64_t seed : {1u, 2u, 3u}) {
        const Ergebnis e = Angleichen(Methode::Zufall, l, c, 100, 1, nullptr, seed, Still());
        ASSERT_EQ(e.ende, Ergebnis::Fertig);
        const auto a = rows(e.aListe);
        for (size_t i = 1; i < a.size(); ++i) {
            const bool mit41 = std::count(a[i].Zahlen, a[i].Zahlen + 5, 41) > 0;
            EXPECT_EQ(mit41, i + 1 == a.size()) << seed << " row " << i;
        }
        fs::remove(e.aListe);
    }
}

TEST_F(AngleichenTest, AStoppedRunLeavesEveryFileAsItWas)
{
    const std::string l = list("L.qxt", {RowOf({1, 2, 3, 4, 5})});
    const std::string alt = list("L[A].qxt", {RowOf({6, 7, 8, 9, 10})});
    Hooks stop;
    int pumps = 0;
    stop.pump = [&] { return ++pumps >= 1; };
    for (Methode m : {Methode::Zufall, Methode::Basistipp}) {
        auto c = kSechsUnten;
        c[45] = 5;   // seven below for the base tip
        Basisfeld feld;
        for (int32_t id = 1; id <= 2118760; id += 7)
            feld.Setze(id);
        const Ergebnis e = Angleichen(m, l, c, 100, 1, &feld, 1, stop);
        EXPECT_EQ(e.ende, Ergebnis::Abgebrochen);
        EXPECT_TRUE(e.aListe.empty());
    }
    EXPECT_EQ(ReadFile(l), Bytes({RowOf({1, 2, 3, 4, 5})}));
    EXPECT_EQ(ReadFile(alt), Bytes({RowOf({6, 7, 8, 9, 10})}));
    EXPECT_FALSE(fs::exists(dir.file("L[A].ini")));
    int files = 0;
    for ([[maybe_unused]] const auto& f : fs::directory_iterator(dir.path()))
        ++files;
    EXPECT_EQ(files, 2);   // no work file left behind
}

TEST_F(AngleichenTest, BaseTipRowsOnlyAndNoAFilesWithoutOne)
{
    // seven below the mean: 21 combinations; the base tip holds two of them
    // (one unsorted, one twice) and rows of other numbers
    auto c = kSechsUnten;
    c[45] = 5;
    const std::string l = list("L.qxt", {RowOf({1, 2, 3, 4, 5})});
    TippSatz unsortiert = RowOf({3, 8, 15, 22, 45});
    std::swap(unsortiert.Zahlen[0], unsortiert.Zahlen[4]);
    unsortiert.IdNr = 0;
    const std::string basis =
        list("Basis.qxt", {unsortiert, RowOf({3, 8, 15, 40, 41}), RowOf({3, 8, 15, 40, 41}), RowOf({1, 2, 3, 4, 5})});
    const BasisErgebnis b = ErzeugeBasisfeld(basis);
    ASSERT_TRUE(b.feld) << b.fehler;
    EXPECT_EQ(b.feld->Anzahl(), 3);
    // mean 100: every number stays far below, so the run goes to exhaustion
    const Ergebnis e = Angleichen(Methode::Basistipp, l, c, 100, 1, &*b.feld, 5, Still());
    ASSERT_EQ(e.ende, Ergebnis::Erschoepft) << e.fehler;
    EXPECT_EQ(e.total, 21);
    EXPECT_EQ(e.hinzugefuegt, 2);
    const auto a = rows(dir.file("L[A].qxt"));
    ASSERT_EQ(a.size(), 3u);
    std::set<int32_t> ids = {a[1].IdNr, a[2].IdNr};
    EXPECT_EQ(ids, (std::set<int32_t>{RowOf({3, 8, 15, 22, 45}).IdNr, RowOf({3, 8, 15, 40, 41}).IdNr}));
    EXPECT_EQ(ReadFile(l), Bytes({RowOf({1, 2, 3, 4, 5})}));

    // a base tip holding none of the combinations: nothing appended, no [A] files
    fs::remove(dir.file("L[A].qxt"));
    fs::remove(dir.file("L[A].ini"));
    const BasisErgebnis leer = ErzeugeBasisfeld(list("Leer.qxt", {RowOf({1, 2, 3, 4, 5})}));
    const Ergebnis n = Angleichen(Methode::Basistipp, l, c, 100, 1, &*leer.feld, 5, Still());
    EXPECT_EQ(n.ende, Ergebnis::Erschoepft);
    EXPECT_EQ(n.hinzugefuegt, 0);
    EXPECT_FALSE(fs::exists(dir.file("L[A].qxt")));
    EXPECT_FALSE(fs::exists(dir.file("L[A].ini")));
    const std::string anfang = "Alle 1.234.567 Kombinationen ( 5aus7) wurden geprüft.\r\n0 Tippreihen wurden der "
                               "geladenen Tippliste hinzugefügt.\r\n";
    EXPECT_EQ(ErschoepftText(1234567, 7, 0).substr(0, anfang.size()), anfang);
}

TEST_F(AngleichenTest, BaseTipRunEndsWhenFewerThanSixStayBelow)
{
    // seven below, two of them one below the mean; the base tip holds every
    // combination: the run ends once the second of them reaches the mean
    const auto c = Counts({{3, 9}, {8, 9}, {15, 1}, {22, 1}, {40, 1}, {41, 1}, {45, 1}});
    Basisfeld alle;
    for (int32_t id = 1; id <= 2118760; ++id)
        alle.Setze(id);
    const std::string l = list("L.qxt", {RowOf({1, 2, 3, 4, 5})});
    const Ergebnis e = Angleichen(Methode::Basistipp, l, c, 10, 1, &alle, 3, Still());
    ASSERT_EQ(e.ende, Ergebnis::Fertig);
    const auto a = rows(e.aListe);
    int mit3 = 0, mit8 = 0;
    for (size_t i = 1; i < a.size(); ++i) {
        mit3 += std::count(a[i].Zahlen, a[i].Zahlen + 5, 3);
        mit8 += std::count(a[i].Zahlen, a[i].Zahlen + 5, 8);
    }
    EXPECT_TRUE(mit3 >= 1 && mit8 >= 1);
    EXPECT_TRUE(mit3 == 1 || mit8 == 1);   // the last row lifted the second one
}

TEST_F(AngleichenTest, BaseFieldFlagsTheIndexOfEveryRow)
{
    const std::vector<int32_t> ids = {1, 2, 46, 1000, 230300, 1086008, 2118759, 2118760};
    std::vector<TippSatz> rows;
    for (int32_t id : ids)
        rows.push_back(testenv::RowOfId(id));
    const BasisErgebnis b = ErzeugeBasisfeld(list("B.qxt", rows));
    ASSERT_TRUE(b.feld);
    EXPECT_EQ(b.zeilen, static_cast<int64_t>(ids.size()));
    EXPECT_EQ(b.feld->Anzahl(), static_cast<int64_t>(ids.size()));
    for (int32_t id : ids)
        EXPECT_TRUE(b.feld->Hat(id)) << id;
}

TEST_F(AngleichenTest, BaseFieldOfAMissingOrDamagedList)
{
    const BasisErgebnis fehlt = ErzeugeBasisfeld(dir.file("fehlt.qxt"));
    ASSERT_TRUE(fehlt.feld);
    EXPECT_EQ(fehlt.feld->Anzahl(), 0);
    EXPECT_FALSE(fs::exists(dir.file("fehlt.qxt")));   // not created
    TippSatz kaputt = RowOf({1, 2, 3, 4, 5});
    kaputt.Zahlen[4] = 4;
    EXPECT_FALSE(ErzeugeBasisfeld(list("K.qxt", {RowOf({6, 7, 8, 9, 10}), kaputt})).feld);
}

// The index is taken from the numbers alone: a spread of combinations over the
// whole range, half of them stored in a shuffled order and with a wrong IdNr.
TEST_F(AngleichenTest, BaseFieldIndexesMatchTheNumbersOverTheWholeRange)
{
    std::vector<TippSatz> rows;
    std::set<int32_t> ids;
    for (int32_t id = 1; id <= 2118760; id += 331) {
        TippSatz t = testenv::RowOfId(id);
        if (id % 2 == 0) {
            std::swap(t.Zahlen[0], t.Zahlen[4]);
            std::swap(t.Zahlen[1], t.Zahlen[3]);
            t.IdNr = 7;
        }
        rows.push_back(t);
        ids.insert(id);
    }
    rows.push_back(testenv::RowOfId(2118760));
    ids.insert(2118760);
    const BasisErgebnis b = ErzeugeBasisfeld(list("B.qxt", rows));
    ASSERT_TRUE(b.feld);
    EXPECT_EQ(b.feld->Anzahl(), static_cast<int64_t>(ids.size()));
    for (int32_t id : ids)
        ASSERT_TRUE(b.feld->Hat(id)) << id;
}

// A stop at any progress step, the last one too: no field, no failure, no
// step told after it, and the base tip read only.
TEST_F(AngleichenTest, BaseFieldBuildStopsWhenProgressSaysSo)
{
    std::vector<TippSatz> rows;
    for (int32_t id = 1; id <= 100000; ++id)
        rows.push_back(testenv::RowOfId(id));
    const std::string basis = list("B.qxt", rows);
    const std::string before = ReadFile(basis);
    std::vector<std::pair<int64_t, int64_t>> steps;
    const BasisErgebnis ganz = ErzeugeBasisfeld(basis, [&](int64_t i, int64_t n) {
        steps.emplace_back(i, n);
        return true;
    });
    ASSERT_TRUE(ganz.feld);
    EXPECT_FALSE(ganz.abgebrochen);
    ASSERT_GE(steps.size(), 3u);
    EXPECT_EQ(steps.back(), std::make_pair(int64_t{100000}, int64_t{100000}));
    for (const size_t stopAt : {size_t{1}, size_t{2}, steps.size()}) {
        SCOPED_TRACE(stopAt);
        size_t calls = 0;
        const BasisErgebnis b = ErzeugeBasisfeld(basis, [&](int64_t, int64_t) { return ++calls < stopAt; });
        EXPECT_TRUE(b.abgebrochen);
        EXPECT_FALSE(b.feld);
        EXPECT_EQ(b.fehler, "");
        EXPECT_EQ(calls, stopAt);
    }
    EXPECT_EQ(ReadFile(basis), before);
    std::vector<std::string> files;
    for (const auto& f : fs::directory_iterator(dir.file("")))
        files.push_back(f.path().filename().string());
    EXPECT_EQ(files, std::vector<std::string>{"B.qxt"});
}

TEST_F(AngleichenTest, BaseFieldRefusesRowsThatAreNoFiveNumbers)
{
    const std::vector<std::array<int, 5>> schlecht = {
        {0, 2, 3, 4, 5}, {1, 2, 3, 4, 51}, {1, 2, 2, 4, 5}, {7, 7, 7, 7, 7}, {1, 2, 3, 4, 255}, {200, 2, 3, 4, 5}};
    for (const auto& z : schlecht) {
        TippSatz t = RowOf({1, 2, 3, 4, 5});
        for (size_t i = 0; i < 5; ++i)
            t.Zahlen[i] = static_cast<uint8_t>(z[i]);
        EXPECT_FALSE(ErzeugeBasisfeld(list("K.qxt", {RowOf({6, 7, 8, 9, 10}), t})).feld)
            << z[0] << " " << z[1] << " " << z[2] << " " << z[3] << " " << z[4];
    }
}

} // namespace test_modAngleichen_cases
