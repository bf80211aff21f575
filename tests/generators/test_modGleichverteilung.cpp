// Even distribution: the rest-list name, loading a base with its refusals,
// the block-by-block run and the rest of the base.
#include "CompanionCounts.h"
#include "FileStepKill.h"
#include "NotTheProgramsFile.h"
#include "TestEnv.h"
#include "TipRows.h"

#include "core/Globals.h"
#include "core/MadeFiles.h"
#include "core/modGetID.h"
#include "core/modSubroutinen.h"
#include "generators/modGleichverteilung.h"
#include "core/TipListSides.h"
#include "platform/WorkFile.h"
#include "tiplist/Document.h"
#include "tiplist/Journals.h"
#include "tiplist/modDateiOperationen.h"

#include <gtest/gtest.h>

#include <bit>
#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <set>

namespace test_modGleichverteilung_cases {
namespace {

namespace gv = modGleichverteilung;
using testenv::ReadRows;
using testenv::Row;
using testenv::WriteRows;
using testenv::ReadFile;
using testenv::WriteFile;
using modSubroutinen::ReadIni;

TEST(GleichverteilungRestName, FollowsTheNumberingRule)
{
    struct Fall {
        std::string base;
        std::set<std::string> vorhanden;
        gv::RestName::Status status;
        std::string erwartet;
    };
    const std::vector<Fall> faelle = {
        {"/d/Liste.qxt", {}, gv::RestName::Ok, "/d/Liste-01.qxt"},
        {"/d/Liste.qxt", {"/d/Liste-01.qxt", "/d/Liste-02.qxt"}, gv::RestName::Ok, "/d/Liste-03.qxt"},
        {"/d/Liste-09.qxt", {}, gv::RestName::Ok, "/d/Liste-10.qxt"},
        {"/d/Liste-09.qxt", {"/d/Liste-10.qxt"}, gv::RestName::Ok, "/d/Liste-09-11.qxt"},
        {"/d/abc.qxt", {}, gv::RestName::Ok, "/d/abc-01.qxt"},
        {"/d/xy.qxt", {}, gv::RestName::ZuKurz, ""},
        {"/d/Liste-99.qxt", {}, gv::RestName::KeinFreierName, ""},
    };
    for (const auto& f : faelle) {
        const auto r = gv::RestListName(f.base, [&](const std::string& p) { return f.vorhanden.count(p) > 0; });
        EXPECT_EQ(r.status, f.status) << f.base;
        EXPECT_EQ(r.path, f.erwartet) << f.base;
    }
    // Every two-digit name taken: the search ends instead of running on.
    const auto alle = gv::RestListName("/d/Liste.qxt", [](const std::string&) { return true; });
    EXPECT_EQ(alle.status, gv::RestName::KeinFreierName);
}

TEST(GleichverteilungInterleave, TakesFrontAndBackInTurn)
{
    EXPECT_EQ(gv::InterleaveStartRows({1, 2, 3, 4, 5, 6}, 1), (std::vector<int64_t>{1, 6, 2, 5, 3, 4}));
    EXPECT_EQ(gv::InterleaveStartRows({1, 2, 3, 4, 5}, 1), (std::vector<int64_t>{1, 5, 2, 4, 3}));
    EXPECT_EQ(gv::InterleaveStartRows({1, 2, 3, 4, 5}, 2), (std::vector<int64_t>{1, 3, 5, 4, 2}));
    EXPECT_EQ(gv::InterleaveStartRows({1, 2, 3}, 0), (std::vector<int64_t>{1, 2, 3}));
}

// Every row of five numbers out of `zahlen`, in ascending IdNr.
std::vector<TippSatz> AlleReihen(const std::vector<int>& zahlen)
{
    std::vector<TippSatz> out;
    const int n = static_cast<int>(zahlen.size());
    for (int a = 0; a < n; ++a)
        for (int b = a + 1; b < n; ++b)
            for (int c = b + 1; c < n; ++c)
                for (int d = c + 1; d < n; ++d)
                    for (int e = d + 1; e < n; ++e)
                        out.push_back(Row({zahlen[a], zahlen[b], zahlen[c], zahlen[d], zahlen[e]}, 3, 7, "  12"));
    return out;
}

std::vector<int> Bis(int n)
{
    std::vector<int> v;
    for (int i = 1; i <= n; ++i)
        v.push_back(i);
    return v;
}

gv::Auswahl Wahl(std::vector<int> system, std::vector<int> bank)
{
    gv::Auswahl a;
    std::string text;
    for (int z : system) {
        a.zahlen.push_back(z);
        text += (text.empty() ? "" : " ") + std::string(z < 10 ? "0" : "") + std::to_string(z);
    }
    for (int z : bank) {
        a.zahlen.push_back(z);
        a.bank.push_back(z);
    }
    a.systemzahlen = text;
    return a;
}

uint64_t Maske(const TippSatz& t)
{
    uint64_t m = 0;
    for (uint8_t z : t.Zahlen)
        m |= uint64_t{1} << z;
    return m;
}

class Gleichverteilung : public testenv::ProgramFolderTest {
protected:
    std::string dir() const { return tmp("tipps"); }
    std::string datei(const std::string& n) const { return dir() + "/" + n; }
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        // as the program: what it makes beside a list is noted
        MadeFiles::Watch(tmp("gemacht.ini"));
        std::filesystem::create_directories(dir());
        WriteRows(datei("Ziel.qxt"), {Row({1, 2, 3, 4, 5}, 0, 0, "0")});
    }
    void TearDown() override
    {
        MadeFiles::Watch("");
        ProgramFolderTest::TearDown();
    }
    // A hook set whose clock never moves.
    gv::Hooks Ruhig() const
    {
        gv::Hooks h;
        h.jetzt = [] { return int64_t{1000000}; };
        return h;
    }
};

TEST_F(Gleichverteilung, LoadCopiesQualifyingRowsUnchanged)
{
    std::vector<TippSatz> base = {
        Row({1, 2, 3, 4, 5}, 4, 9, "  77"),
        Row({1, 2, 3, 4, 11}),      // 11 not chosen
        Row({6, 7, 8, 9, 10}),
        Row({1, 2, 3, 4, 60}),      // damaged: a number outside 1..50
        Row({2, 3, 4, 5, 6}, 1, 2, "", 9999999),  // damaged IdNr
        Row({3, 4, 5, 6, 7}),
    };
    WriteRows(datei("Basis.qxt"), base);
    gv::Basis b;
    const auto r = gv::LoadBase(datei("Basis.qxt"), datei("Ziel.qxt"), Wahl(Bis(10), {}), b);
    ASSERT_EQ(r.ablehnung, gv::Ablehnung::Keine) << r.fehler;
    EXPECT_EQ(b.anzBasisZeilen, 6);
    EXPECT_EQ(b.anzKandidaten, 3);
    EXPECT_EQ(b.blockgroesse, 2);
    EXPECT_EQ(b.questDatei, dir() + "/.TIRVO-Gleichverteilung.qx$");
    const auto quest = ReadRows(b.questDatei);
    ASSERT_EQ(quest.size(), 3u);
    EXPECT_EQ(std::memcmp(&quest[0], &base[0], 24), 0);
    EXPECT_EQ(std::memcmp(&quest[1], &base[2], 24), 0);
    EXPECT_EQ(std::memcmp(&quest[2], &base[5], 24), 0);
    // 1, 2, 8, 9 and 10 occur once: the lowest of them is the rarest.
    EXPECT_EQ(b.seltensteZahl, 1);
    EXPECT_EQ(b.maxDurchgaenge, 1);
    EXPECT_EQ(b.startreihen, (std::vector<int64_t>{1}));
    const auto zeilen = gv::BaseDistributionLines(b, 1);
    ASSERT_EQ(zeilen.size(), 11u);
    EXPECT_EQ(zeilen[0], " Die Zahlenverteilung innerhalb der Basis");
    EXPECT_EQ(zeilen[3], " Zahl 03= 2 mal im Basis-Tipp vorhanden");
}

TEST_F(Gleichverteilung, RefusalsOfALoad)
{
    WriteRows(datei("Leer.qxt"), {});
    WriteRows(datei("Klein.qxt"), {Row({1, 2, 3, 4, 5}), Row({6, 7, 8, 9, 10})});
    WriteRows(datei("Bank.qxt"), {Row({1, 2, 3, 4, 13}), Row({1, 5, 6, 7, 8}), Row({2, 3, 4, 5, 6})});
    WriteRows(datei("Ohne12.qxt"), {Row({1, 2, 3, 4, 5}), Row({6, 7, 8, 9, 10}), Row({1, 2, 3, 4, 11}),
                                     Row({5, 6, 7, 8, 9})});
    // a user's file at the old visible name is never the program's
    WriteFile(datei("Quest.tmp"), "eigen");
    struct Fall {
        std::string base;
        gv::Auswahl wahl;
        gv::Ablehnung erwartet;
        std::string titel;
    };
    const std::vector<Fall> faelle = {
        {"Ziel.qxt", Wahl(Bis(10), {}), gv::Ablehnung::DateinameIdentisch, "Dateiname identisch"},
        {"Leer.qxt", Wahl(Bis(10), {}), gv::Ablehnung::FehlendeTippreihen, "Fehlende Tippreihen"},
        {"Klein.qxt", Wahl(Bis(15), {}), gv::Ablehnung::DateiZuKlein, "Datei ist zu klein"},
        {"Bank.qxt", Wahl(Bis(12), {13}), gv::Ablehnung::BankzahlenZuKlein, "Vorgabetipp für Bankzahl(en) zu klein"},
        {"Ohne12.qxt", Wahl(Bis(12), {}), gv::Ablehnung::Inkompatibel, "Basistipp inkompatibel"},
    };
    for (const auto& f : faelle) {
        gv::Basis b;
        const auto r = gv::LoadBase(datei(f.base), datei("Ziel.qxt"), f.wahl, b);
        EXPECT_EQ(r.ablehnung, f.erwartet) << f.base;
        EXPECT_EQ(gv::AblehnungsText(r.ablehnung, b).titel, f.titel);
        EXPECT_FALSE(b.bereit()) << f.base;
        EXPECT_EQ(ReadFile(datei("Quest.tmp")), "eigen") << f.base;
    }
    gv::Basis b;
    gv::LoadBase(datei("Bank.qxt"), datei("Ziel.qxt"), Wahl(Bis(13), {14}), b);
    EXPECT_EQ(gv::AblehnungsText(gv::Ablehnung::BankzahlenZuKlein, b).text,
              "Der Vorgabetipp enthält 3Tippreihen\r\nDavon enthalten jedoch nur 0Tippreihen die gewählte(n) "
              "Bankzahl(en)\r\nFür eine Gleichverteilung sind jedoch mindestens 3,25 nötig\r\nSelbst wenn die "
              "minimale Anzahl Tippreihen vorhanden wäre ist eine Gleichverteilung\r\nmöglicherweise nicht gegeben!");
    gv::LoadBase(datei("Ohne12.qxt"), datei("Ziel.qxt"), Wahl(Bis(12), {}), b);
    EXPECT_EQ(gv::BaseDistributionLines(b, 1).back(), " Zahl 12= 0 mal im Basis-Tipp vorhanden");
}

// The candidate list is the program's: a load takes its own again, a user's
// file at the hidden name or at the old visible "Quest.tmp" stays byte for
// byte (the next hidden name is taken), and a failed load leaves none.
TEST_F(Gleichverteilung, TheCandidateListLeavesTheUsersFilesAlone)
{
    WriteRows(datei("Basis.qxt"), AlleReihen(Bis(10)));
    WriteFile(datei("Quest.tmp"), "eigen");
    gv::Basis b;
    ASSERT_EQ(gv::LoadBase(datei("Basis.qxt"), datei("Ziel.qxt"), Wahl(Bis(10), {}), b).ablehnung,
              gv::Ablehnung::Keine);
    const std::string erste = b.questDatei;
    ASSERT_EQ(gv::LoadBase(datei("Basis.qxt"), datei("Ziel.qxt"), Wahl(Bis(10), {}), b).ablehnung,
              gv::Ablehnung::Keine);
    EXPECT_EQ(b.questDatei, erste);
    EXPECT_EQ(ReadRows(erste).size(), 252u);

    // the user's file put over the program's (a copy, with an inode of its own)
    WriteFile(erste + ".kopie", "auch eigen");
    std::filesystem::rename(erste + ".kopie", erste);
    ASSERT_EQ(gv::LoadBase(datei("Basis.qxt"), datei("Ziel.qxt"), Wahl(Bis(10), {}), b).ablehnung,
              gv::Ablehnung::Keine);
    EXPECT_EQ(b.questDatei, dir() + "/.TIRVO-Gleichverteilung-2.qx$");
    EXPECT_EQ(ReadFile(erste), "auch eigen");
    EXPECT_EQ(ReadFile(datei("Quest.tmp")), "eigen");

    // stopped while reading: the program's candidate list goes, the user's stay
    const auto r = gv::LoadBase(datei("Basis.qxt"), datei("Ziel.qxt"), Wahl(Bis(10), {}), b,
                                [](int64_t, int64_t) { return false; });
    EXPECT_EQ(r.ablehnung, gv::Ablehnung::Abgebrochen);
    EXPECT_FALSE(std::filesystem::exists(dir() + "/.TIRVO-Gleichverteilung-2.qx$"));
    EXPECT_EQ(ReadFile(erste), "auch eigen");
    EXPECT_EQ(ReadFile(datei("Quest.tmp")), "eigen");
}

TEST_F(Gleichverteilung, LoadCancelledFromTheProgress)
{
    WriteRows(datei("Basis.qxt"), AlleReihen(Bis(10)));
    gv::Basis b;
    int rufe = 0;
    const auto r = gv::LoadBase(datei("Basis.qxt"), datei("Ziel.qxt"), Wahl(Bis(10), {}), b,
                                [&](int64_t, int64_t) { return ++rufe < 3; });
    EXPECT_EQ(r.ablehnung, gv::Ablehnung::Abgebrochen);
    EXPECT_EQ(rufe, 3);
    EXPECT_FALSE(b.bereit());
}

// Appended rows after the first row of the target list.
std::vector<TippSatz> Angehaengt(const std::string& ziel)
{
    auto rows = ReadRows(ziel);
    rows.erase(rows.begin());
    return rows;
}

TEST_F(Gleichverteilung, EveryNumberEquallyOftenWithoutBankNumbers)
{
    WriteRows(datei("Basis.qxt"), AlleReihen(Bis(25)));
    gv::Basis b;
    ASSERT_EQ(gv::LoadBase(datei("Basis.qxt"), datei("Ziel.qxt"), Wahl(Bis(25), {}), b).ablehnung,
              gv::Ablehnung::Keine);
    EXPECT_EQ(b.blockgroesse, 5);
    gv::Verteiler v(b, 42);
    std::vector<std::string> zeilen;
    auto h = Ruhig();
    h.zeile = [&](const std::string& z) { zeilen.push_back(z); };
    const auto r = v.Run(datei("Ziel.qxt"), 2, 100, 100, h);
    ASSERT_EQ(r.ende, gv::LaufEnde::Fertig) << r.fehler;
    const auto rows = Angehaengt(datei("Ziel.qxt"));
    ASSERT_EQ(rows.size(), 10u);
    std::map<int, int> anzahl;
    std::set<int32_t> ids;
    for (size_t i = 0; i < rows.size(); ++i) {
        const auto& t = rows[i];
        for (uint8_t z : t.Zahlen)
            ++anzahl[z];
        EXPECT_TRUE(std::is_sorted(t.Zahlen, t.Zahlen + 5));
        EXPECT_EQ(t.IdNr, modGetID::IdNr5(t.Zahlen));
        EXPECT_EQ(t.ScheinNrText(), "0      ");
        EXPECT_EQ(t.Eurozahlen[0] + t.Eurozahlen[1] + t.FilterFlags + t.FilterTreffer + t.Markiert, 0);
        EXPECT_TRUE(ids.insert(t.IdNr).second) << "row appended twice";
        EXPECT_EQ(zeilen[i], "  " + std::to_string(t.Zahlen[0]) + " - " + std::to_string(t.Zahlen[1]) + " - " +
                                 std::to_string(t.Zahlen[2]) + " - " + std::to_string(t.Zahlen[3]) + " - " +
                                 std::to_string(t.Zahlen[4]));
    }
    // Each block of five rows holds every number once.
    for (size_t blk = 0; blk < 2; ++blk) {
        uint64_t m = 0;
        for (size_t r2 = 0; r2 < 5; ++r2)
            m |= Maske(rows[blk * 5 + r2]);
        EXPECT_EQ(std::popcount(m), 25);
    }
    for (int z = 1; z <= 25; ++z)
        EXPECT_EQ(anzahl[z], 2) << z;
    EXPECT_EQ(v.NewDistributionLines(1)[7], " Zahl 07= 2 mal im neuen Tipp vorhanden");

    // A second run on the same load appends further blocks, never a row again.
    const auto r2 = v.Run(datei("Ziel.qxt"), 3, 100, 100, h);
    ASSERT_EQ(r2.ende, gv::LaufEnde::Fertig);
    const auto alle = Angehaengt(datei("Ziel.qxt"));
    ASSERT_EQ(alle.size(), 15u);
    for (size_t i = 10; i < 15; ++i)
        EXPECT_TRUE(ids.insert(alle[i].IdNr).second);
}

// A file not the program's at the side name the lengthened list waits at:
// the user's notes, or another user's file hard-linked there in a folder all
// may write to. The run takes another name and goes on: the list (0600)
// holds its row and the blocks and stays the user's own; the file at the
// side name keeps its bytes, owner and links.
TEST_F(Gleichverteilung, AFileNotTheProgramsAtTheSideNameIsLeftAndTheRunGoesOn)
{
    testenv::MakeShared(dir());
    const std::string liste = datei("Ziel.qxt");
    WriteRows(datei("Basis.qxt"), AlleReihen(Bis(10)));
    for (const bool anotherUser : {false, true}) {
        testenv::NotTheProgramsFile planted{TipListSides::Of(liste).tmp, datei("fremd"), anotherUser};
        SCOPED_TRACE(anotherUser ? "another user's file" : "the user's notes");
        WriteRows(liste, {Row({1, 2, 3, 4, 5}, 0, 0, "0")});
        ASSERT_EQ(::chmod(liste.c_str(), 0600), 0);
        planted.Plant();
        gv::Basis b;
        ASSERT_EQ(gv::LoadBase(datei("Basis.qxt"), liste, Wahl(Bis(10), {}), b).ablehnung, gv::Ablehnung::Keine);
        gv::Verteiler v(b, 3);
        const auto r = v.Run(liste, 2, 100, 100, Ruhig());
        ASSERT_EQ(r.ende, gv::LaufEnde::Fertig) << r.fehler;
        EXPECT_EQ(r.angehaengt, 4);
        const auto rows = ReadRows(liste);
        ASSERT_EQ(rows.size(), 5u);
        EXPECT_EQ(rows[0].IdNr, Row({1, 2, 3, 4, 5}, 0, 0, "0").IdNr);
        testenv::ExpectTheUsersOwn(liste, 0600);
        planted.ExpectKept();
        testenv::ExpectNoHiddenWorkFile(dir());
    }
}

TEST_F(Gleichverteilung, BankNumberInEveryRowAndBlockRowsShareNoMore)
{
    WriteRows(datei("Basis.qxt"), AlleReihen(Bis(13)));
    gv::Basis b;
    ASSERT_EQ(gv::LoadBase(datei("Basis.qxt"), datei("Ziel.qxt"), Wahl(Bis(12), {13}), b).ablehnung,
              gv::Ablehnung::Keine);
    EXPECT_EQ(b.blockgroesse, 3);
    EXPECT_EQ(b.anzKandidaten, 495);  // C(12, 4): the rows holding 13
    gv::Verteiler v(b, 7);
    const auto r = v.Run(datei("Ziel.qxt"), 4, 100, 100, Ruhig());
    ASSERT_EQ(r.ende, gv::LaufEnde::Fertig);
    const auto rows = Angehaengt(datei("Ziel.qxt"));
    ASSERT_EQ(rows.size(), 12u);
    for (size_t blk = 0; blk < 4; ++blk)
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_TRUE(Maske(rows[blk * 3 + i]) >> 13 & 1);
            for (size_t k = 0; k < i; ++k)
                EXPECT_EQ(std::popcount(Maske(rows[blk * 3 + i]) & Maske(rows[blk * 3 + k])), 1);
        }
    for (int z = 1; z <= 12; ++z)
        EXPECT_EQ(v.neuVerteilung()[static_cast<size_t>(z)], 4) << z;
    EXPECT_EQ(v.neuVerteilung()[13], 12);
}

