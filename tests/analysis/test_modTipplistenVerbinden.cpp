// Joining compared tip lists: the pair counts of the twins listing, the cap
// typed under it and the lists it leaves out, the new list written before
// any source moves, the join log in the companion file and its reading back,
// and the plain copy into the work list.
#include "TestEnv.h"
#include "TipRows.h"

#include "analysis/tiplistcompare/modTipplistenVerbinden.h"
#include "platform/WorkFile.h"

#include <cstring>
#include <filesystem>
#include <sys/stat.h>

namespace test_modTipplistenVerbinden_cases {
namespace {

namespace fs = std::filesystem;
using namespace modTipplistenVerbinden;
using testenv::ReadFile;
using testenv::ReadRows;
using testenv::Row;
using testenv::WriteFile;
using testenv::WriteRows;

class TipplistenVerbinden : public testenv::ProgramFolderTest {
protected:
    std::string list(const std::string& name, const std::vector<TippSatz>& rows)
    {
        const std::string p = tmp(name);
        WriteRows(p, rows);
        return p;
    }
};

TEST_F(TipplistenVerbinden, PairIndexAndTextCoverEveryPair)
{
    const struct {
        int a, b, index;
    } cases[] = {{1, 2, 1}, {1, 3, 2}, {2, 3, 50}, {3, 2, 50}, {49, 50, 1225}, {7, 7, 0}, {0, 5, 0}, {2, 51, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(PaarIndex(c.a, c.b), c.index) << c.a << " " << c.b;
    int next = 1;
    for (int a = 1; a <= 49; ++a)
        for (int b = a + 1; b <= 50; ++b, ++next) {
            ASSERT_EQ(PaarIndex(a, b), next);
            char want[32];
            std::snprintf(want, sizeof want, "%02d-%02d", a, b);
            ASSERT_EQ(PaarText(next), want);
        }
    EXPECT_EQ(PaarText(0), "");
    EXPECT_EQ(PaarText(1226), "");
}

TEST_F(TipplistenVerbinden, CountsPairsOverListsAndListsThemLargestFirst)
{
    // the same row in two lists counts twice; a row with a repeated number
    // counts that pair as invalid (index 0), which is never listed
    const std::string a = list("A.qxt", {Row({1, 2, 3, 4, 5}), Row({1, 2, 10, 20, 30})});
    const std::string b = list("B.qxt", {Row({1, 2, 3, 4, 5}), Row({7, 7, 8, 9, 10})});
    Paarzahlen p{};
    ASSERT_TRUE(ZaehlePaare({a, b, tmp("fehlt.qxt")}, p));
    EXPECT_EQ(p[static_cast<size_t>(PaarIndex(1, 2))], 3);
    EXPECT_EQ(p[static_cast<size_t>(PaarIndex(3, 4))], 2);
    EXPECT_EQ(p[static_cast<size_t>(PaarIndex(7, 8))], 2);  // both 7s pair with 8
    EXPECT_EQ(p[0], 1);
    EXPECT_EQ(Maximum(p), 3);
    EXPECT_FALSE(fs::exists(tmp("fehlt.qxt")));  // a missing list is not made

    const auto rows = Zwillingsliste(p);
    int64_t sum = 0;
    for (const auto& r : rows)
        sum += std::stoi(r.anzahl);
    EXPECT_EQ(sum, 4 * 10 - 1);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows[0].index, 1);
    EXPECT_EQ(rows[0].text, "01-02");
    EXPECT_EQ(rows[0].anzahl, "3");
    EXPECT_EQ(rows[1].anzahl, "2");  // 1-3 before 1-4: equal counts keep the index order
    EXPECT_EQ(rows[1].index, PaarIndex(1, 3));

    // counts are padded to the digits of the largest
    Paarzahlen q{};
    q[5] = 7;
    q[9] = 123;
    const auto padded = Zwillingsliste(q);
    ASSERT_EQ(padded.size(), 2u);
    EXPECT_EQ(padded[0].anzahl, "123");
    EXPECT_EQ(padded[1].anzahl, "007");
    EXPECT_TRUE(Zwillingsliste(Paarzahlen{}).empty());
    EXPECT_EQ(Maximum(Paarzahlen{}), 0);
}

TEST_F(TipplistenVerbinden, UnreadableListEndsTheCounting)
{
    const std::string a = list("A.qxt", {Row({1, 2, 3, 4, 5})});
    fs::create_directory(tmp("Ordner.qxt"));
    Paarzahlen p{};
    std::string why;
    EXPECT_FALSE(ZaehlePaare({a, tmp("Ordner.qxt")}, p, &why));
    EXPECT_FALSE(why.empty());
    EXPECT_EQ(p[1], 1);  // the counts so far stay
}

TEST_F(TipplistenVerbinden, CapAnswerReadsCapAndTolerance)
{
    const struct {
        const char* text;
        Begrenzung::Art art;
        int32_t cap;
        int16_t toleranz;
    } cases[] = {
        {"5,3", Begrenzung::Ok, 5, 3},   {"5;3", Begrenzung::Ok, 5, 3},     {"5 3", Begrenzung::Ok, 5, 3},
        {"5-3", Begrenzung::Ok, 5, 3},   {"5#1*9", Begrenzung::Ok, 5, 9},   {"5,99", Begrenzung::Ok, 5, 14},
        {" 12 ", Begrenzung::Ok, 12, 1}, {"abc", Begrenzung::Ok, 0, 1},     {"", Begrenzung::Leer, 0, 1},
        {"   ", Begrenzung::Leer, 0, 1}, {"5,x", Begrenzung::Fehler, 0, 0}, {"5,", Begrenzung::Fehler, 0, 0},
        {"5,40000", Begrenzung::Fehler, 0, 0}, {"99999999999", Begrenzung::Fehler, 0, 0},
    };
    for (const auto& c : cases) {
        const Begrenzung b = LiesBegrenzung(c.text);
        EXPECT_EQ(b.art, c.art) << c.text;
        if (c.art == Begrenzung::Ok) {
            EXPECT_EQ(b.cap, c.cap) << c.text;
            EXPECT_EQ(b.toleranz, c.toleranz) << c.text;
        }
    }
    // cap against the largest count: the analysis runs only for 0 <= cap < max
    const struct {
        int32_t cap, max;
        bool ohne;
    } wege[] = {{124, 123, true}, {123, 123, true}, {-1, 123, true}, {0, 0, true}, {0, 123, false}, {122, 123, false}};
    for (const auto& w : wege)
        EXPECT_EQ(OhneAnalyse(w.cap, w.max), w.ohne) << w.cap << " " << w.max;
}

TEST_F(TipplistenVerbinden, AnalysisLeavesOutListsOverTheCap)
{
    // pair 1-2 occurs 3 times over all, every other pair at most twice
    const std::string a = list("A.qxt", {Row({1, 2, 3, 4, 5}), Row({1, 2, 6, 7, 8})});
    const std::string b = list("B.qxt", {Row({1, 2, 11, 12, 13})});
    const std::string c = list("C.qxt", {Row({20, 21, 22, 23, 24})});
    const std::string leer = list("Leer.qxt", {});
    Paarzahlen p{};
    ASSERT_TRUE(ZaehlePaare({a, b, c, leer}, p));
    const std::vector<std::string> alle = {a, b, c, leer, tmp("fehlt.qxt")};
    const struct {
        int32_t cap;
        int16_t toleranz;
        std::vector<char> behalten;
    } cases[] = {
        {2, 1, {0, 0, 1, 0, 0}},  // A and B hold 1-2
        {2, 2, {0, 1, 1, 0, 0}},  // A meets it twice, B once
        {2, 3, {1, 1, 1, 0, 0}},
        {3, 1, {1, 1, 1, 0, 0}},  // the empty and the missing list are always left out
        {0, 14, {0, 1, 1, 0, 0}},  // every pair of a row counts: A has 20 above 0, B 10
    };
    for (const auto& k : cases) {
        std::vector<char> keep;
        ASSERT_TRUE(AnalysiereAuswahl(alle, p, k.cap, k.toleranz, keep));
        EXPECT_EQ(keep, k.behalten) << k.cap << "," << k.toleranz;
    }
}

TEST_F(TipplistenVerbinden, NamesAndLabels)
{
    const struct {
        const char* antwort;
        const char* name;
    } namen[] = {{"Neu", "Neu"}, {"Neu.qxt", "Neu"}, {" Neu ", " Neu "}, {".qxt", ""}, {"  ", ""}, {"a.qxt.qxt", "a"}};
    for (const auto& n : namen)
        EXPECT_EQ(VerbundName(n.antwort), n.name) << n.antwort;
    for (const char* schlecht : {"a/b", "a\\b", "..", "x..y"})
        EXPECT_FALSE(NameOhneOrdner(schlecht)) << schlecht;
    EXPECT_TRUE(NameOhneOrdner("Neu (1).x"));

    const struct {
        const char* pfad;
        const char* label;
    } labels[] = {{"/t/Paket (A1).qxt", "A1"}, {"/t/Liste.qxt", ""}, {"/t/a(b.qxt", ""}, {"/t/a)b(c d)(e).qxt", "c d"}};
    for (const auto& l : labels)
        EXPECT_EQ(Kurzname(l.pfad), l.label) << l.pfad;
}

TEST_F(TipplistenVerbinden, JoinLogKeysByLabelLength)
{
    auto labels = [](int n, size_t len) {
        std::vector<std::string> v;
        for (int i = 0; i < n; ++i)
            v.push_back(std::string(len - 1, 'a') + static_cast<char>('A' + i % 26));
        return v;
    };
    // 10 characters: lines of 114 / 11 = 10 labels; the 5 left over make a third key
    auto ten = VerbundSchluessel(labels(25, 10));
    ASSERT_EQ(ten.size(), 3u);
    EXPECT_EQ(ten[0].first, "§0001");
    EXPECT_EQ(ten[1].first, "§0002");
    EXPECT_EQ(ten[2].first, "§0003");
    EXPECT_EQ(ten[0].second, "aaaaaaaaaA;aaaaaaaaaB;aaaaaaaaaC;aaaaaaaaaD;aaaaaaaaaE;aaaaaaaaaF;aaaaaaaaaG;"
                             "aaaaaaaaaH;aaaaaaaaaI;aaaaaaaaaJ");
    EXPECT_EQ(ten[2].second, "aaaaaaaaaU;aaaaaaaaaV;aaaaaaaaaW;aaaaaaaaaX;aaaaaaaaaY");
    // 56 characters: lines of 2
    auto long56 = VerbundSchluessel(labels(4, 56));
    ASSERT_EQ(long56.size(), 2u);
    EXPECT_EQ(long56[1].second, labels(4, 56)[2] + ";" + labels(4, 56)[3]);
    // fewer than a line: the labels as they are, each with its blank
    const std::vector<std::pair<std::string, std::string>> kurz = {{"§0001", "A1 B 2 "}};
    EXPECT_EQ(VerbundSchluessel({"A1", "B 2"}), kurz);
    const std::vector<std::pair<std::string, std::string>> ohne = {{"§0001", "   "}};
    EXPECT_EQ(VerbundSchluessel({"", "", ""}), ohne);
    // a full line turns blanks inside a label into ";"
    std::vector<std::string> mitLeer(57, "x");
    mitLeer[0] = "a b";
    const auto voll = VerbundSchluessel(mitLeer);
    EXPECT_EQ(voll[0].second.substr(0, 6), "a;b;x;");
}

TEST_F(TipplistenVerbinden, JoinWritesTheNewListWholeAndRefusesMissingSources)
{
    TippSatz odd = Row({9, 3, 17, 40, 41}, 5, 6, "1234567", 999);  // unsorted, wrong IdNr
    odd.FilterFlags = 77;
    odd.FilterTreffer = 3;
    odd.Markiert = 1;
    const TippSatz same = Row({1, 2, 3, 4, 5}, 1, 2, "A");
    const std::string a = list("P (A).qxt", {same, odd});
    const std::string b = list("P (B).qxt", {same});
    const std::string neu = tmp("Neu.qxt");

    Kopie k;
    std::vector<std::pair<std::string, int64_t>> seen;
    Rueckmeldung r;
    r.listeFertig = [&](const std::string& q, int64_t n) { seen.emplace_back(fs::path(q).filename(), n); };
    ASSERT_TRUE(SchreibeVerbund({a, b}, neu, k, nullptr, r));
    EXPECT_EQ(k.listen, 2);
    EXPECT_EQ(k.reihen, 3);
    EXPECT_EQ(seen, (std::vector<std::pair<std::string, int64_t>>{{"P (A).qxt", 2}, {"P (B).qxt", 1}}));

    // the rows as joined: numbers and slip number kept, IdNr from the numbers, the rest 0
    auto joined = [](TippSatz t) {
        t.IdNr = Row({t.Zahlen[0], t.Zahlen[1], t.Zahlen[2], t.Zahlen[3], t.Zahlen[4]}).IdNr;
        t.FilterFlags = 0;
        t.FilterTreffer = 0;
        t.Markiert = 0;
        t.Eurozahlen[0] = t.Eurozahlen[1] = 0;
        return t;
    };
    const std::vector<TippSatz> want = {joined(same), joined(odd), joined(same)};
    const std::string bytes(reinterpret_cast<const char*>(want.data()), want.size() * sizeof(TippSatz));
    EXPECT_EQ(ReadFile(neu), bytes);
    EXPECT_NE(joined(odd).IdNr, 0);

    // an existing list is never replaced; a missing source makes no list at all
    std::string why;
    EXPECT_FALSE(SchreibeVerbund({a}, neu, k, &why));
    EXPECT_EQ(ReadFile(neu), bytes);
    EXPECT_FALSE(SchreibeVerbund({a, tmp("fehlt.qxt")}, tmp("Neu2.qxt"), k, &why));
    EXPECT_NE(why.find("fehlt.qxt"), std::string::npos);
    EXPECT_FALSE(fs::exists(tmp("Neu2.qxt")));
    EXPECT_FALSE(fs::exists(platform::WorkFile::PathFor(tmp("Neu2.qxt"))));
}

TEST_F(TipplistenVerbinden, SourcesMoveWithTheirCompanionAndStopAtTheFirstFailure)
{
    const std::string a = list("L (A).qxt", {Row({1, 2, 3, 4, 5})});
    const std::string b = list("L (B).qxt", {Row({1, 2, 3, 4, 6})});
    const std::string c = list("L (C).qxt", {Row({1, 2, 3, 4, 7})});
    WriteFile(tmp("L (A).ini"), "[X]\r\n");
    WriteFile(tmp("L (C).ini"), "[Y]\r\n");
    const std::string ordner = tmp("tips/Neu");
    // B's name is taken in the target folder: it and C stay where they are
    fs::create_directories(ordner);
    WriteFile(ordner + "/L (B).qxt", "old");
    std::string why;
    EXPECT_EQ(VerschiebeQuellen({a, b, c}, ordner, &why), 1);
    EXPECT_NE(why.find("L (B).qxt"), std::string::npos);
    EXPECT_TRUE(fs::exists(ordner + "/L (A).qxt"));
    EXPECT_EQ(ReadFile(ordner + "/L (A).ini"), "[X]\r\n");
    EXPECT_FALSE(fs::exists(a));
    EXPECT_FALSE(fs::exists(tmp("L (A).ini")));
    EXPECT_EQ(ReadFile(ordner + "/L (B).qxt"), "old");
    EXPECT_TRUE(fs::exists(b));
    EXPECT_TRUE(fs::exists(c));
    EXPECT_TRUE(fs::exists(tmp("L (C).ini")));

    // a companion that cannot go keeps its list beside it
    WriteFile(ordner + "/L (C).ini", "taken");
    EXPECT_EQ(VerschiebeQuellen({c}, ordner, &why), 0);
    EXPECT_TRUE(fs::exists(c));
    EXPECT_EQ(ReadFile(tmp("L (C).ini")), "[Y]\r\n");
    EXPECT_FALSE(fs::exists(ordner + "/L (C).qxt"));

    // the folder is made when missing
    EXPECT_EQ(VerschiebeQuellen({c}, tmp("tips/Anders"), &why), 1);
    EXPECT_TRUE(fs::exists(tmp("tips/Anders/L (C).ini")));
}

TEST_F(TipplistenVerbinden, JoinLogIsWrittenAnewAndReadBack)
{
    const std::string ini = tmp("Neu.ini");
    WriteFile(ini, "[ZAHLENAUSWAHL]\r\nSZ=5\r\n[VERBUNDENE TIPPLISTEN]\r\n§0007=alt\r\n");
    ASSERT_TRUE(SchreibeVerbundLog(ini, {"A1", "B2"}));
    EXPECT_EQ(ReadFile(ini), "[ZAHLENAUSWAHL]\r\nSZ=5\r\n[VERBUNDENE TIPPLISTEN]\r\n§0001=A1 B2 \r\n");
    // its keys begin with "§": no label line, so nothing is read back from it
    EXPECT_FALSE(LiesVerbundLog(ReadFile(ini), "/t").labelZeilen);

    const std::string text = "[LOG]\r\nSystemart: 3 verbundene Tipplisten C:\\Tipps\\Paket (§).qxt\r\n"
                             "1§ A1; A2; A3\r\n";
    const VerbundLog log = LiesVerbundLog(text, "/t/ordner");
    EXPECT_TRUE(log.labelZeilen);
    EXPECT_EQ(log.eintraege, (std::vector<std::string>{"/t/ordner/Paket (A1).qxt", "/t/ordner/Paket (A2).qxt",
                                                       "/t/ordner/Paket (A3).qxt"}));
    // label lines are joined; the last path line counts; labels and patterns
    // that would leave the folder are skipped
    const std::string more = "Systemart: x C:\\a\\Erst §.qxt\r\nSystemart: y D:\\b\\Z(§).qxt\r\n"
                             "x§ A;../B\r\n"
                             "y§C/D§E\r\n";
    EXPECT_EQ(LiesVerbundLog(more, "/f").eintraege, (std::vector<std::string>{"/f/Z(A).qxt", "/f/Z(E).qxt"}));
    EXPECT_EQ(LiesVerbundLog("Systemart: C:\\x/../§.qxt\r\n1§ A\r\n", "/f").eintraege,
              std::vector<std::string>{""});
    // without a path line every entry is empty
    EXPECT_EQ(LiesVerbundLog("1§ A; B\r\n", "/f").eintraege, (std::vector<std::string>{"", ""}));
    EXPECT_FALSE(LiesVerbundLog("§ A\r\nSystemart: \\§\r\n", "/f").labelZeilen);
}

TEST_F(TipplistenVerbinden, CopySkipsMissingListsAndNeverLeavesAnEmptyFile)
{
    const std::string a = list("A.qxt", {Row({1, 2, 3, 4, 5}, 3, 4), Row({6, 7, 8, 9, 10})});
    const std::string work = tmp("Unbenannt.qxt");
    WriteFile(work, std::string(48 * 3, 'x'));  // an older work list
    Kopie k;
    ASSERT_TRUE(KopiereListen({tmp("fehlt.qxt"), a}, work, k));
    EXPECT_EQ(k.listen, 1);
    EXPECT_EQ(k.reihen, 2);
    EXPECT_EQ(k.fehlend, std::vector<std::string>{tmp("fehlt.qxt")});
    EXPECT_FALSE(fs::exists(tmp("fehlt.qxt")));
    const auto rows = ReadRows(work);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].Eurozahlen[0], 0);

    std::string why;
    EXPECT_FALSE(KopiereListen({tmp("fehlt.qxt")}, tmp("Leer.qxt"), k, &why));
    EXPECT_FALSE(fs::exists(tmp("Leer.qxt")));
    EXPECT_FALSE(why.empty());
}

} // namespace

} // namespace test_modTipplistenVerbinden_cases
