// The work behind the number-sum and bandwidth dialogs, run through both
// configurations: the constant tables, IST and SOLL, the range steps and
// keys, the typed range, the list's normalisation, the selection menu and
// the checks before the macro is written.
#include "TestEnv.h"

#include "core/Records.h"
#include "filters/dialogs/modBereichsDialog.h"
#include "platform/TextFile.h"

#include <filesystem>
#include <numeric>

using namespace testenv;
namespace bd = modBereichsDialog;

namespace {

// The table starts at the smallest value of the range, so the index is w - minimum: sum 127 in F07
// is entry 112. The index is not checked, so w has to lie within the range.
int32_t kombi(const bd::Def& d, int w)
{
    return (*d.kombi)[static_cast<size_t>(w - d.minimum)];
}

// The numbers are stored as given, neither sorted nor checked, so that a test can also build
// records with a repeated number or one out of range.
ZiehungSatz draw(const char* datum, std::array<uint8_t, 5> z)
{
    ZiehungSatz s;
    s.SetDatum(datum);
    std::copy(z.begin(), z.end(), s.Zahlen);
    return s;
}

TEST(BereichsTabellen, FollowTheirRuleAndCoverEveryCombination)
{
    // 2118760 is the number of ways to choose 5 out of 50. Each combination has exactly one sum
    // and one bandwidth, so both tables must add up to it.
    for (const bd::Def* d : {&bd::F07(), &bd::F13()}) {
        ASSERT_EQ(static_cast<int>(d->kombi->size()), d->Anzahl()) << d->form;
        EXPECT_EQ(std::accumulate(d->kombi->begin(), d->kombi->end(), int64_t{0}), 2118760) << d->form;
    }
    const bd::Def& f07 = bd::F07();
    // The counts can be checked by hand at the low end: 15 is only 1+2+3+4+5, while 17 is either
    // 1+2+3+4+7 or 1+2+3+5+6.
    const int anfang[] = {1, 1, 2, 3, 5, 7, 10, 13, 18, 23, 30};
    for (int s = 15; s <= 25; ++s)
        EXPECT_EQ(kombi(f07, s), anfang[s - 15]) << s;
    // Replacing each number n by 51 - n turns a sum s into 255 - s, so the table is symmetric and
    // 127 and 128 share the largest count.
    for (int s = 15; s <= 240; ++s)
        EXPECT_EQ(kombi(f07, s), kombi(f07, 255 - s)) << s;
    EXPECT_EQ(kombi(f07, 127), 26476);
    EXPECT_EQ(*std::max_element(f07.kombi->begin(), f07.kombi->end()), 26476);

    // A bandwidth w is highest minus lowest plus 1. It has 51 - w positions, and three more
    // numbers are chosen from the w - 2 in between: for 39 that is 12 * 7770 = 93240.
    const std::pair<int, int> breiten[] = {{5, 46},      {6, 180},     {7, 440},     {10, 2296},
                                           {20, 25296},  {30, 68796},  {38, 92820},  {39, 93240},
                                           {40, 92796},  {49, 32430},  {50, 17296}};
    for (auto [w, n] : breiten)
        EXPECT_EQ(kombi(bd::F13(), w), n) << w;
}

TEST(BereichsTabellen, SollIsRoundedDownPerValue)
{
    const bd::Werte f07 = bd::Soll(bd::F07(), 1000);
    // 26476 * 1000 / 2118760 is about 12.5, kept as 12. Dropping the fraction value by value is
    // also why the F13 figures add up to 978 and not to 1000.
    EXPECT_EQ(f07[127 - 15], 12);
    EXPECT_EQ(f07[100 - 15], 8);
    EXPECT_EQ(f07[0], 0);
    const bd::Werte f13 = bd::Soll(bd::F13(), 1000);
    EXPECT_EQ(std::accumulate(f13.begin(), f13.end(), 0), 978);
    const std::pair<int, int> werte[] = {{5, 0}, {6, 0}, {10, 1}, {39, 44}, {50, 8}};
    for (auto [w, s] : werte)
        EXPECT_EQ(f13[static_cast<size_t>(w - 5)], s) << w;
    EXPECT_EQ(bd::Soll(bd::F07(), 0), bd::Werte(226, 0));
}

class BereichsIst : public ProgramFolderTest {};

TEST_F(BereichsIst, CountsEveryValidRecordAndTakesTheLastDate)
{
    const std::string datei = tmp("draws.dat");
    const std::vector<ZiehungSatz> draws = {
        draw("01.01.2021", {1, 2, 3, 4, 5}),       // sum 15, bandwidth 5
        draw("02.01.2021", {50, 49, 48, 47, 46}),  // sum 240, bandwidth 5
        draw("03.01.2021", {1, 2, 3, 4, 50}),      // bandwidth 50
        draw("04.01.2021", {45, 3, 24, 10, 17}),   // sum 99, bandwidth 43
        draw("05.01.2021", {1, 1, 2, 3, 4}),       // a number twice
        draw("06.01.2021", {0, 2, 3, 4, 5}),       // a number out of range
        draw("07.01.2021", {2, 3, 4, 5, 51}),
    };
    std::string bytes;
    for (const auto& z : draws)
        bytes.append(reinterpret_cast<const char*>(&z), sizeof z);
    WriteFile(datei, bytes);

    const bd::Ist f07 = bd::CountIst(bd::F07(), datei);
    // The last three records are invalid. They still count as draws, and the date is taken from
    // the last of them, but they enter no slot, so the IST values add up to 4.
    EXPECT_EQ(f07.ziehungen, 7);
    EXPECT_EQ(f07.stand, "07.01.2021");
    EXPECT_EQ(f07.ist[0], 1);
    EXPECT_EQ(f07.ist[240 - 15], 1);
    EXPECT_EQ(f07.ist[99 - 15], 1);
    EXPECT_EQ(f07.ist[60 - 15], 1);
    EXPECT_EQ(std::accumulate(f07.ist.begin(), f07.ist.end(), 0), 4);

    const bd::Ist f13 = bd::CountIst(bd::F13(), datei);
    EXPECT_EQ(f13.ist[0], 2);
    EXPECT_EQ(f13.ist[50 - 5], 1);
    EXPECT_EQ(f13.ist[43 - 5], 1);
    EXPECT_EQ(std::accumulate(f13.ist.begin(), f13.ist.end(), 0), 4);

    // a cut last record is not a draw
    WriteFile(datei, bytes.substr(0, 181 * 2 + 100));
    // A record is 181 bytes long, so the 462 bytes hold two whole ones and 100 bytes over. Number
    // and date must both come from the whole records.
    EXPECT_EQ(bd::CountIst(bd::F13(), datei).ziehungen, 2);
    EXPECT_EQ(bd::CountIst(bd::F13(), datei).stand, "02.01.2021");

    // Only empty.dat gets created; missing.dat stays absent, and the check after the loop makes
    // sure that counting does not create it.
    for (const std::string& leer : {tmp("missing.dat"), tmp("empty.dat")}) {
        if (leer == tmp("empty.dat"))
            WriteFile(leer, "");
        const bd::Ist i = bd::CountIst(bd::F07(), leer);
        EXPECT_EQ(i.ziehungen, 0);
        EXPECT_EQ(i.stand, "");
        EXPECT_EQ(i.ist, bd::Werte(226, 0));
    }
    EXPECT_FALSE(std::filesystem::exists(tmp("missing.dat")));
}

TEST(BereichsAnzeige, ZoomStepsAndKeys)
{
    // F07 moves both ends by 15 and F13 by 5, and an end whose next step would leave its limits
    // stays put. In F13 the lower end stops at 20 while the upper goes on to 25, so the ends are
    // limited separately.
    enum Op { In, Out };
    struct Case {
        const bd::Def* d;
        bd::Bereich start;
        Op op;
        int schritte;
        bd::Bereich erwartet;
    } cases[] = {
        {&bd::F07(), {15, 240}, In, 1, {30, 225}},
        {&bd::F07(), {15, 240}, In, 7, {120, 135}},
        {&bd::F07(), {15, 240}, In, 8, {120, 135}},
        {&bd::F07(), {127, 128}, Out, 1, {112, 143}},
        {&bd::F07(), {127, 128}, Out, 7, {22, 233}},
        {&bd::F07(), {127, 128}, Out, 9, {22, 233}},
        {&bd::F13(), {5, 50}, In, 3, {20, 35}},
        {&bd::F13(), {5, 50}, In, 5, {20, 25}},
        {&bd::F13(), {5, 50}, In, 9, {20, 25}},
        {&bd::F13(), {24, 24}, Out, 1, {19, 29}},
        {&bd::F13(), {24, 24}, Out, 4, {9, 44}},
        {&bd::F13(), {24, 24}, Out, 8, {9, 49}},
    };
    for (const auto& c : cases) {
        bd::Bereich b = c.start;
        for (int i = 0; i < c.schritte; ++i)
            b = c.op == In ? bd::ZoomIn(*c.d, b) : bd::ZoomOut(*c.d, b);
        EXPECT_EQ(b, c.erwartet) << c.d->form << " " << c.start.lo << ".." << c.start.hi << " x" << c.schritte;
    }
    EXPECT_EQ(bd::Home(bd::F07()), (bd::Bereich{15, 240}));
    EXPECT_EQ(bd::End(bd::F07()), (bd::Bereich{127, 128}));
    EXPECT_EQ(bd::Home(bd::F13()), (bd::Bereich{5, 50}));
    EXPECT_EQ(bd::End(bd::F13()), (bd::Bereich{24, 24}));
}

TEST(BereichsAnzeige, TypedRange)
{
    const bd::Def& d = bd::F07();
    // Each half is judged by itself: in 130-140 the 130 is above the largest minimum of 127, so
    // the old 30 stays and 140 is taken. An answer without a dash yields no range at all, unlike
    // one whose halves are both ignored.
    struct Case {
        const char* antwort;
        bd::Bereich start;
        std::optional<bd::Bereich> erwartet;
    } cases[] = {
        {"67-177", {15, 240}, bd::Bereich{67, 177}},
        {" 67 - 177 ", {15, 240}, bd::Bereich{67, 177}},
        {"130-140", {30, 225}, bd::Bereich{30, 140}},
        {"300-100", {30, 225}, bd::Bereich{30, 225}},   // both ignored, still a redraw
        {"14-241", {30, 225}, bd::Bereich{30, 225}},
        {"67", {15, 240}, std::nullopt},
        {"", {15, 240}, std::nullopt},
        {"x-y", {30, 225}, bd::Bereich{30, 225}},
        {"126.5-128.5", {30, 225}, bd::Bereich{126, 128}},   // halves to the even neighbour
        {"127.6-127.6", {30, 225}, bd::Bereich{127, 128}},   // kept within the sliders
    };
    for (const auto& c : cases)
        EXPECT_EQ(bd::BereichAusEingabe(d, c.antwort, c.start), c.erwartet) << c.antwort;

    // The proposal joins the first and the last number of the list. If the list does not give a
    // usable pair, as with an ending of 12, it falls back to the full range.
    const std::pair<const char*, const char*> vorschlaege[] = {
        {"", "15-240"}, {"112 113", "15-240"}, {"112 113 12", "15-240"},
        {"112 113 127", "112-127"}, {" 112 113 114 127 ", "112-127"}};
    for (auto [liste, vorschlag] : vorschlaege)
        EXPECT_EQ(bd::BereichsVorschlag(d, liste), vorschlag) << liste;
    EXPECT_EQ(bd::BereichsFrage(d), "Gültige Werte für das Minimum liegen im Bereich 15-127\r\n"
                                    "Gültige Werte für das Maximum liegen im Bereich 128-240\r\n"
                                    "Gültige Eingabe ist z.B. 67-177\r\n"
                                    "Ungültige Eingaben werden ignoriert.\r\n\r\n"
                                    "Welcher Bereich soll angezeigt werden?");
}

TEST(BereichsListe, Normalisation)
{
    // Rounding comes before the range check, with halves going to the even neighbour: 14.5 becomes
    // 14 and drops out, while 15.5 becomes 16 and stays. Order and duplicates are kept, and each
    // remaining entry is followed by a blank.
    struct Case {
        const bd::Def* d;
        const char* text;
        const char* erwartet;
    } cases[] = {
        {&bd::F07(), "15 3 250 16", "15 16 "},
        {&bd::F07(), "112 112 113", "112 112 113 "},
        {&bd::F07(), "  112   abc 113\r\n127\t", "112 113 127 "},
        {&bd::F07(), "14.5 15.5 239.5 240.5", "16 240 240 "},
        {&bd::F07(), "7", ""},
        {&bd::F07(), "99999999999 -1e12", ""},
        {&bd::F13(), "4 51 12 ", "12 "},
        {&bd::F13(), "5 6 7 ", "5 6 7 "},
        {&bd::F13(), "12 12 ", "12 12 "},
        {&bd::F13(), "4.5 5.5 ", "6 "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(bd::Normalisiere(*c.d, c.text), c.erwartet) << c.d->form << " '" << c.text << "'";

    // when the box normalises what it holds
    struct Wann {
        const bd::Def* d;
        const char* text;
        bool gesetzt, getippt;
    } wann[] = {
        {&bd::F07(), "7", false, false},       {&bd::F07(), "12", false, false},
        {&bd::F07(), "112 113", true, false},  {&bd::F07(), "112 ", true, true},
        {&bd::F13(), "12 13", false, false},   {&bd::F13(), "12 13 ", true, true},
        {&bd::F13(), "", false, false},
    };
    // While typing, the trailing blank decides, since it shows that a number is finished. When a
    // text is set, the answer depends on the dialog too: 112 113 is normalised in F07 without such
    // a blank, 12 13 in F13 is not.
    for (const auto& w : wann) {
        EXPECT_EQ(bd::NormalisiertBeimSetzen(*w.d, w.text), w.gesetzt) << w.d->form << " '" << w.text << "'";
        EXPECT_EQ(bd::NormalisiertBeimTippen(w.text), w.getippt) << w.d->form << " '" << w.text << "'";
    }
    const std::pair<const char*, int> eintraege[] = {{"", 0}, {"   ", 0}, {"15", 1}, {"15 16 ", 2}, {" 1 2 3 ", 3}};
    for (auto [text, n] : eintraege)
        EXPECT_EQ(bd::Eintraege(text), n) << text;
}

TEST(BereichsListe, SelectionMenu)
{
    // a small picture: F13 over 20..25 with IST and SOLL per bandwidth
    const bd::Def& d = bd::F13();
    // The 46 entries stand for the bandwidths 5 to 50, so bandwidth 20 sits at index 15, where the
    // loop below starts filling.
    bd::Werte ist(46, 0), soll(46, 0);
    const int istW[] = {0, 3, 9, 11, 2, 0};   // 20..25
    const int sollW[] = {1, 4, 5, 10, 2, 0};
    for (int i = 0; i < 6; ++i) {
        ist[static_cast<size_t>(15 + i)] = istW[i];
        soll[static_cast<size_t>(15 + i)] = sollW[i];
    }
    const bd::Bereich b{20, 25};
    // From entry 5 on, n means drawn more than n - 5 times. With sollIst set, only values whose
    // IST is above SOLL remain: 24 drops out at 2 against 2. Entry 4 ignores the switch, as 20
    // stays although its IST of 0 is below its SOLL of 1.
    struct Case {
        int n;
        bool sollIst;
        std::vector<int> erwartet;
    } cases[] = {
        {1, false, {20, 21, 22, 23, 24, 25}},
        {2, false, {20, 22, 24}},
        {3, false, {21, 23, 25}},
        {1, true, {22, 23}},
        {2, true, {22}},
        {3, true, {23}},
        {4, false, {20, 25}},
        {4, true, {20, 25}},
        {5, false, {21, 22, 23, 24}},    // more than 0 times
        {13, false, {22, 23}},           // more than 8 times
        {15, false, {23}},               // more than 10 times
    };
    for (const auto& c : cases)
        EXPECT_EQ(bd::Auswahl(d, c.n, b, ist, soll, c.sollIst), c.erwartet) << c.n << " " << c.sollIst;
    // All bandwidths from 5 to 19 have an IST of 0 here, so none was drawn more than 10 times and
    // the selection is empty.
    EXPECT_TRUE(bd::Auswahl(d, 15, {5, 19}, ist, soll, false).empty());
    // the full standard range takes every value
    EXPECT_EQ(bd::Auswahl(bd::F07(), 1, bd::Voll(bd::F07()), bd::Werte(226, 0), bd::Werte(226, 0), false).size(),
              226u);

    EXPECT_EQ(bd::MenuCaption(1), "alle Zahlen");
    EXPECT_EQ(bd::MenuCaption(4), "bisher nicht gezogen");
    EXPECT_EQ(bd::MenuCaption(13), "mehr als 8 mal gezogen");
    EXPECT_EQ(bd::MenuCaption(15), "mehr als 10 mal gezogen");
    EXPECT_EQ(bd::MenuKey(2), "btnEven");
    EXPECT_EQ(bd::AlsListe({12, 13, 27}), "12 13 27");
}

class BereichsMakro : public ProgramFolderTest {};

TEST_F(BereichsMakro, OnlyANormalisedListThatFitsIsWritten)
{
    const bd::Def& d = bd::F07();
    // A list is normalised first and loses its trailing blank. If nothing is left, as with 7,
    // which is below the smallest sum, the result is an error text and no list.
    struct Case {
        std::string liste;
        std::string text;     // what is saved, "" when refused
        bool fehler;
    } cases[] = {
        {"112 112 113 ", "112 112 113", false},
        {"7", "", true},
        {"  ", "", true},
        {"15 3 250 16", "15 16", false},
    };
    for (const auto& c : cases) {
        const auto s = bd::FuerMakro(d, c.liste);
        EXPECT_EQ(s.text, c.text) << c.liste;
        EXPECT_EQ(!s.fehler.empty(), c.fehler) << c.liste;
    }
    // 1,023 characters still read back whole; one entry more is refused
    std::string lang;
    // 256 entries of four characters make 1024, and without the last blank 1023. One entry more
    // gives 257 * 4 - 1 = 1027, the length named in the message.
    for (int i = 0; i < 256; ++i)
        lang += "240 ";
    EXPECT_EQ(bd::FuerMakro(d, lang).text.size(), 1023u);
    const auto zuLang = bd::FuerMakro(d, lang + "240");
    EXPECT_TRUE(zuLang.text.empty());
    EXPECT_NE(zuLang.fehler.find("1027 Zeichen"), std::string::npos) << zuLang.fehler;

    const std::string mak = tmp("Test.mak");
    WriteFile(mak, "[FLAG]\r\nF001=-1\r\n");
    ASSERT_TRUE(bd::SchreibeMakro(d, mak, "112 112 113"));
    ASSERT_TRUE(bd::SchreibeMakro(bd::F13(), mak, "12 13 27"));
    // Each save writes two keys: the numbers with commas under [FLAG] and the same list with
    // blanks under [Einstellungen]. The entry of another filter, F001, must survive, and both
    // dialogs share the sections.
    EXPECT_EQ(ReadFile(mak), "[FLAG]\r\nF001=-1\r\nF007=112,112,113\r\nF013=12,13,27\r\n"
                             "[Einstellungen]\r\nZahlensummen=112 112 113\r\nBandbreiten=12 13 27\r\n");
    ASSERT_TRUE(bd::SchreibeMakro(d, mak, lang.substr(0, 1023)));
    EXPECT_EQ(bd::LeseMakro(d, mak), lang.substr(0, 1023));
    EXPECT_EQ(bd::LeseMakro(bd::F13(), mak), "12 13 27");

    // A list separated by commas and framed by blanks is read back in the usual form with single
    // blanks. A missing key or a missing file gives an empty list.
    WriteFile(mak, "[Einstellungen]\r\nZahlensummen= 112,113 \r\n");
    EXPECT_EQ(bd::LeseMakro(d, mak), "112 113");
    EXPECT_EQ(bd::LeseMakro(bd::F13(), mak), "");
    EXPECT_EQ(bd::LeseMakro(d, tmp("missing.mak")), "");
}

} // namespace