TEST_F(Gleichverteilung, StartRowOrSequentialScanOpensTheBlock)
{
    // 5 is the rarest number: only row 2 holds it, and only row 3 completes
    // it. Row 1 can start no block.
    WriteRows(datei("Basis.qxt"), {Row({1, 2, 3, 4, 6}), Row({1, 2, 3, 4, 5}), Row({6, 7, 8, 9, 10})});
    gv::Basis b;
    ASSERT_EQ(gv::LoadBase(datei("Basis.qxt"), datei("Ziel.qxt"), Wahl(Bis(10), {}), b).ablehnung,
              gv::Ablehnung::Keine);
    EXPECT_EQ(b.seltensteZahl, 5);
    EXPECT_EQ(b.maxDurchgaenge, 1);
    const std::string vorher = ReadFile(datei("Ziel.qxt"));

    // A random budget not above the block size scans from row 1 at every
    // position, the first included: no block, and after five give-ups the
    // run stops.
    gv::Verteiler scan(b, 1);
    auto r = scan.Run(datei("Ziel.qxt"), 1, 2, 5, Ruhig());
    EXPECT_EQ(r.ende, gv::LaufEnde::Fehlversuche);
    EXPECT_EQ(ReadFile(datei("Ziel.qxt")), vorher);

    // With the usual budget the start row opens the block.
    gv::Verteiler v(b, 1);
    r = v.Run(datei("Ziel.qxt"), 1, 100, 5, Ruhig());
    ASSERT_EQ(r.ende, gv::LaufEnde::Fertig);
    const auto rows = Angehaengt(datei("Ziel.qxt"));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].IdNr, Row({1, 2, 3, 4, 5}).IdNr);
    EXPECT_EQ(rows[1].IdNr, Row({6, 7, 8, 9, 10}).IdNr);
}

