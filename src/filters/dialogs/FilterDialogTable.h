#pragma once
// What differs between the thirteen filter dialogs that share one window
// frame (F01 to F06, F08 to F12, F14, F15): their boxes and the values the
// boxes stand for, how a draw gets its value, where SOLL comes from, how it is
// rounded and drawn, what the window does when it opens, saves and closes.
// Qt-free: the frame reads it, the tests check it row by row.
#include <cstdint>
#include <string>
#include <vector>

namespace filterdialogs {

// How a draw gets its filter value.
enum class WertQuelle {
    Zahlen,      // a value function of the five numbers
    IdNr,        // a value function of the combination index
    FilterDat,   // looked up in FILTER.DAT by the combination index
};

// Where SOLL comes from, and how it is made whole.
enum class SollQuelle {
    Tabelle,     // a constant count per slot, rounded down
    FilterDat,   // counted over FILTER.DAT, to the nearest, halves to even
};

// Which draws an analysis covers.
enum class Zeitraum {
    Suche,       // the list positions of the two period texts, first/last when none match
    Bereich,     // the checked range; an invalid one analyses nothing
};

// What the window shows when it opens.
enum class Start {
    Analyse,      // analyses the whole history at once
    Cache,        // draws the last result from its two cache files
    Startbild,    // draws a fixed picture of the combinations per value
};

// Texts a bar carries while the pointer rests on it.
enum class Hinweis {
    Keiner,
    SollIstZhg,      // "Soll: 1.234 Zhg." / "Ist: 1.234 Zhg."
    Wert,            // the value text itself
    Bemerkung,       // one fixed remark on every bar
    SollIstGross,    // "SOLL: 1.234" / "IST: 1.234"
    Ziehungen,       // "Soll: 1234 Ziehungen" / "Ist: 1234 x gezogen"
};

struct Box {
    const char* caption;
    bool sichtbar;
    const char* tip;   // nullptr: none
};

struct DialogDef {
    int filter;                  // 1..15
    const char* form;            // "F01"
    const char* chkName;         // name of the box array
    std::vector<Box> boxen;
    std::vector<int> punkte;     // the boxes (= slots) drawn, in order
    std::string punktZusatz;     // appended to each label (" EZ")
    WertQuelle wertQuelle;
    int (*wertZahlen)(const uint8_t z[5]);   // WertQuelle::Zahlen
    int (*wertIdNr)(int32_t idNr);           // WertQuelle::IdNr
    // the slot of a value; values that are no box's count in no slot, except
    // these extra (value, slot) pairs
    std::vector<std::pair<int, int>> extraSlots;
    int sollSlots;               // size of SollWerte (and KombiWerte after the slot mapping)
    int istSlots;                // size of IstWerte
    SollQuelle sollQuelle;
    std::vector<int64_t> kombi;  // SollQuelle::Tabelle: combinations per slot
    int balkenPlus;              // drawn bar = count + this
    Hinweis hinweis;
    std::string bemerkung;       // Hinweis::Bemerkung, also shown in panel 4
    bool markiereLetzte;         // the IST text of the latest draw's slot gets "*"
    std::string graphTitel;      // after "Ziehungsverhältnis " and " - "
    const char* frameCaption;    // nullptr: the menu item's caption
    Zeitraum zeitraum;
    Start start;
    std::vector<int64_t> startbild;   // Start::Startbild: count per slot
    const char* cache;           // "F06": DAT/F06S.dat and F06I.dat; nullptr: none
    int breiteTwips;             // form width at design
    int festeBreite;             // width the window is held at; 0: free
    bool speichernMeldung;       // beep and the save text in panel 4
    bool versteckteLeeren;       // hidden boxes are unticked before saving
    bool makroNameInPanel1;      // loading shows the macro's name in panel 1
    std::string wahlText;        // a box click shows the ticked captions after this in panel 4
    std::string keineWahlText;   // ... or this when none is ticked
    bool eigeneSchliessenCaption;   // keeps "&Schließen" instead of "Schli&eßen"
    bool fuellenVorLaden;        // the period lists are filled before the macro is read
};

// The thirteen dialogs in filter order; nullptr for 7, 13 and numbers
// outside 1..15.
const DialogDef* Dialog(int filter);
const std::vector<int>& DialogFilter();

// Caption of the main window's Filter menu item n (1..15).
std::string MenuCaption(int filter);

// The slot a value is counted in; -1 when it has none.
int SlotVonWert(const DialogDef& d, int wert);
// The values the boxes stand for (the [FLAG] entries of ticked boxes).
std::vector<int> BoxWerte(const DialogDef& d);

} // namespace filterdialogs
