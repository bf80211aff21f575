#pragma once
// Building the rows of a tip list from the number choice: a system file
// expanded over the chosen numbers, or the full system of every row they
// allow. The list is written into a work file beside it and renamed over it
// only when the run completes; a stopped or failed run leaves it as it was.
#include "core/Records.h"
#include "core/Zahlenwahl.h"
#include "platform/RunProgress.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace platform {
class StatusPanels;
}

// Rows of the full system of the current choice (the systems list's first
// row; the full system sets it too).
inline int32_t gAnzVollsystemTipps = 0;

namespace tiplist {
class Document;
}

namespace ModTippAufbauen {

// A box the calling window shows: why a run failed or what its stop left.
struct Meldung {
    std::string text;   // empty: nothing to tell
    int flags = 0;      // modSevMsgbox's icon and buttons
    std::string titel;
};

// What the calling window shows of a run; every member may be left empty.
struct Anzeige {
    RunProgress progress;                         // (rows made, rows in all); false stops
    platform::StatusPanels* status = nullptr;     // panel 3: rows written
    Meldung* meldung = nullptr;                   // receives the run's box, for the window to show
};

// Hands the box to the window where it asked for one.
inline void Melde(Meldung* an, Meldung wert)
{
    if (an)
        *an = std::move(wert);
}

enum class Ergebnis { Fertig, Abgebrochen, Fehler };

// The position list from the two number texts: positions from 1, the
// system numbers in text order, then the bank numbers (commas and points
// part them as blanks do); a part that is no number 1..50 holds 0.
struct Positionen {
    Positionen(std::string_view systemzahlen, std::string_view bankzahlen);
    std::array<uint8_t, 51> zahl{};   // [1..anzahl]
    int anzahl = 0;
};

// Expands the system file over the positions. The whole file is checked
// before the list is touched; a damaged file is told with its line and
// nothing is written. A stop (a false answer of the progress) tells of the
// incomplete system and leaves the list as it was. A built list becomes the
// open list of `offen`.
Ergebnis ExpandSystemFile(tiplist::Document& offen, const Anzeige& a, const std::string& target,
                          const std::string& systemPath, const Positionen& positionen);

// Every choice of 5 - b of the S system numbers with all b bank numbers of
// the choice, positions in lexicographic order; opened as ExpandSystemFile's.
Ergebnis BuildVollsystem(tiplist::Document& offen, const Anzeige& a, const std::string& target,
                         const Zahlenwahl& wahl);

// A new row of five different numbers 1..50 (any order): ascending, its
// IdNr, filters, mark and Euro numbers cleared, slip number "0000000".
void SetzeZeile(TippSatz& t, const uint8_t z[5]);

// "erzeugte Reihen: 1.234" into panel 3, 100 twips a character plus 200.
void ZeigeReihen(platform::StatusPanels* status, int64_t rows);

// Writes the rows fill gives into a work file beside `target` and renames it
// over the target when fill has ended without a stop (fill returns -1 to
// stop). A failure gets its reason in `meldung`.
Ergebnis SchreibeListe(const std::string& target, const std::function<int64_t(TippSatz* buf, int64_t cap)>& fill,
                       Meldung* meldung);

} // namespace ModTippAufbauen