TEST_F(Gleichverteilung, AStopKeepsTheCompleteBlocks)
{
    WriteRows(datei("Basis.qxt"), AlleReihen(Bis(10)));
    WriteRows(datei("Doppelt.qxt"), {Row({1, 2, 3, 4, 5}), Row({6, 7, 8, 9, 10}), Row({1, 2, 3, 4, 5})});
    const std::string vorher = ReadFile(datei("Ziel.qxt"));
    gv::Basis b;
    ASSERT_EQ(gv::LoadBase(datei("Basis.qxt"), datei("Ziel.qxt"), Wahl(Bis(10), {}), b).ablehnung,
              gv::Ablehnung::Keine);

    // Cancelled at the first pick: no block complete, nothing appended,
    // nothing counted.
    gv::Verteiler v(b, 5);
    auto h = Ruhig();
    h.progress = [](int64_t, int64_t) { return false; };
    auto r = v.Run(datei("Ziel.qxt"), 20, 100, 100, h);
    EXPECT_EQ(r.ende, gv::LaufEnde::Abgebrochen);
    EXPECT_EQ(r.angehaengt, 0);
    EXPECT_EQ(ReadFile(datei("Ziel.qxt")), vorher);
    EXPECT_TRUE(v.zeilen().empty());
    EXPECT_EQ(v.neuVerteilung()[1], 0);

    // Cancelled at the first pick after two blocks: those two are appended
    // behind the list's rows and counted, the block begun is not.
    gv::Verteiler s(b, 5);
    auto hs = Ruhig();
    hs.progress = [&](int64_t, int64_t) { return s.zeilen().size() < 4; };
    r = s.Run(datei("Ziel.qxt"), 20, 100, 100, hs);
    EXPECT_EQ(r.ende, gv::LaufEnde::Abgebrochen);
    EXPECT_EQ(r.angehaengt, 4);
    EXPECT_EQ(r.zeilen, 4);
    const auto behalten = Angehaengt(datei("Ziel.qxt"));
    ASSERT_EQ(behalten.size(), 4u);
    EXPECT_EQ(ReadFile(datei("Ziel.qxt")).substr(0, 24), vorher);
    for (size_t blk = 0; blk < 2; ++blk)
        EXPECT_EQ(std::popcount(Maske(behalten[blk * 2]) | Maske(behalten[blk * 2 + 1])), 10);
    for (int z = 1; z <= 10; ++z)
        EXPECT_EQ(s.neuVerteilung()[static_cast<size_t>(z)], 2) << z;
    WriteFile(datei("Ziel.qxt"), vorher);

    // A clock that jumps 5 minutes during the second block keeps both
    // complete blocks and stops at the third.
    gv::Verteiler t(b, 5);
    int64_t jetzt = 600;
    auto h2 = Ruhig();
    h2.jetzt = [&] { return jetzt; };
    h2.zeile = [&](const std::string&) {
        if (t.zeilen().size() == 4)
            jetzt += 300;
    };
    r = t.Run(datei("Ziel.qxt"), 20, 100, 100, h2);
    EXPECT_EQ(r.ende, gv::LaufEnde::Zeitlimit);
    EXPECT_EQ(Angehaengt(datei("Ziel.qxt")).size(), 4u);

    // A repeated IdNr among the candidates stops before any row.
    ASSERT_EQ(gv::LoadBase(datei("Doppelt.qxt"), datei("Ziel.qxt"), Wahl(Bis(10), {}), b).ablehnung,
              gv::Ablehnung::Keine);
    const std::string davor = ReadFile(datei("Ziel.qxt"));
    gv::Verteiler d(b, 5);
    r = d.Run(datei("Ziel.qxt"), 1, 100, 100, Ruhig());
    EXPECT_EQ(r.ende, gv::LaufEnde::Duplikate);
    EXPECT_EQ(ReadFile(datei("Ziel.qxt")), davor);

    // No list open: nothing runs.
    EXPECT_EQ(d.Run("", 1, 100, 100, Ruhig()).ende, gv::LaufEnde::KeineListe);
}

