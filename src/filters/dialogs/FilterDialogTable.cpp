/*
 * Builds one settings record per dialog on first use and answers lookups by filter number. Two
 * helpers supply the starting values, verhaeltnis for constant combination counts and filterDat
 * for counts taken from FILTER.DAT; build then overrides what differs and files each record under
 * its number. Boxes, drawn points and count tables share one index, the slot, so they have to
 * change together. The value behind a slot is not kept here: SlotVonWert and BoxWerte read it from
 * modMAKRO, whose list order therefore decides the slot.
 */
#include "filters/dialogs/FilterDialogTable.h"

#include "filters/Entries.h"
#include "filters/modGetFilterFile.h"
#include "filters/modMAKRO.h"

#include <array>
#include <memory>

namespace filterdialogs {

namespace {

using namespace modGetFilterFile;

// Both ends are included and must lie within 0..9, the size of z. A hidden digit still gets its
// box, so with von = 0 the position in the vector stays equal to the digit; the default -1 matches
// no digit and hides nothing.
std::vector<Box> ziffern(int von, int bis, int versteckt = -1)
{
    static const char* const z[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
    std::vector<Box> b;
    for (int i = von; i <= bis; ++i)
        b.push_back({z[i], i != versteckt, nullptr});
    return b;
}

// Both ends are included, so folge(1, 5) gives 1, 2, 3, 4, 5 and leaves slot 0 undrawn.
std::vector<int> folge(int von, int bis)
{
    std::vector<int> v;
    for (int i = von; i <= bis; ++i)
        v.push_back(i);
    return v;
}

const std::vector<Box> kVerhaeltnis = {{"0:5", true, nullptr}, {"1:4", true, nullptr}, {"2:3", true, nullptr},
                                       {"3:2", true, nullptr}, {"4:1", true, nullptr}, {"5:0", true, nullptr}};
// Five numbers out of 50 split over two halves of 25: slot 0 is C(25,5) = 53130, slot 1 is 25 *
// C(25,4) = 316250. The six counts add up to 2118760, all combinations, as do the other kombi
// tables below.
const std::vector<int64_t> kHaelften = {53130, 316250, 690000, 690000, 316250, 53130};
const char* const kGespeichert = "Die gewählten Einstellungen wurden im aktuell geladenen Makro gespeichert.";

DialogDef verhaeltnis(int n, const char* form, int (*wert)(const uint8_t*))
{
    // The braces zero every field not set here, so the hint is Keiner, the cache and frame caption
    // are nullptr and the flags are false. A caller passing nullptr for wert must switch
    // wertQuelle and set wertIdNr, as F08 and F15 do.
    DialogDef d{};
    d.filter = n;
    d.form = form;
    d.chkName = "chkOption";
    d.boxen = kVerhaeltnis;
    d.punkte = folge(0, 5);
    d.wertQuelle = WertQuelle::Zahlen;
    d.wertZahlen = wert;
    d.sollSlots = d.istSlots = 6;
    d.sollQuelle = SollQuelle::Tabelle;
    d.kombi = kHaelften;
    d.zeitraum = Zeitraum::Suche;
    d.start = Start::Analyse;
    d.breiteTwips = 11880;
    return d;
}

// The frame's defaults for a dialog counted through FILTER.DAT.
DialogDef filterDat(int n, const char* form, std::vector<Box> boxen, int faecher)
{
    // punkte stays empty and start stays Analyse, the enum's zero value, so each caller has to set
    // the points it draws. kombi can stay empty because SOLL is counted from the file.
    DialogDef d{};
    d.filter = n;
    d.form = form;
    d.chkName = "chkOption";
    d.boxen = std::move(boxen);
    d.wertQuelle = WertQuelle::FilterDat;
    d.sollSlots = d.istSlots = faecher;
    d.sollQuelle = SollQuelle::FilterDat;
    d.zeitraum = Zeitraum::Suche;
    d.breiteTwips = 11880;
    d.speichernMeldung = true;
    d.makroNameInPanel1 = true;
    return d;
}

std::array<std::unique_ptr<DialogDef>, 16> build()
{
    // Entries 0, 7 and 13 are never filled and stay null; a filter number above 15 would need a
    // larger array and a wider check in Dialog.
    std::array<std::unique_ptr<DialogDef>, 16> t;
    // the chart names its filter as the window's title and the menu do
    auto put = [&](DialogDef d) {
        d.graphTitel = filters::entries::MenuCaption(d.filter);
        t[static_cast<size_t>(d.filter)] = std::make_unique<DialogDef>(std::move(d));
    };

    put(verhaeltnis(1, "F01", FilterValueF01));
    put(verhaeltnis(2, "F02", FilterValueF02));
    put(verhaeltnis(3, "F03", FilterValueF03));
    put(verhaeltnis(4, "F04", FilterValueF04));

    {
        DialogDef d = verhaeltnis(5, "F05", FilterValueF05);
        d.chkName = "chkAnzahlDekaden";
        // Box 0 is hidden and its count below is 0, but it keeps its place so that slot 1 means
        // value 1.
        d.boxen = ziffern(0, 5, 0);
        d.punkte = folge(1, 5);
        d.kombi = {0, 1260, 150000, 967500, 900000, 100000};
        put(std::move(d));
    }
    {
        // Six boxes but only five slots: boxes 1 and 5 are hidden, and punkte skips slot 1, so
        // four bars are drawn.
        DialogDef d = filterDat(6, "F06", ziffern(0, 5), 5);
        d.boxen[0].tip = "0  bedeiutet, alle 4 Zahlenabstände sind unterschiedlich";
        d.boxen[1].sichtbar = false;
        d.boxen[2].tip = "2 bedeutet, 2 der 4 Zahlenabstände sind gleich";
        d.boxen[3].tip = "3 bedeutet, 3 der 4 Zahlenabstände sind gleich";
        d.boxen[4].tip = " 4 bedeutet, aller 4 Zahlenabstände sind gleich";
        d.boxen[5].sichtbar = false;
        d.punkte = {0, 2, 3, 4};
        d.balkenPlus = 2;
        d.hinweis = Hinweis::SollIstZhg;
        d.frameCaption = "F06 - identische Abstände";
        d.start = Start::Cache;
        d.cache = "F06";
        // Boxes 1 and 5 can't be seen by the user, so a tick left on them is dropped before
        // saving.
        d.versteckteLeeren = true;
        d.fuellenVorLaden = true;
        put(std::move(d));
    }
    {
        DialogDef d = verhaeltnis(8, "F08", nullptr);
        // The hidden first box is a placeholder that moves the three visible ones to slots 1..3.
        d.boxen = {{"null", false, nullptr}, {"ungerade Id", true, nullptr}, {"gerade Id", true, nullptr},
                   {"Primzahl Id", true, nullptr}};
        d.punkte = folge(1, 3);
        d.wertQuelle = WertQuelle::IdNr;
        d.wertIdNr = FilterValueF08;
        d.sollSlots = d.istSlots = 4;
        // The odd and prime counts together make 1059380, exactly half of 2118760, so the odd slot
        // holds only the odd Ids that are not prime.
        d.kombi = {0, 902270, 1059380, 157110};
        d.hinweis = Hinweis::Wert;
        d.frameCaption = "F08 - Filterauswahl der Identifikations-Nr";
        d.zeitraum = Zeitraum::Bereich;
        d.breiteTwips = 12075;
        d.festeBreite = 12315;
        d.speichernMeldung = true;
        d.makroNameInPanel1 = true;
        d.eigeneSchliessenCaption = true;
        d.fuellenVorLaden = true;
        put(std::move(d));
    }
    {
        DialogDef d = filterDat(9, "F09", ziffern(0, 5, 0), 6);
        d.punkte = folge(1, 5);
        d.punktZusatz = " EZ";
        d.balkenPlus = 2;
        d.hinweis = Hinweis::Bemerkung;
        d.bemerkung = "1 EZ bedeutet alle Endziffern sind unterschiedlich";
        d.frameCaption = "F09 - Endziffernhäufung";
        d.start = Start::Startbild;
        // Combinations per number of equal final digits: slot 1 is C(10,5) * 5^5 = 787500 with all
        // five different, slot 5 is 10, one per digit. The sum is again 2118760.
        d.startbild = {0, 787500, 1230000, 99000, 2250, 10};
        d.fuellenVorLaden = true;
        put(std::move(d));
    }
    {
        std::vector<Box> b;
        // Here the caption is not the slot: "5" sits in slot 0 and "25" in slot 9.
        for (const char* c : {"5", "6", "8", "9", "10", "12", "15", "16", "20", "25"})
            b.push_back({c, true, nullptr});
        DialogDef d = filterDat(10, "F10", b, 10);
        d.punkte = folge(0, 9);
        d.balkenPlus = 1;
        d.hinweis = Hinweis::SollIstGross;
        d.markiereLetzte = true;
        d.start = Start::Cache;
        d.cache = "F10";
        d.breiteTwips = 12270;
        d.festeBreite = 12510;
        d.wahlText = "gewählte Gitterform(en): ";
        d.keineWahlText = "Achtung, keine Gitterform gewählt!";
        put(std::move(d));
    }
    {
        DialogDef d = verhaeltnis(11, "F11", FilterValueF11);
        d.chkName = "chkMehrlingeHorizontal";
        d.boxen.clear();
        for (const char* c : {"0", "2", "22", "3", "32", "4", "5"})
            d.boxen.push_back({c, true, nullptr});
        d.punkte = folge(0, 6);
        d.sollSlots = d.istSlots = 7;
        // In box order: 1370754 = C(46,5) combinations have no neighbouring numbers, and 46 are a
        // run of five, from 1-5 to 46-50.
        d.kombi = {1370754, 652740, 45540, 45540, 2070, 2070, 46};
        put(std::move(d));
    }
    {
        DialogDef d = filterDat(12, "F12", {}, 7);
        d.boxen = {{"1", true, "z.b. 1.1.1.1.1"}, {"2", true, "z.B. 2.1.1.1"}, {"22", true, "z.B. 2.2.1"},
                   {"3", true, "z.B. 3.1.1.1"},   {"32", true, "z.B. 3.2"},    {"4", true, "z.B. 4.1"},
                   {"5", true, "z.B. 5.0"}};
        d.punkte = folge(0, 6);
        d.extraSlots = {{0, 0}};   // built for a layout without columns
        // Larger than the seven SOLL slots, while punkte draws only slots 0..6.
        d.istSlots = 10;
        d.balkenPlus = 1;
        d.start = Start::Cache;
        d.cache = "F12";
        d.breiteTwips = 12060;
        d.wahlText = "gewählte Filteroption(en): ";
        d.keineWahlText = "Achtung, keine Filteroption gewählt!";
        put(std::move(d));
    }
    {
        DialogDef d = verhaeltnis(14, "F14", FilterValueF14);
        d.chkName = "chkAnzahlPrimzahlen";
        d.boxen = ziffern(0, 5);
        // There are 15 primes up to 50, so slot 5 is C(15,5) = 3003 and slot 0 is C(35,5) =
        // 324632.
        d.kombi = {324632, 785400, 687225, 270725, 47775, 3003};
        d.balkenPlus = 1;
        d.hinweis = Hinweis::Ziehungen;
        put(std::move(d));
    }
    {
        DialogDef d = verhaeltnis(15, "F15", nullptr);
        d.boxen = ziffern(0, 9);
        d.punkte = folge(0, 9);
        d.wertQuelle = WertQuelle::IdNr;
        d.wertIdNr = FilterValueF15;
        d.sollSlots = d.istSlots = 10;
        // 2118760 divides evenly by ten, so each final digit gets 211876 Ids.
        d.kombi = std::vector<int64_t>(10, 211876);
        d.hinweis = Hinweis::Wert;
        d.frameCaption = "F15 - Filterauswahl der ID-Endziffer";
        d.zeitraum = Zeitraum::Bereich;
        d.breiteTwips = 12090;
        d.speichernMeldung = true;
        d.makroNameInPanel1 = true;
        d.eigeneSchliessenCaption = true;
        d.fuellenVorLaden = true;
        put(std::move(d));
    }
    return t;
}

const std::array<std::unique_ptr<DialogDef>, 16>& table()
{
    // Built on the first call and kept until the program ends, so the pointers Dialog hands out
    // stay valid and belong to the table.
    static const auto t = build();
    return t;
}

} // namespace

const DialogDef* Dialog(int filter)
{
    if (filter < 0 || filter > 15)
        return nullptr;
    return table()[static_cast<size_t>(filter)].get();
}

const std::vector<int>& DialogFilter()
{
    // Kept by hand: a dialog added to or removed from build has to change here too, or callers
    // walking this list meet a nullptr from Dialog.
    static const std::vector<int> f = {1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 14, 15};
    return f;
}

std::string MenuCaption(int filter)
{
    // Unlike Dialog, this also asks for the captions of 7 and 13, which are menu items without a
    // record here.
    return filter >= 1 && filter <= 15 ? filters::entries::MenuCaption(filter) : "";
}

std::vector<int> BoxWerte(const DialogDef& d)
{
    return modMAKRO::Filter(d.filter).werte;
}

int SlotVonWert(const DialogDef& d, int wert)
{
    const auto& werte = modMAKRO::Filter(d.filter).werte;
    // The position of the first match is the slot. A match at or beyond istSlots returns -1 at
    // once, without trying the extra pairs: in F06 with its five slots, a value found at position
    // 5 is not counted.
    for (size_t i = 0; i < werte.size(); ++i)
        if (werte[i] == wert)
            return static_cast<int>(i) < d.istSlots ? static_cast<int>(i) : -1;
    // Reached only by values missing from the list; the slot of a pair is returned unchecked, so
    // it must be below istSlots.
    for (const auto& [w, s] : d.extraSlots)
        if (w == wert)
            return s;
    return -1;
}

} // namespace filterdialogs
