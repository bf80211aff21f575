// Tip lists as text and back: export lines and files, the import preview's
// loading, the new list and the own system, each file byte for byte.
#include "BytesRead.h"
#include "TestEnv.h"
#include "TipRows.h"

#include "tools/modImpExp.h"

#include <gtest/gtest.h>

#include "platform/TextFile.h"
#include "platform/WorkFile.h"

#include <cstdio>
#include <filesystem>
#include <functional>
#include <fstream>
#include <malloc.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace test_modImpExp_cases {
namespace {

namespace ie = modImpExp;
using testenv::ReadFile;
using testenv::Row;
using testenv::WriteFile;

std::string Bytes(const std::vector<TippSatz>& rows)
{
    return std::string(reinterpret_cast<const char*>(rows.data()), rows.size() * sizeof(TippSatz));
}

ie::ExportSpalten Alle()
{
    ie::ExportSpalten s;
    s.idNr = s.tippNr = true;
    s.z = {true, true, true, true, true};
    s.s = {true, true};
    return s;
}

TEST(ImpExpExport, LinesFollowTheChosenColumns)
{
    const TippSatz a = Row({1, 2, 3, 4, 5}, 12, 1);
    const TippSatz last = Row({46, 47, 48, 49, 50}, 8, 9);
    ie::ExportSpalten nurEuro, nurZahlen, keine, idUndZwei;
    nurEuro.s = {true, true};
    nurZahlen.z = {true, true, true, true, true};
    idUndZwei.idNr = true;
    idUndZwei.z = {false, true, false, false, false};
    struct Fall {
        TippSatz t;
        int64_t row;
        int stellen;
        ie::ExportSpalten sp;
        std::string sep, line;
    } faelle[] = {
        {a, 7, 2, Alle(), ".", "0.000.001: 07: 01 02 03 04 05  12 01"},
        {last, 99, 3, Alle(), ".", "2.118.760: 099: 46 47 48 49 50  08 09"},
        {a, 7, 2, nurEuro, ".", " 12 01"},
        {Row({3, 9, 1, 4, 5}, 0, 0), 1, 1, nurEuro, ".", " 00 00"},
        {a, 7, 2, nurZahlen, ".", "01 02 03 04 05"},
        {Row({3, 9, 1, 4, 5}), 1, 1, nurZahlen, ".", "03 09 01 04 05"},
        {a, 7, 2, keine, ".", ""},
        {a, 3, 1, idUndZwei, "", "000000001: 02"},
        {last, 3, 1, idUndZwei, ",", "2,118,760: 47"},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(ie::ExportZeile(f.t, f.row, f.stellen, f.sp, f.sep), f.line) << f.line;
    EXPECT_EQ(ie::IdNrFeld(1234, "'"), "0'001'234");
    EXPECT_EQ(ie::Stellen(9), 1);
    EXPECT_EQ(ie::Stellen(10), 2);
    EXPECT_EQ(ie::Stellen(2118760), 7);
}

class ImpExpFiles : public ::testing::Test {
protected:
    testenv::TempDir dir;
    std::string liste = dir.file("Reihen.qxt");
    std::string text = dir.file("Reihen.txt");
};

TEST_F(ImpExpFiles, ExportWritesTickedRowsAndReadsTheColumnsAsTheRunGoesOn)
{
    std::vector<TippSatz> rows;
    for (int i = 0; i < 12; ++i)
        rows.push_back(Row({1 + i, 13 + i, 25 + i, 37 + i, 50}, 1 + i % 12, 0));
    WriteFile(liste, Bytes(rows));
    std::vector<uint8_t> ticks(12, 1);
    ticks[1] = 0;
    ie::ExportSpalten sp;
    sp.tippNr = true;
    sp.z = {true, true, true, true, true};
    std::vector<int64_t> steps;
    // from the progress step at row 4 on (interval 12/10+1 = 2) Euro 1 is chosen too
    auto ok = ie::Exportiere(
        liste, text, ticks, sp, ".",
        [&](int64_t r, int64_t n) {
            EXPECT_EQ(n, 12);
            steps.push_back(r);
            return true;
        },
        [&](ie::ExportSpalten& s) {
            if (steps.back() == 4)
                s.s[0] = true;
        });
    ASSERT_EQ(ok, ie::Ausgang::Ok);
    EXPECT_EQ(steps, (std::vector<int64_t>{2, 4, 6, 8, 10, 12}));
    std::string erwartet = "01: 01 13 25 37 50\r\n03: 03 15 27 39 50\r\n";
    for (int r = 4; r <= 12; ++r) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%02d: %02d %02d %02d %02d 50  %02d\r\n", r, r, 12 + r, 24 + r, 36 + r, r);
        erwartet += buf;
    }
    EXPECT_EQ(ReadFile(text), erwartet);
}

TEST_F(ImpExpFiles, AStoppedOrFailedExportLeavesTheOldFile)
{
    WriteFile(liste, Bytes(std::vector<TippSatz>(30, Row({1, 2, 3, 4, 5}))));
    WriteFile(text, "alt\r\n");
    ie::ExportSpalten sp = Alle();
    EXPECT_EQ(ie::Exportiere(liste, text, std::vector<uint8_t>(30, 1), sp, ".",
                             [](int64_t r, int64_t) { return r < 20; }),
              ie::Ausgang::Gestoppt);
    EXPECT_EQ(ReadFile(text), "alt\r\n");
    std::string why;
    // the list grew since its ticks were made
    EXPECT_EQ(ie::Exportiere(liste, text, std::vector<uint8_t>(29, 1), sp, ".", {}, {}, &why), ie::Ausgang::Fehler);
    EXPECT_FALSE(why.empty());
    EXPECT_EQ(ReadFile(text), "alt\r\n");
    EXPECT_EQ(ie::Exportiere(dir.file("fehlt.qxt"), text, {}, sp, ".", {}), ie::Ausgang::Fehler);
    EXPECT_FALSE(std::filesystem::exists(text + ".~wrk"));
    EXPECT_EQ(ie::ExportDateiName("/a/b/Liste.QXT", "/p/Textdateien"), "/p/Textdateien/Liste.txt");
}

// Every column set over rows of odd values (IdNr beyond nine characters or
// negative, numbers beyond two digits) and separators of any length: the
// file is what the line rules, written out plainly, give. 512 files, each
// flushed, a separator: the separators are shared out over cases that ctest
// runs side by side.
const char* const kTausenderZeichen[] = {".", "", " ", "'", "\xE2\x80\x99"};
class ImpExpColumnSets : public ImpExpFiles, public ::testing::WithParamInterface<size_t> {};

TEST_P(ImpExpColumnSets, EveryColumnSetWritesTheFileByteForByte)
{
    const int32_t ids[] = {0, -5, 7, 999, 1000, 123456, 2118760, 9999999, 10000000, 123456789, 2147483647};
    std::vector<TippSatz> rows;
    for (int i = 0; i < 130; ++i) {
        TippSatz t;
        t.IdNr = ids[i % 11];
        for (int j = 0; j < 5; ++j)
            t.Zahlen[j] = static_cast<uint8_t>((i * 37 + j * 53) % 256);
        t.Eurozahlen[0] = static_cast<uint8_t>((i * 11) % 256);
        t.Eurozahlen[1] = static_cast<uint8_t>(i % 13);
        rows.push_back(t);
    }
    WriteFile(liste, Bytes(rows));
    std::vector<uint8_t> ticks(rows.size(), 1);
    for (size_t r = 0; r < ticks.size(); r += 7)
        ticks[r] = 0;
    auto idNrFeld = [](int32_t id, const std::string& sep) {
        char z[16];
        std::snprintf(z, sizeof z, "%07d", id < 0 ? 0 : id);
        const std::string ziffern = z;
        std::string f;
        for (size_t i = 0; i < ziffern.size(); ++i)
            f += ((i > 0 && (ziffern.size() - i) % 3 == 0) ? sep : "") + ziffern.substr(i, 1);
        return f.size() < 9 ? std::string(9 - f.size(), '0') + f : f.substr(f.size() - 9);
    };
    const std::string sep = kTausenderZeichen[GetParam()];
    for (int wahl = 0; wahl < 512; ++wahl) {
        ie::ExportSpalten sp;
        sp.idNr = wahl & 1;
        sp.tippNr = wahl & 2;
        for (int j = 0; j < 5; ++j)
            sp.z[static_cast<size_t>(j)] = wahl & (4 << j);
        for (int j = 0; j < 2; ++j)
            sp.s[static_cast<size_t>(j)] = wahl & (128 << j);
        std::string erwartet;
        for (size_t r = 0; r < rows.size(); ++r) {
            if (!ticks[r])
                continue;
            const TippSatz& t = rows[r];
            std::string zeile;
            char buf[32];
            if (sp.idNr)
                zeile += idNrFeld(t.IdNr, sep) + ": ";
            if (sp.tippNr) {
                std::snprintf(buf, sizeof buf, "%03zu: ", r + 1);
                zeile += buf;
            }
            for (int j = 0; j < 5; ++j)
                if (sp.z[static_cast<size_t>(j)]) {
                    std::snprintf(buf, sizeof buf, "%02d ", t.Zahlen[j] % 100);
                    zeile += buf;
                }
            for (int j = 0; j < 2; ++j)
                if (sp.s[static_cast<size_t>(j)]) {
                    std::snprintf(buf, sizeof buf, " %02d", t.Eurozahlen[j] % 100);
                    zeile += buf;
                }
            while (!zeile.empty() && zeile.back() == ' ')
                zeile.pop_back();
            if (!zeile.empty())
                erwartet += zeile + "\r\n";
        }
        ASSERT_EQ(ie::Exportiere(liste, text, ticks, sp, sep, {}), ie::Ausgang::Ok);
        ASSERT_EQ(ReadFile(text), erwartet) << "columns " << wahl << " separator '" << sep << "'";
    }
}

// ctest names each separator by its place in the list ("…ByteForByte/4")
INSTANTIATE_TEST_SUITE_P(Separators, ImpExpColumnSets, ::testing::Range<size_t>(0, std::size(kTausenderZeichen)));

TEST(ImpExpImport, NormalisationOfSeparatorsAndBlanks)
{
    struct Fall {
        std::string in, out;
    } faelle[] = {
        {"  01;02,03 ", "01 02 03"},
        {"1.234 5'6", "1234 56"},
        {"a  b", "a b"},
        {"a    b", "a b"},
        {"a     b", "a  b"},
        {"a        b", "a  b"},
        {"a         b", "a   b"},
        {"01;;02", "01 02"},
        {"x\r\n 1", "x\r\n 1"},
        // longer texts, where runs and marks fall on and across every eighth byte
        {"1234567  89abcdefg", "1234567 89abcdefg"},
        {"1234567 89abcdef 12345678", "1234567 89abcdef 12345678"},
        {"abcdefgh1234567 abcdefgh", "abcdefgh1234567 abcdefgh"},
        {"abcdefgh123     abcdefgh", "abcdefgh123  abcdefgh"},
        {"12;34;56;78;90;12;34", "12 34 56 78 90 12 34"},
        {"1234 6789 12\r\n1234 678  9 12.345.678", "1234 6789 12\r\n1234 678 9 12345678"},
        {"   1234567890 12  ", "1234567890 12"},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(ie::Normalisiere(f.in), f.out) << f.in;
}

TEST(ImpExpImport, LineFormsFromTheFirstLine)
{
    struct Fall {
        std::string text;
        ie::Vorschau::Laden laden;
        int start;
        bool euro;
        int64_t zeilen;
    } faelle[] = {
        {"2.118.760: 099: 46 47 48 49 50  08 09\r\n", ie::Vorschau::Laden::Ok, 2, true, 1},
        {"099: 46 47 48 49 50\r\n", ie::Vorschau::Laden::Ok, 1, false, 1},
        {"1 2 3 4 5 6 7\r\n\r\n8 9 10 11 12 1 2", ie::Vorschau::Laden::Ok, 0, true, 2},
        {"1 2 3 4 5 6\r\n8 9 10 11 12 99", ie::Vorschau::Laden::Ok, 0, false, 2},
        {"1;2;3;4;5\r\n6,7,8,9,10\r\n", ie::Vorschau::Laden::Ok, 0, false, 2},
        {"1 2 3 4\r\n", ie::Vorschau::Laden::Format, 0, false, 0},
        {"1 2 3 4 5\n6 7 8 9 10\n1 2 3 4 5\n", ie::Vorschau::Laden::Format, 0, false, 0},
        {"1 2 3 4 5 6 7 8 9 10", ie::Vorschau::Laden::Format, 0, false, 0},
        {"1 2 3 4 5 6 7\r\n1 2 3 4 5", ie::Vorschau::Laden::Fehler, 0, true, 0},
    };
    for (const Fall& f : faelle) {
        ie::Vorschau v;
        ASSERT_EQ(v.Lade(f.text), f.laden) << f.text;
        if (f.laden != ie::Vorschau::Laden::Ok)
            continue;
        EXPECT_EQ(v.Start(), f.start) << f.text;
        EXPECT_EQ(v.Euro(), f.euro) << f.text;
        EXPECT_EQ(v.Zeilen(), f.zeilen) << f.text;
    }
}

// The same text as a program saved it in wider units, with its mark.
std::string importAlsBreit(const std::string& ascii, int bytes, bool big)
{
    std::string out;
    auto einheit = [&](uint32_t c) {
        for (int k = 0; k < bytes; ++k)
            out += static_cast<char>((c >> (8 * (big ? bytes - 1 - k : k))) & 0xFF);
    };
    einheit(0xFEFF);
    for (unsigned char c : ascii)
        einheit(c);
    return out;
}

// Usual lines are read where they lie and only unusual ones cleaned first:
// every line must give the same row after a first line of its form as it
// gives as the first line itself, which is always cleaned.
TEST(ImpExpImport, ALineGivesTheSameRowAfterTheFirstLine)
{
    const char* const zeilen[] = {
        "0.000.001: 0000001: 01 02 03 04 05  06 07",
        "1: 2: 01;02;03;04;05;06;07",
        "1: 2: 01 02 03 04 05     06 07",
        "1: 2: 01 02 03 04 05 06 07 99 98",
        "1: 2: 01 02 03 04 05 06 07;  ",
        "1:    2: 01, 02 ,03  04 05 06 07",
        "1: 2: 01 02 03 04 05 06 7",
        "1: 2: 1.2 02 03 04 05 06 07",
        "1: 2: 01 ' 02 03 04 05 06 07",
        "1: 2: 01 02 03 04 05 06 07.",
        "1: 2: 01 02 03 04 05 06 0.7",
        "1: 2: 01 02 03 04 05 6x 07",
        "1: 2: 01\n02 03 04 05 06 07",
        "1: 2: 01 02 03 04 05 06 07\r",
        ". 2: 01 02 03 04 05 06 07",
        "x.y: 2: 01 02 03 04 05 06 07",
        "1: .: 3: 01 02 03 04 05 06 07",
        "  1: 2: 01 02 03 04 05 06 07",
        "01 02 03 04 05",
        "01 02 03 04 05      ",
        "01 02 03 04 99",
        "01 02 03 04",
        "7: 01 02 03 04 05 06",
        "7: 01 02 03 04 05 06 07 08 09",
    };
    for (const char* zeile : zeilen)
        for (const std::string ende : {"\r\n", "\r.\n", "\r'.\n", ""}) {
            const std::string z = zeile;
            SCOPED_TRACE(z + "|" + ende);
            ie::Vorschau allein, danach;
            const auto a = allein.Lade(z + ende);
            if (a == ie::Vorschau::Laden::Format)
                continue;
            ASSERT_EQ(a, ie::Vorschau::Laden::Ok);
            // a first line of the same form, read in full
            std::string erste;
            for (int f = 0; f < allein.Start(); ++f)
                erste += "9: ";
            erste += allein.Euro() ? "11 12 13 14 15 01 02" : "11 12 13 14 15";
            ASSERT_EQ(danach.Lade(erste + "\r\n" + z + ende), ie::Vorschau::Laden::Ok);
            ASSERT_EQ(danach.Start(), allein.Start());
            ASSERT_EQ(danach.Zeilen(), allein.Zeilen() + 1);
            for (int64_t r = 1; r <= allein.Zeilen(); ++r) {
                EXPECT_EQ(danach.ZeilenText(r + 1), allein.ZeilenText(r));
                for (int c = 1; c <= allein.Spalten(); ++c) {
                    EXPECT_EQ(danach.Text(r + 1, c), allein.Text(r, c)) << c;
                    EXPECT_EQ(danach.GueltigerWert(r + 1, c), allein.GueltigerWert(r, c)) << c;
                    EXPECT_EQ(danach.Gueltig(r + 1, c), allein.Gueltig(r, c)) << c;
                }
            }
        }
    // a line too short for the form fails after the first line as well
    ie::Vorschau v;
    std::string error;
    EXPECT_EQ(v.Lade("1: 01 02 03 04 05\r\n2: 01 02 03 04\r\n", &error), ie::Vorschau::Laden::Fehler);
    EXPECT_EQ(error, "Zeile 2 hat zu wenige Felder.");
}

TEST(ImpExpImport, TextsInWiderUnitsAreReadAsSuch)
{
    const std::string text = "01 02 03 04 05 06 07\r\n46 47 48 49 50 11 12\r\n";
    struct Fall { const char* name; int bytes; bool big; } faelle[] = {
        {"UTF-16LE", 2, false}, {"UTF-16BE", 2, true}, {"UTF-32LE", 4, false}, {"UTF-32BE", 4, true},
    };
    testenv::TempDir dir;
    for (const Fall& f : faelle) {
        const std::string roh = importAlsBreit(text, f.bytes, f.big);
        const std::string datei = dir.path() + "/" + f.name + ".txt";
        testenv::WriteFile(datei, roh);
        ie::Vorschau ausText, ausDatei;
        ASSERT_EQ(ausText.Lade(roh), ie::Vorschau::Laden::Ok) << f.name;
        ASSERT_EQ(ausDatei.LadeDatei(datei), ie::Vorschau::Laden::Ok) << f.name;
        for (const ie::Vorschau* v : {&ausText, &ausDatei}) {
            ASSERT_EQ(v->Zeilen(), 2) << f.name;
            EXPECT_TRUE(v->Euro()) << f.name;
            EXPECT_EQ(v->Text(1, 1), "01") << f.name << ": no stray mark before the first field";
            EXPECT_EQ(v->Text(2, 7), "12") << f.name;
            EXPECT_TRUE(v->Gueltig(1, 1)) << f.name;
        }
    }
    // bytes that are no text at all keep the form's message
    std::string binaer("\x7f" "ELF\x02\x01\x01\0\0\0\0\0\0\0\0\0\x03\0\x3e\0", 20);
    ie::Vorschau v;
    EXPECT_EQ(v.Lade(binaer), ie::Vorschau::Laden::Format);
}

TEST(ImpExpImport, PreviewCellsRedCellsAndColumnMaxima)
{
    ie::Vorschau v;
    // five blanks shift the second line's fields by one
    ASSERT_EQ(v.Lade("01 02 03 04 05 06 07\r\n01     02 03 04 05 13 99\r\n7x 60 03 04 05 12 0"), ie::Vorschau::Laden::Ok);
    ASSERT_EQ(v.Zeilen(), 3);
    EXPECT_EQ(v.ZeilenText(2), "01  02 03 04 05 13");
    EXPECT_EQ(v.Text(2, 2), "");
    EXPECT_FALSE(v.Gueltig(2, 2));
    EXPECT_EQ(v.Text(2, 3), "02");
    EXPECT_EQ(v.Text(3, 1), "7x");
    EXPECT_EQ(v.Wert(3, 1), 7);
    EXPECT_FALSE(v.Gueltig(3, 1));
    EXPECT_FALSE(v.Gueltig(3, 2));
    EXPECT_TRUE(v.Gueltig(3, 3));
    EXPECT_EQ(v.SpaltenMax(1), 7);
    EXPECT_EQ(v.SpaltenMax(2), 60);
    EXPECT_EQ(v.SpaltenMax(7), 13);
    EXPECT_EQ(ie::FeldWert("-3"), -3);
    EXPECT_EQ(ie::FeldWert("abc"), 0);
}

TEST_F(ImpExpFiles, ImportWritesValidRowsInTextOrder)
{
    ie::Vorschau v;
    ASSERT_EQ(v.Lade("50 46 47 48 49 12 13\r\n"
                     "01 02 03 04 99 01 02\r\n"   // out of range: dropped
                     "01 02 02 04 05 01 02\r\n"   // repeat: dropped
                     "\r\n"
                     "10 20 30 40 45 0 5\r\n"),
              ie::Vorschau::Laden::Ok);
    const std::vector<bool> alle(7, true);
    const ie::ImportErgebnis e = ie::ImportiereListe(v, alle, liste);
    ASSERT_EQ(e.ausgang, ie::Ausgang::Ok) << e.error;
    EXPECT_EQ(e.geschrieben, 2);
    EXPECT_EQ(e.wz, 10);
    EXPECT_EQ(e.bz, 0);
    EXPECT_EQ(e.sz, 10);
    TippSatz a = Row({50, 46, 47, 48, 49}, 12, 0, "0");
    TippSatz b = Row({10, 20, 30, 40, 45}, 0, 5, "0");
    EXPECT_EQ(testenv::ToHex(ReadFile(liste)), testenv::ToHex(Bytes({a, b})));

    // Euro 2 not chosen: never read
    std::vector<bool> ohneE2 = alle;
    ohneE2[6] = false;
    ASSERT_EQ(ie::ImportiereListe(v, ohneE2, liste).ausgang, ie::Ausgang::Ok);
    b.Eurozahlen[1] = 0;
    EXPECT_EQ(testenv::ToHex(ReadFile(liste)), testenv::ToHex(Bytes({a, b})));
}

// A stop before a later block leaves the earlier list and no work file; the
// run after it writes every row.
TEST_F(ImpExpFiles, ImportStoppedLeavesTheEarlierListAndRunsAgain)
{
    std::string text;
    for (int i = 0; i < 40000; ++i)
        text += "01 02 03 04 " + std::to_string(5 + i % 40) + "\r\n";
    ie::Vorschau v;
    ASSERT_EQ(v.Lade(text), ie::Vorschau::Laden::Ok);
    WriteFile(liste, "earlier");
    int calls = 0;
    int64_t lastDone = -1;
    const ie::ImportErgebnis stopped =
        ie::ImportiereListe(v, std::vector<bool>(5, true), liste, [&](int64_t done, int64_t total) {
            EXPECT_EQ(total, 40000);
            EXPECT_GT(done, lastDone);
            lastDone = done;
            return ++calls < 2;
        });
    EXPECT_EQ(stopped.ausgang, ie::Ausgang::Gestoppt);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(ReadFile(liste), "earlier");
    EXPECT_FALSE(std::filesystem::exists(platform::WorkFile::PathFor(liste)));

    const ie::ImportErgebnis e = ie::ImportiereListe(v, std::vector<bool>(5, true), liste, [](int64_t, int64_t) {
        return true;
    });
    ASSERT_EQ(e.ausgang, ie::Ausgang::Ok) << e.error;
    EXPECT_EQ(e.geschrieben, 40000);
    EXPECT_EQ(ReadFile(liste).size(), 40000u * 24);
}

// The edge case of one value above 50: the row is named, the other written;
// a number column stays choosable while at least half its values fit.
TEST_F(ImpExpFiles, OneBadValueDoesNotBlockTheOtherRows)
{
    ie::Vorschau v;
    ASSERT_EQ(v.Lade("01 02 03 04 55\r\n06 07 08 09 10\r\n"), ie::Vorschau::Laden::Ok);
    for (int c = 1; c <= 5; ++c)
        EXPECT_TRUE(v.Waehlbar(c)) << c;
    const ie::ImportErgebnis e = ie::ImportiereListe(v, std::vector<bool>(5, true), liste);
    ASSERT_EQ(e.ausgang, ie::Ausgang::Ok) << e.error;
    EXPECT_EQ(e.geschrieben, 1);
    EXPECT_EQ(e.abgewiesen, 1);
    EXPECT_EQ(e.abgewieseneZeilen, std::vector<std::string>{"Zeile 1, Spalte 05: 55"});
    EXPECT_EQ(ReadFile(liste), Bytes({Row({6, 7, 8, 9, 10}, 0, 0, "0")}));

    // more bad than good values: the column is not offered; Euro columns
    // keep their largest-value rule
    ASSERT_EQ(v.Lade("01 02 03 04 55 13 60\r\n06 07 08 09 70 1 2\r\n11 12 13 14 15 1 2\r\n"),
              ie::Vorschau::Laden::Ok);
    EXPECT_FALSE(v.Waehlbar(5));
    EXPECT_TRUE(v.Waehlbar(4));
    EXPECT_TRUE(v.Waehlbar(6));
    EXPECT_FALSE(v.Waehlbar(7));
}

// The text box's copy of a text: long lines cut at a character, short ones
// and the line ends as they are.
TEST(ImpExpImport, DisplayTextCutsOnlyLongLines)
{
    bool cut = true;
    EXPECT_EQ(ie::AnzeigeText("01 02\r\n03\n", cut, 5), "01 02\r\n03\n");
    EXPECT_FALSE(cut);
    EXPECT_EQ(ie::AnzeigeText("01 02 03 04\r\nab\r\n\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4", cut, 5),
              "01 02 ...\r\nab\r\n\xC3\xA4\xC3\xA4 ...");
    EXPECT_TRUE(cut);
}

// A line of 50 MB: refused by its many fields; one huge field of five is a
// red cell like any other bad value as long as its line is no longer than an
// import line can be, and past that its line is named.
TEST(ImpExpImport, HugeLinesLoadAsAnyOther)
{
    std::string line;
    line.reserve(50'000'000);
    while (line.size() < 50'000'000)
        line += "12 34 ";
    ie::Vorschau v;
    EXPECT_EQ(v.Lade(line), ie::Vorschau::Laden::Format);
    const std::string huge = "01 02 03 04 " + std::string(65'000, '7') + "\r\n06 07 08 09 10\r\n";
    ASSERT_EQ(v.Lade(huge), ie::Vorschau::Laden::Ok);
    EXPECT_FALSE(v.Gueltig(1, 5));
    EXPECT_TRUE(v.Waehlbar(5));
    const std::string zuLang = "06 07 08 09 10\r\n01 02 03 04 " + std::string(5'000'000, '7') + "\r\n";
    std::string error;
    EXPECT_EQ(v.Lade(zuLang, &error), ie::Vorschau::Laden::Fehler);
    EXPECT_EQ(error, "Zeile 2 ist länger, als eine Importzeile sein kann (mehr als 65536 Zeichen).");
}

// A large text is cleaned and read in stretches on several processors, from
// a file while it is still being read: its rows, cells and column maxima are
// those of its lines read one after the other, and a short line is named by
// its place in the whole text.
TEST_F(ImpExpFiles, ALargeTextReadsAsItsLinesOneAfterTheOther)
{
    // blank runs, separators and thousands marks, a CR and LF apart, a line
    // with bad values and one with blanks only
    const std::string stueck = "2.118.760: 099: 01 02 03 04 05  06 07\r\n"
                               "12: 9: 11;12;13,14 15 1 2   \r\n"
                               "   \r\n"
                               "1: 2: 21 22 23 24 60 13 '5\r \n3: 4: 31 32 33 34 35 1 2\r\n"
                               "5: 6: x1 42 43 44 45 11 12\r\n";
    ie::Vorschau einmal;
    ASSERT_EQ(einmal.Lade(stueck), ie::Vorschau::Laden::Ok);
    const int64_t jeStueck = einmal.Zeilen();
    ASSERT_GT(jeStueck, 3);
    std::string gross;
    while (gross.size() < (size_t{12} << 20))
        gross += stueck;
    const int64_t stuecke = static_cast<int64_t>(gross.size() / stueck.size());
    std::string error;
    ASSERT_EQ(einmal.Lade(stueck + "1 2\r\n", &error), ie::Vorschau::Laden::Fehler);
    const int64_t zeilenJeStueck = std::stoll(error.substr(6)) - 1;
    ASSERT_EQ(einmal.Lade(stueck), ie::Vorschau::Laden::Ok);
    const size_t hinten = gross.size() - 10 * stueck.size();

    struct Weg {
        const char* what;
        std::function<ie::Vorschau::Laden(ie::Vorschau&, const std::string&, std::string*)> lade;
    };
    const Weg wege[] = {
        {"in memory", [](ie::Vorschau& v, const std::string& t, std::string* e) { return v.Lade(t, e); }},
        {"from a file",
         [this](ie::Vorschau& v, const std::string& t, std::string* e) {
             WriteFile(text, t);
             return v.LadeDatei(text, e);
         }},
    };
    for (const Weg& weg : wege) {
        SCOPED_TRACE(weg.what);
        ie::Vorschau v;
        ASSERT_EQ(weg.lade(v, gross, nullptr), ie::Vorschau::Laden::Ok);
        ASSERT_EQ(v.Zeilen(), stuecke * jeStueck);
        EXPECT_EQ(v.Start(), einmal.Start());
        EXPECT_EQ(v.Euro(), einmal.Euro());
        for (int c = 1; c <= 7; ++c) {
            EXPECT_EQ(v.SpaltenMax(c), einmal.SpaltenMax(c)) << c;
            EXPECT_EQ(v.Waehlbar(c), einmal.Waehlbar(c)) << c;
        }
        for (int64_t r = 1; r <= v.Zeilen(); ++r) {
            const int64_t e = (r - 1) % jeStueck + 1;
            ASSERT_EQ(v.ZeilenText(r), einmal.ZeilenText(e)) << r;
            for (int c = 1; c <= 7; ++c)
                ASSERT_EQ(v.GueltigerWert(r, c), einmal.GueltigerWert(e, c)) << r << " " << c;
        }

        // lines of the text that a short one ends: counted over all stretches
        ASSERT_EQ(weg.lade(v, gross.substr(0, hinten) + "1 2\r\n" + gross.substr(hinten), &error),
                  ie::Vorschau::Laden::Fehler);
        EXPECT_EQ(error, "Zeile " + std::to_string(static_cast<int64_t>(hinten / stueck.size()) * zeilenJeStueck + 1) +
                             " hat zu wenige Felder.");
        EXPECT_EQ(v.Zeilen(), 0);
        // a short line in the first stretch is the one named, not a later one
        ASSERT_EQ(weg.lade(v, stueck + "1 2\r\n" + gross.substr(0, hinten) + "1 2\r\n" + gross.substr(hinten), &error),
                  ie::Vorschau::Laden::Fehler);
        EXPECT_EQ(error, "Zeile " + std::to_string(zeilenJeStueck + 1) + " hat zu wenige Felder.");
        // a first line of no form; blanks at the text's end belong to no field
        EXPECT_EQ(weg.lade(v, "1 2 3\r\n" + gross, nullptr), ie::Vorschau::Laden::Format);
        const std::string schluss = "1: 2: 01 02 03 04 05 06 07  ;   ";
        ie::Vorschau klein;
        ASSERT_EQ(klein.Lade(stueck + schluss), ie::Vorschau::Laden::Ok);
        ASSERT_EQ(weg.lade(v, gross + schluss, nullptr), ie::Vorschau::Laden::Ok);
        EXPECT_EQ(v.Zeilen(), stuecke * jeStueck + 1);
        EXPECT_EQ(v.ZeilenText(v.Zeilen()), klein.ZeilenText(klein.Zeilen()));
        EXPECT_EQ(v.GueltigerWert(v.Zeilen(), 7), 7);
    }
    EXPECT_EQ(einmal.LadeDatei(dir.file("fehlt.txt")), ie::Vorschau::Laden::Fehler);
}

// The rows of a large text, read in stretches, become the list as the same
// lines read one after the other would: each row once, in order, across the
// stretches and the writer's blocks, refused rows named by their place in
// the whole text.
TEST_F(ImpExpFiles, ALargeTextImportsAsItsLinesOneAfterTheOther)
{
    const std::string stueck = "2.118.760: 099: 50 46 47 48 49  06 07\r\n"
                               "1: 2: 21 22 23 24 60 13 05\r\n"
                               "3: 4: 31 32 33 34 35 1 2\r\n";
    ie::Vorschau einmal;
    ASSERT_EQ(einmal.Lade(stueck), ie::Vorschau::Laden::Ok);
    const std::vector<bool> alle(7, true);
    const ie::ImportErgebnis klein = ie::ImportiereListe(einmal, alle, liste);
    ASSERT_EQ(klein.ausgang, ie::Ausgang::Ok) << klein.error;
    ASSERT_EQ(klein.abgewieseneZeilen, std::vector<std::string>{"Zeile 2, Spalte 05: 60"});
    const std::string kleineListe = ReadFile(liste);

    std::string gross;
    while (gross.size() < (size_t{12} << 20))
        gross += stueck;
    const int64_t stuecke = static_cast<int64_t>(gross.size() / stueck.size());
    ie::Vorschau v;
    ASSERT_EQ(v.Lade(gross), ie::Vorschau::Laden::Ok);
    ASSERT_EQ(v.Zeilen(), 3 * stuecke);
    int64_t zuletzt = -1;
    const ie::ImportErgebnis e = ie::ImportiereListe(v, alle, liste, [&](int64_t done, int64_t total) {
        EXPECT_EQ(total, v.Zeilen());
        EXPECT_GT(done, zuletzt);
        zuletzt = done;
        return true;
    });
    ASSERT_EQ(e.ausgang, ie::Ausgang::Ok) << e.error;
    EXPECT_EQ(e.geschrieben, 2 * stuecke);
    EXPECT_EQ(e.abgewiesen, stuecke);
    std::vector<std::string> genannt;
    for (int64_t k = 0; k < static_cast<int64_t>(ie::kImportGenannteZeilen); ++k)
        genannt.push_back("Zeile " + std::to_string(2 + 3 * k) + ", Spalte 05: 60");
    EXPECT_EQ(e.abgewieseneZeilen, genannt);
    EXPECT_EQ(e.wz, klein.wz);
    EXPECT_EQ(e.bz, klein.bz);
    std::string erwartet;
    erwartet.reserve(kleineListe.size() * static_cast<size_t>(stuecke));
    for (int64_t k = 0; k < stuecke; ++k)
        erwartet += kleineListe;
    const std::string geschrieben = ReadFile(liste);
    ASSERT_EQ(geschrieben.size(), erwartet.size());
    EXPECT_TRUE(geschrieben == erwartet);
}

TEST_F(ImpExpFiles, ImportFromTheFirstChosenColumnOnlyWhenFiveAreChosen)
{
    ie::Vorschau v;
    ASSERT_EQ(v.Lade("99 01 02 03 04 05 06\r\n"), ie::Vorschau::Laden::Ok);
    std::vector<bool> ab2 = {false, true, true, true, true, true, true};
    ie::ImportErgebnis e = ie::ImportiereListe(v, ab2, liste);
    ASSERT_EQ(e.ausgang, ie::Ausgang::Ok) << e.error;
    // numbers from c2..€1, Euro 1 from €2, Euro 2 from no column
    EXPECT_EQ(testenv::ToHex(ReadFile(liste)), testenv::ToHex(Bytes({Row({1, 2, 3, 4, 5}, 6, 0, "0")})));
    EXPECT_EQ(e.bz, 5);

    std::vector<bool> luecke = {true, true, false, true, true, true, true};
    WriteFile(liste, "alt");
    e = ie::ImportiereListe(v, luecke, liste);
    EXPECT_EQ(e.ausgang, ie::Ausgang::Fehler);
    EXPECT_EQ(e.error, ie::PruefeWahl(v, luecke));
    EXPECT_FALSE(e.error.empty());
    EXPECT_EQ(ReadFile(liste), "alt");
    EXPECT_FALSE(ie::PruefeWahl(v, std::vector<bool>(7, false)).empty());
}

TEST_F(ImpExpFiles, ImportNamesCountOnInTheTipFolder)
{
    const std::string ordner = dir.file("QX");
    std::filesystem::create_directories(ordner);
    std::vector<std::string> namen;
    for (int i = 0; i < 3; ++i) {
        namen.push_back(ie::ImportListeName("/x/Reihen.TXT", ordner + "/"));
        WriteFile(namen.back(), "");
    }
    EXPECT_EQ(namen, (std::vector<std::string>{ordner + "/Reihen.qxt", ordner + "/Reihen(0001).qxt",
                                               ordner + "/Reihen(0002).qxt"}));
}

class ImpExpSystem : public ::testing::Test {
protected:
    testenv::TempDir dir;
    std::string eigene = dir.file("Systeme/Eigene");
    void SetUp() override
    {
        for (int b = 0; b <= 4; ++b)
            std::filesystem::create_directories(eigene + "/Bank" + std::to_string(b));
    }
};

TEST_F(ImpExpSystem, BankNumbersTakeTheLastPositions)
{
    ie::Vorschau v;
    ASSERT_EQ(v.Lade("5 11 17 23 29\r\n5 11 17 23 30\r\n"), ie::Vorschau::Laden::Ok);
    ie::SystemErgebnis e = ie::ImportiereSystem(v, eigene);
    ASSERT_TRUE(e.ok) << e.error;
    EXPECT_EQ(e.wz, 6);
    EXPECT_EQ(e.sz, 2);
    EXPECT_EQ(e.bz, 4);
    EXPECT_EQ(e.pfad, eigene + "/Bank4/06_1'1_2.txt");
    EXPECT_EQ(ReadFile(e.pfad), "03,04,05,06,01\r\n03,04,05,06,02\r\n");
    e = ie::ImportiereSystem(v, eigene);
    ASSERT_TRUE(e.ok) << e.error;
    EXPECT_EQ(e.pfad, eigene + "/Bank4/06_1'1_2(01).txt");

    // rows in falling order keep it; three in every row
    ASSERT_EQ(v.Lade("40 22 15 8 3\r\n41 22 15 9 3\r\n"), ie::Vorschau::Laden::Ok);
    e = ie::ImportiereSystem(v, eigene);
    ASSERT_TRUE(e.ok) << e.error;
    EXPECT_EQ(e.pfad, eigene + "/Bank3/07_1'1_2.txt");
    EXPECT_EQ(ReadFile(e.pfad), "03,07,06,01,05\r\n04,07,06,02,05\r\n");
}

TEST_F(ImpExpSystem, AtMostFourBankNumbers)
{
    ie::Vorschau v;
    ASSERT_EQ(v.Lade("5 11 17 23 29\r\n"), ie::Vorschau::Laden::Ok);
    const ie::SystemErgebnis e = ie::ImportiereSystem(v, eigene);
    ASSERT_TRUE(e.ok) << e.error;
    EXPECT_EQ(e.bz, 4);
    EXPECT_EQ(e.sz, 1);
    EXPECT_EQ(e.pfad, eigene + "/Bank4/05_1'1_1.txt");
    EXPECT_EQ(ReadFile(e.pfad), "01,02,03,04,05\r\n");
}

TEST_F(ImpExpSystem, ABadRowStopsBeforeAnythingIsWritten)
{
    for (const std::string text : {"1 2 3 4 5\r\n1 2 3 4 51\r\n", "1 2 3 4 5\r\n1 2 3 4 5\r\n1 2 3 3 5\r\n",
                                   "1 2 3 4 5\r\n0 2 3 4 5\r\n"}) {
        ie::Vorschau v;
        ASSERT_EQ(v.Lade(text), ie::Vorschau::Laden::Ok);
        const ie::SystemErgebnis e = ie::ImportiereSystem(v, eigene);
        EXPECT_FALSE(e.ok);
        EXPECT_EQ(e.fehlerZeile, v.Zeilen()) << text;
        EXPECT_NE(e.error.find("Importzeile " + std::to_string(v.Zeilen())), std::string::npos) << e.error;
    }
    for (int b = 0; b <= 4; ++b)
        EXPECT_TRUE(std::filesystem::is_empty(eigene + "/Bank" + std::to_string(b)));
    std::filesystem::remove(eigene + "/Bank4");
    ie::Vorschau v;
    ASSERT_EQ(v.Lade("1 2 3 4 5\r\n1 2 3 4 6\r\n"), ie::Vorschau::Laden::Ok);
    EXPECT_FALSE(ie::ImportiereSystem(v, eigene).ok);
}

} // namespace

namespace {

// Address space in use now (VmSize), in bytes.
size_t addressSpaceInUse()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmSize:", 0) == 0)
            return static_cast<size_t>(std::stoull(line.substr(7))) * 1024;
    return 0;
}

class ImpExpBigFile : public testenv::ProgramFolderTest {};

// A text of 100 MB loads into the preview and becomes a list with at most
// 400 MB more memory: a child process that may not take more fails.
TEST_F(ImpExpBigFile, AHundredMegabyteImportStaysWithin400Megabytes)
{
    const std::string text = tmp("gross.txt"), liste = tmp("gross.qxt");
    int64_t rows = 0;
    {
        std::ofstream out(text, std::ios::binary);
        std::string block;
        char line[32];
        for (int a = 1; a <= 46; ++a)
            for (int e = 1; e <= 12; ++e) {
                std::snprintf(line, sizeof line, "%02d %02d %02d %02d %02d %02d %02d\r\n", a, a + 1, a + 2, a + 3,
                              a + 4, e, e % 12 + 1);
                block += line;
            }
        const int64_t perBlock = 46 * 12;
        while (static_cast<int64_t>(out.tellp()) < int64_t{100} << 20) {
            out << block;
            rows += perBlock;
        }
    }
    const pid_t pid = ::fork();
    if (pid == 0) {
        // each malloc arena reserves 64 MB of address space that is never
        // used; how many a loaded machine makes is no property of the import
        ::mallopt(M_ARENA_MAX, 1);
        rlimit limit{};
        limit.rlim_cur = limit.rlim_max = addressSpaceInUse() + (size_t{400} << 20);
        ::setrlimit(RLIMIT_AS, &limit);
        ie::Vorschau v;
        if (v.LadeDatei(text) != ie::Vorschau::Laden::Ok || v.Zeilen() != rows)
            std::_Exit(2);
        const std::vector<bool> alle(7, true);
        const auto e = ie::ImportiereListe(v, alle, liste);
        std::_Exit(e.ausgang == ie::Ausgang::Ok && e.geschrieben == rows ? 0 : 3);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << "the import ran out of its 400 MB";
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(std::filesystem::file_size(liste), static_cast<uintmax_t>(rows) * sizeof(TippSatz));
}

// A line longer than any import line ends the loading as soon as it has
// passed its bound: the rest of a 200 MB file is never read, and a first
// line of more fields than any form is told as the form's fault.
TEST_F(ImpExpBigFile, ALongLineEndsTheLoadingAfterItsFirstPieces)
{
    struct Case {
        const char* what;
        std::string head;   // then zero bytes up to 200 MB: no line end
        ie::Vorschau::Laden want;
        const char* error;
    } cases[] = {
        {"the second line", "01 02 03 04 05\r\n11 12 13 14 15 ", ie::Vorschau::Laden::Fehler, "Zeile 2 ist länger, als "},
        {"the first line, of five numbers", "01 02 03 04 05 ", ie::Vorschau::Laden::Fehler, "Zeile 1 ist länger, als "},
        {"the first line, of twelve fields", "1 2 3 4 5 6 7 8 9 10 11 12 ", ie::Vorschau::Laden::Format, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string text = tmp("gross.txt");
        testenv::WriteFile(text, c.head);
        ASSERT_EQ(::truncate(text.c_str(), off_t{200} << 20), 0);
        ie::Vorschau v;
        std::string error;
        const uint64_t before = testenv::BytesRead();
        EXPECT_EQ(v.LadeDatei(text, &error), c.want);
        EXPECT_LT(testenv::BytesRead() - before, uint64_t{16} << 20) << "read on after the line passed its bound";
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
        EXPECT_EQ(v.Zeilen(), 0);
    }
}

} // namespace

} // namespace test_modImpExp_cases