// A budget not above the block size scans the candidates at every position:
// the scan takes a step every stretch of candidates, so a stop is heard in
// it, and its steps follow the candidates scanned, whatever the seed.
TEST_F(Gleichverteilung, ASequentialScanTakesItsStepsByTheCandidatesScanned)
{
    // every row of 30 numbers: each position's scan passes over tens of
    // thousands of candidates before the next disjoint row
    WriteRows(datei("Basis.qxt"), AlleReihen(Bis(30)));
    gv::Basis b;
    ASSERT_EQ(gv::LoadBase(datei("Basis.qxt"), datei("Ziel.qxt"), Wahl(Bis(30), {}), b).ablehnung,
              gv::Ablehnung::Keine);
    ASSERT_EQ(b.blockgroesse, 6);
    const std::string vorher = ReadFile(datei("Ziel.qxt"));
    int64_t schritte[2] = {};
    std::string angehaengt[2];
    for (uint64_t seed : {1u, 2u}) {
        WriteFile(datei("Ziel.qxt"), vorher);
        gv::Verteiler v(b, seed);
        auto h = Ruhig();
        h.progress = [&](int64_t, int64_t) {
            ++schritte[seed - 1];
            return true;
        };
        ASSERT_EQ(v.Run(datei("Ziel.qxt"), 1, 1, 100, h).ende, gv::LaufEnde::Fertig);
        angehaengt[seed - 1] = ReadFile(datei("Ziel.qxt"));
    }
    EXPECT_GT(schritte[0], 0);
    EXPECT_EQ(schritte[1], schritte[0]);
    EXPECT_EQ(angehaengt[1], angehaengt[0]);
    EXPECT_EQ(angehaengt[0].size(), 24u * (1 + 6));

    // stopped at each of those steps: the list as it was
    for (int64_t stopAt = 1; stopAt <= schritte[0]; ++stopAt) {
        SCOPED_TRACE(stopAt);
        WriteFile(datei("Ziel.qxt"), vorher);
        gv::Verteiler v(b, 3);
        auto h = Ruhig();
        int64_t schritt = 0;
        h.progress = [&](int64_t, int64_t) { return ++schritt < stopAt; };
        // one pass: the block begun is the only one, and none is complete
        EXPECT_EQ(v.Run(datei("Ziel.qxt"), 1, 1, 100, h).ende, gv::LaufEnde::Abgebrochen);
        EXPECT_EQ(schritt, stopAt);
        EXPECT_EQ(ReadFile(datei("Ziel.qxt")), vorher);
        EXPECT_TRUE(v.zeilen().empty());
    }
}

