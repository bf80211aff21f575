// A journal of any kind that was changed since the program wrote it (one
// digit), cut short, grown past any journal, or a folder or pipe at its
// name: the opening names it with the list in one text and applies nothing
// of it; list and companion stay byte for byte.
#include "NotedFolder.h"
#include "CompanionCounts.h"
#include "TestEnv.h"
#include "TipRows.h"

#include "core/MadeFiles.h"
#include "core/Records.h"
#include "core/TipListJournal.h"
#include "core/TipListSides.h"
#include "tiplist/Document.h"
#include "tiplist/Journals.h"

#include <filesystem>
#include <functional>
#include <map>
#include <sys/stat.h>

namespace test_DamagedJournals_cases {
namespace {

namespace fs = std::filesystem;
using testenv::ReadFile;
using testenv::Row;
using testenv::WriteFile;
using Art = tiplist::journals::Outcome::Art;

class DamagedJournalTest : public testenv::NotedProgramFolderTest {
protected:
    void SetUp() override
    {
        NotedProgramFolderTest::SetUp();
        list = tmp("Woche.qxt");
        ini = tmp("Woche.ini");
        jrn = TipListSides::Of(list).jrn;
    }
    std::string list, ini, jrn;
};

// The last digit of `key`'s value changed to another valid digit: only the
// journal's own sum can tell.
std::string OneDigitChanged(std::string text, const std::string& key)
{
    const size_t at = text.find("\n" + key + "=");
    EXPECT_NE(at, std::string::npos) << key;
    if (at == std::string::npos)
        return text;
    char& c = text[text.find('\r', at + 1) - 1];
    c = c == '9' ? '8' : c == 'F' ? 'E' : c == 'f' ? 'e' : static_cast<char>(c + 1);
    return text;
}

TEST_F(DamagedJournalTest, NothingOfAJournalThatCannotProveItselfIsApplied)
{
    const std::vector<TippSatz> rows = {Row({1, 2, 3, 4, 5}), Row({6, 7, 8, 9, 10}), Row({1, 2, 3, 4, 6})};
    const std::string iniText = "[DATEI]\r\nName=Woche.qxt\r\n[VERWENDET]\r\nFILTER=0,0,0\r\n";
    const std::string iniNeu = "[DATEI]\r\nName=Woche.qxt\r\n[ZUSATZFILTER]\r\nZF01=1\r\n";
    const TippSatz neueReihe = Row({11, 12, 13, 14, 15});
    const std::string neueReiheHex =
        TipListJournal::Hex(std::string_view(reinterpret_cast<const char*>(&neueReihe), sizeof neueReihe));
    const std::string flt = list + ".~flt", zur = list + ".~zur", bak = list + ".~bak";

    struct Kind {
        TipListJournal::Entry entry;
        std::string digitKey;   // a value the completer would carry out
        std::string ziel = {};
    };
    const std::vector<Kind> kinds = {
        {{"FILTER", {{"NR", "7"}, {"ANWENDEN", "1"}, {"WERTE", "101,105"}}}, "WERTE"},
        {{"MARK", {{"TREFFER", "1"}, {"WERT", "1"}}}, "TREFFER"},
        {{"MARKALLE", {{"WERT", "1"}}}, "WERT"},
        {{"RESET", {}}, "ZIEL_REIHEN", bak},
        {{"DIREKT", {{"ZEILE", neueReiheHex}, {"ZAHLEN", "11 12 13 14 15"}}}, "ZEILE"},
        {{"MAKRO", {{"FILTER", "1,7"}, {"WERTE1", "2,3"}, {"WERTE7", "101,105"}, {"NAME", "Makro/MAIN.mak"}}},
         "WERTE7"},
        {{"ZURUECK", {{"DATEN", "Woche.qxt.~zur"}, {"DATEN_LAENGE", "18"}, {"DATEN_SUMME", "0"}, {"BEGLEITER", "-1"}}},
         "DATEN_LAENGE"},
        {{"ERSATZ",
          {{"QUELLE", "Woche.qxt.~flt"},
           {"QUELLE_GERAET", "1"},
           {"QUELLE_INODE", "2"},
           {"QUELLE_LAENGE", "48"},
           {"QUELLE_SUMME", "1a2b"},
           {"ALT", TipListJournal::Hex(iniText)},
           {"NEU", TipListJournal::Hex(iniNeu)}}},
         "NEU"},
    };
    struct Damage {
        const char* what;
        std::function<void(const Kind&, const std::string& whole)> apply;
        const char* reason;   // in the text
        bool discardable;     // a file the user may let the program remove
    };
    const Damage damages[] = {
        {"one digit changed",
         [&](const Kind& k, const std::string& whole) { WriteFile(jrn, OneDigitChanged(whole, k.digitKey)); },
         "Prüfsumme", true},
        {"cut in half",
         [&](const Kind&, const std::string& whole) { WriteFile(jrn, whole.substr(0, whole.size() / 2)); },
         "unvollständig", true},
        {"cut in half at a line's end",
         [&](const Kind&, const std::string& whole) {
             WriteFile(jrn, whole.substr(0, whole.find('\n', whole.size() / 2) + 1));
         },
         "unvollständig", true},
        {"1 GB",
         [&](const Kind&, const std::string&) { fs::resize_file(jrn, uint64_t{1} << 30); }, "höchstens 128 MB",
         true},
        {"a folder",
         [&](const Kind&, const std::string&) {
             fs::remove(jrn);
             fs::create_directories(jrn);
         },
         "Ordner", false},
        {"a pipe",
         [&](const Kind&, const std::string&) {
             fs::remove(jrn);
             ASSERT_EQ(::mkfifo(jrn.c_str(), 0644), 0);
         },
         "Pipe", false},
    };
    for (const Kind& k : kinds) {
        for (const Damage& d : damages) {
            SCOPED_TRACE(k.entry.kind + ": " + d.what);
            fs::remove_all(jrn);
            testenv::WriteRows(list, rows);
            WriteFile(ini, iniText);
            WriteFile(bak, ReadFile(list));
            testenv::WriteRows(flt, {Row({16, 17, 18, 19, 20})});
            WriteFile(zur, std::string(18, '\0'));
            ASSERT_TRUE(TipListJournal::Write(list, k.entry, nullptr, k.ziel, ini));
            const std::string whole = ReadFile(jrn);
            d.apply(k, whole);
            const std::string listBefore = ReadFile(list), iniBefore = ReadFile(ini);

            const auto o = tiplist::journals::FinishInterrupted(list, ini);
            // what is no file at the name is no journal: the opening passes
            // over it, and a change, which needs the name, names it
            const std::string text = d.discardable ? o.text : tiplist::Document::SideRefusal(list, ini);
            EXPECT_EQ(o.art, d.discardable ? Art::Refused : Art::Nothing) << o.text;
            EXPECT_NE(text.find(jrn), std::string::npos) << text;
            EXPECT_NE(text.find(list), std::string::npos) << text;
            EXPECT_NE(text.find(d.reason), std::string::npos) << text;
            EXPECT_EQ(o.journal.has_value(), d.discardable);
            EXPECT_TRUE(ReadFile(list) == listBefore);
            EXPECT_EQ(ReadFile(ini), iniBefore);
            EXPECT_TRUE(fs::exists(fs::symlink_status(jrn))) << "it stays for the user to decide";
            // a folder at the name is nothing the user could let go
            std::string why;
            EXPECT_EQ(tiplist::journals::Discard(o, list, ini, &why), d.discardable);
            EXPECT_EQ(fs::exists(fs::symlink_status(jrn)), !d.discardable);
            EXPECT_TRUE(ReadFile(list) == listBefore);
            // a change that replaced or added rows may have left its
            // companion from another state: let go, the companion counts
            // the rows the list holds
            const bool rowsChange = k.entry.kind == "ERSATZ" || k.entry.kind == "DIREKT";
            if (rowsChange && d.discardable)
                EXPECT_EQ(testenv::CompanionNumber("SYSTEMAUSWAHL", "TIPPS NACH FILTERUNG", ini),
                          std::to_string(rows.size()))
                    << ReadFile(ini);
            else
                EXPECT_EQ(ReadFile(ini), iniBefore);
        }
    }
}

// A kill left the earlier pair set aside beside a change's pair that
// brings back nothing: the opening settles them the same whether the
// journal's name is free or holds a folder or a pipe, which is no journal.
TEST_F(DamagedJournalTest, WhatIsNoJournalLeavesTheBackupPairSettledAsWithoutIt)
{
    const auto sides = TipListSides::Of(list, ini);
    const std::string iniText = "[DATEI]\r\nName=Woche.qxt\r\n";
    auto plant = [&] {
        for (const std::string& p : {sides.bak, sides.in0, sides.vbak, sides.vin0, jrn})
            fs::remove_all(p);
        testenv::WriteRows(list, {Row({1, 2, 3, 4, 5})});
        WriteFile(ini, iniText);
        WriteFile(sides.bak, ReadFile(list));
        WriteFile(sides.in0, iniText);
        testenv::WriteRows(sides.vbak, {Row({1, 2, 3, 4, 5}), Row({6, 7, 8, 9, 10})});
        WriteFile(sides.vin0, iniText + "[ALT]\r\n");
        for (const std::string& p : {sides.bak, sides.in0, sides.vbak, sides.vin0})
            MadeFiles::Note(p, true);   // made by the run the kill cut off
    };
    auto state = [&] {
        std::map<std::string, std::string> out;
        for (const std::string& p : {list, ini, sides.bak, sides.in0, sides.vbak, sides.vin0})
            out[p] = fs::exists(p) ? ReadFile(p) : "(none)";
        return out;
    };
    plant();
    EXPECT_EQ(tiplist::journals::FinishInterrupted(list, ini).art, Art::Nothing);
    const auto settled = state();
    EXPECT_EQ(settled.at(sides.vbak), "(none)") << "the kill's leftovers are settled";
    for (const char* what : {"a folder", "a pipe"}) {
        SCOPED_TRACE(what);
        plant();
        if (std::string(what) == "a folder")
            fs::create_directories(jrn);
        else
            ASSERT_EQ(::mkfifo(jrn.c_str(), 0644), 0);
        EXPECT_EQ(tiplist::journals::FinishInterrupted(list, ini).art, Art::Nothing);
        EXPECT_EQ(state(), settled);
        EXPECT_TRUE(fs::exists(fs::symlink_status(jrn))) << "it stays for the user";
    }
}

} // namespace
} // namespace test_DamagedJournals_cases