TEST_F(Gleichverteilung, RestOfTheBase)
{
    const std::vector<TippSatz> base = {Row({1, 2, 3, 4, 5}, 1, 2, "  1"), Row({6, 7, 8, 9, 10}, 3, 4, "  2"),
                                        Row({1, 2, 3, 4, 6}, 5, 6, "  3"), Row({5, 7, 8, 9, 10}, 7, 8, "  4")};
    WriteRows(datei("Basis.qxt"), base);
    WriteRows(datei("Basis-01.qxt"), {});
    gv::Basis b;
    ASSERT_EQ(gv::LoadBase(datei("Basis.qxt"), datei("Ziel.qxt"), Wahl(Bis(10), {}), b).ablehnung,
              gv::Ablehnung::Keine);
    // The target already holds 1 2 3 4 5; the rest is the other three rows.
    auto r = gv::WriteRestOfBase(b, datei("Ziel.qxt"));
    ASSERT_EQ(r.status, gv::RestErgebnis::Ok) << r.fehler;
    EXPECT_EQ(r.path, datei("Basis-02.qxt"));
    std::string erwartet;
    for (size_t i = 1; i < 4; ++i)
        erwartet.append(reinterpret_cast<const char*>(&base[i]), 24);
    EXPECT_EQ(ReadFile(datei("Basis-02.qxt")), erwartet);
    EXPECT_EQ(ReadIni("ZAHLENAUSWAHL", "Systemzahlen", "", datei("Basis-02.ini"), 1024),
              "01 02 03 04 05 06 07 08 09 10");
    EXPECT_EQ(ReadIni("SYSTEMAUSWAHL", "PATH", "", datei("Basis-02.ini"), 1024), "VORGABETIPP");

    // Every candidate in the target: an empty rest list with its companion.
    WriteRows(datei("Ziel.qxt"), base);
    r = gv::WriteRestOfBase(b, datei("Ziel.qxt"));
    ASSERT_EQ(r.status, gv::RestErgebnis::Ok);
    EXPECT_EQ(r.path, datei("Basis-03.qxt"));
    EXPECT_EQ(ReadFile(datei("Basis-03.qxt")), "");
    EXPECT_TRUE(std::filesystem::exists(datei("Basis-03.ini")));

    // An empty target list and a too short base name write nothing.
    WriteRows(datei("Ziel.qxt"), {});
    EXPECT_EQ(gv::WriteRestOfBase(b, datei("Ziel.qxt")).status, gv::RestErgebnis::ListeLeer);
    EXPECT_FALSE(std::filesystem::exists(datei("Basis-04.qxt")));
    WriteRows(datei("xy.qxt"), base);
    ASSERT_EQ(gv::LoadBase(datei("xy.qxt"), datei("Ziel.qxt"), Wahl(Bis(10), {}), b).ablehnung,
              gv::Ablehnung::Keine);
    EXPECT_EQ(gv::WriteRestOfBase(b, datei("Ziel.qxt")).status, gv::RestErgebnis::ZuKurz);

    // A combination twice among the candidates goes into no rest list, nor
    // one the list holds twice; the others once each.
    WriteRows(datei("Doppelt.qxt"), {base[0], base[1], base[2], base[1], base[3]});
    ASSERT_EQ(gv::LoadBase(datei("Doppelt.qxt"), datei("Ziel.qxt"), Wahl(Bis(10), {}), b).ablehnung,
              gv::Ablehnung::Keine);
    WriteRows(datei("Ziel.qxt"), {base[3], base[3]});
    r = gv::WriteRestOfBase(b, datei("Ziel.qxt"));
    ASSERT_EQ(r.status, gv::RestErgebnis::Ok) << r.fehler;
    erwartet.assign(reinterpret_cast<const char*>(&base[0]), 24);
    erwartet.append(reinterpret_cast<const char*>(&base[2]), 24);
    EXPECT_EQ(ReadFile(r.path), erwartet);
}

TEST_F(Gleichverteilung, RestOfTheBaseReportsEveryStepOfRowsFound)
{
    // 252 candidates, two of them already in the target: 250 rest rows, a
    // report every 252 / 13 + 1 = 20 rows found.
    const std::vector<TippSatz> base = AlleReihen(Bis(10));
    ASSERT_EQ(base.size(), 252u);
    WriteRows(datei("Basis.qxt"), base);
    WriteRows(datei("Ziel.qxt"), {base[0], base[100]});
    gv::Basis b;
    ASSERT_EQ(gv::LoadBase(datei("Basis.qxt"), datei("Ziel.qxt"), Wahl(Bis(10), {}), b).ablehnung,
              gv::Ablehnung::Keine);
    std::vector<std::pair<int64_t, int64_t>> meldungen;
    std::vector<std::string> texte;
    const auto r = gv::WriteRestOfBase(
        b, datei("Ziel.qxt"), [&](const std::string& s) { texte.push_back(s); },
        [&](int64_t gefunden, int64_t gesamt) { meldungen.emplace_back(gefunden, gesamt); });
    ASSERT_EQ(r.status, gv::RestErgebnis::Ok) << r.fehler;
    EXPECT_EQ(r.zeilen, 250);
    std::vector<std::pair<int64_t, int64_t>> erwartet;
    for (int64_t j = 20; j <= 250; j += 20)
        erwartet.emplace_back(j, 252);
    EXPECT_EQ(meldungen, erwartet);
    // Each report also shows the count in the status panel, between the
    // "Restlich" text and the closing one.
    ASSERT_EQ(texte.size(), erwartet.size() + 3);
    EXPECT_EQ(texte[1], "Restlich 250 Basistipps werden ermittelt, bitte warten...");
    EXPECT_EQ(texte[2], "20/250 restliche Tipps gefunden, Suche läuft, bitte warten...");
    EXPECT_EQ(texte[texte.size() - 2], "240/250 restliche Tipps gefunden, Suche läuft, bitte warten...");
    EXPECT_EQ(texte.back(), "Basis-01.qxt wurde erzeugt");
}


// The list's companion describes the list the run leaves (its rows, its
// numbers), however the run ends and on whatever base; not the list as it
// was before the run.
TEST_F(Gleichverteilung, TheCompanionCountsTheRowsTheRunLeft)
{
    struct Fall {
        const char* what;
        int zahlen;              // the base: every row of five out of 1 .. zahlen
        std::vector<int> bank;   // bank numbers among them
        int64_t passes;
        int stopAfterBlocks;     // the cancel button once so many blocks are complete (0: none)
        bool timeLimit;          // the clock jumps five minutes after the second block
        int runs;                // runs on the same list, each of a window of its own
        gv::LaufEnde ende;
    };
    const Fall faelle[] = {
        {"finished: 1 + 20 rows", 20, {}, 5, 0, false, 1, gv::LaufEnde::Fertig},
        {"stopped after three blocks", 10, {}, 20, 3, false, 1, gv::LaufEnde::Abgebrochen},
        {"timed out", 10, {}, 20, 0, true, 1, gv::LaufEnde::Zeitlimit},
        {"with a bank number", 13, {13}, 4, 0, false, 1, gv::LaufEnde::Fertig},
        {"on the full base", 50, {}, 3, 0, false, 1, gv::LaufEnde::Fertig},
        {"after a restart, on a list an earlier run lengthened", 10, {}, 3, 0, false, 2, gv::LaufEnde::Fertig},
    };
    const std::string liste = datei("Ziel.qxt"), ini = datei("Ziel.ini");
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.what);
        WriteRows(liste, {Row({1, 2, 3, 4, 5}, 0, 0, "0")});
        std::filesystem::remove(ini);
        ASSERT_TRUE(modDateiOperationen::WriteTipplisteIni(ini, "unbekannt", ""));
        ASSERT_EQ(testenv::CompanionSays(ini), testenv::RowsSay(liste));
        WriteRows(datei("Basis.qxt"), AlleReihen(Bis(f.zahlen)));
        std::vector<int> system;
        for (int z = 1; z <= f.zahlen; ++z)
            if (std::find(f.bank.begin(), f.bank.end(), z) == f.bank.end())
                system.push_back(z);
        for (int lauf = 1; lauf <= f.runs; ++lauf) {
            gv::Basis b;
            ASSERT_EQ(gv::LoadBase(datei("Basis.qxt"), liste, Wahl(system, f.bank), b).ablehnung, gv::Ablehnung::Keine);
            gv::Verteiler v(b, 5 + lauf);
            int64_t jetzt = 600;
            auto h = Ruhig();
            h.jetzt = [&] { return jetzt; };
            const size_t bs = static_cast<size_t>(b.blockgroesse);
            if (f.stopAfterBlocks > 0)
                h.progress = [&](int64_t, int64_t) { return v.zeilen().size() < f.stopAfterBlocks * bs; };
            if (f.timeLimit)
                h.zeile = [&](const std::string&) {
                    if (v.zeilen().size() == 2 * bs)
                        jetzt += 300;
                };
            h.begleitung = [&](const std::string& rows, std::string* why) {
                int err = 0;
                return gv::SchreibeBegleitdatei(b, ini, rows, why, &err);
            };
            const auto r = v.Run(liste, f.passes, 100, 100, h);
            ASSERT_EQ(r.ende, f.ende) << r.fehler;
            ASSERT_GT(r.angehaengt, 0);
        }
        EXPECT_EQ(testenv::CompanionSays(ini), testenv::RowsSay(liste));
        EXPECT_EQ(ReadIni("ZAHLENAUSWAHL", "Systemzahlen", "", ini), Wahl(system, f.bank).systemzahlen)
            << "the chosen numbers as given";
    }
}

// A stop after two blocks, as the window runs it: the blocks, the list's
// companion and the rest list are one change, also where it goes on beside
// the window after the run has returned (the open list). Killed at each step
// on the disk, the next opening finds all three as before the run or all
// three as after it; never the blocks beside the old companion or without
// the rest.
TEST_F(Gleichverteilung, AStopAfterTwoBlocksKilledAtEachFileStepEndsInOneState)
{
    const struct {
        const char* what;
        int zahlen;   // the base: every row of five out of 1 .. zahlen, all of them chosen
        bool daneben;   // the open list: the change goes on after Run returned
    } cases[] = {
        {"a base of ten numbers", 10, false},
        {"the full base list", 50, false},
        {"a base of ten numbers, the open list", 10, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        tiplist::Document::Instance().Name(c.daneben ? datei("Ziel.qxt") : std::string(),
                                           c.daneben ? datei("Ziel.ini") : std::string());
        WriteRows(datei("Ziel.qxt"), {Row({1, 2, 3, 4, 5}, 0, 0, "0")});
        WriteRows(datei("Basis.qxt"), AlleReihen(Bis(c.zahlen)));
        WriteFile(datei("Ziel.ini"), "[DATEI]\r\nName=" + datei("Ziel.qxt") + "\r\n");
        gv::Basis b;
        ASSERT_EQ(gv::LoadBase(datei("Basis.qxt"), datei("Ziel.qxt"), Wahl(Bis(c.zahlen), {}), b).ablehnung,
                  gv::Ablehnung::Keine);
        const size_t zweiBloecke = 2 * static_cast<size_t>(b.blockgroesse);
        const std::string liste = datei("Ziel.qxt"), ini = datei("Ziel.ini"), rest = datei("Basis-01.qxt");
        const std::string vorher = ReadFile(liste), iniVorher = ReadFile(ini);
        auto lauf = [&] {
            gv::Verteiler v(b, 5);
            auto h = Ruhig();
            h.progress = [&](int64_t, int64_t) { return v.zeilen().size() < zweiBloecke; };
            h.begleitung = [&](const std::string& rows, std::string* why) {
                int err = 0;
                return gv::SchreibeBegleitdatei(b, ini, rows, why, &err);
            };
            h.restPfad = rest;
            h.rest = [&](const std::string& rows, std::string* why) {
                const auto r = gv::WriteRestOfBase(b, rows, {}, {}, rest);
                *why = r.fehler;
                return r.status == gv::RestErgebnis::Ok;
            };
            std::optional<gv::LaufErgebnis> danach;
            if (c.daneben)
                h.danach = [&danach](const gv::LaufErgebnis& e) { danach = e; };
            auto r = v.Run(liste, 20, 100, 100, h);
            EXPECT_EQ(r.nachlauf, c.daneben);
            if (r.nachlauf) {
                // the blocks go in beside the caller until it waits for them
                EXPECT_FALSE(danach);
                tiplist::Document::Instance().FinishPending();
                EXPECT_TRUE(danach);
                if (danach)
                    r = *danach;
            }
            return r;
        };
        const auto r = lauf();
        ASSERT_EQ(r.ende, gv::LaufEnde::Abgebrochen) << r.fehler;
        ASSERT_EQ(r.angehaengt, static_cast<int64_t>(zweiBloecke));
        const std::string nachher = ReadFile(liste), iniNachher = ReadFile(ini), restNachher = ReadFile(rest);
        EXPECT_EQ(nachher.substr(0, 24), vorher);
        EXPECT_NE(iniNachher.find("VORGABETIPP"), std::string::npos);
        std::set<int32_t> inDerListe;
        for (const TippSatz& t : ReadRows(liste))
            inDerListe.insert(t.IdNr);
        EXPECT_EQ(restNachher.size(), static_cast<size_t>(b.anzKandidaten - static_cast<int64_t>(inDerListe.size())) * 24u)
            << "the candidates not in the list";
        int alt = 0, neu = 0;
        testenv::KillAtEachFileStep(
            [&] {
                WriteFile(liste, vorher);
                WriteFile(ini, iniVorher);
                std::filesystem::remove(rest);
                std::filesystem::remove(datei("Basis-01.ini"));
                // the start before swept the candidate list: the window loads the base anew
                ASSERT_EQ(gv::LoadBase(datei("Basis.qxt"), liste, Wahl(Bis(c.zahlen), {}), b).ablehnung,
                          gv::Ablehnung::Keine);
            },
            [&] { lauf(); },
            [&](bool killed) {
                MadeFiles::Sweep();
                const auto o = tiplist::journals::FinishInterrupted(liste, ini);
                EXPECT_TRUE(o.art == tiplist::journals::Outcome::Art::Nothing ||
                            o.art == tiplist::journals::Outcome::Art::Done)
                    << o.text;
                const bool istAlt =
                    ReadFile(liste) == vorher && ReadFile(ini) == iniVorher && !std::filesystem::exists(rest);
                const bool istNeu =
                    ReadFile(liste) == nachher && ReadFile(ini) == iniNachher && ReadFile(rest) == restNachher;
                EXPECT_TRUE(istAlt || istNeu);
                EXPECT_FALSE(std::filesystem::exists(TipListSides::Of(liste).jrn));
                alt += killed && istAlt;
                neu += killed && istNeu;
            });
        EXPECT_GE(alt, 3) << "the rows waiting, the journal, the companion, the rest list";
        EXPECT_GE(neu, 1) << "the journal that knows the new companion";
        std::filesystem::remove(rest);
        std::filesystem::remove(datei("Basis-01.ini"));
    }
    tiplist::Document::Instance().Name("", "");
    platform::SetMadeFileHook(nullptr);
}

} // namespace

} // namespace test_modGleichverteilung_cases
