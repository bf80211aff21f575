#pragma once
// A result page of the lottery operator pasted into the draws view: the page
// as a browser copies it (headings, the numbers on one or several lines, the
// table of classes with its column words) read into its date, numbers,
// winner counts and quotas, shown again as short lines, and written into a
// draws row once the row passes the draws view's checks.
#include "core/Lotterie.h"
#include "draws/modZiehungsDaten.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace modZiehungsDaten {

struct Ergebnisseite {
    std::string datum;              // the draw's "dd.mm.yyyy"; empty when the page names none
    // Other dates that may be the draw's: the page does not say which is
    // (`datum` the earliest, proposed in a question)
    std::vector<std::string> zweifel;
    // The page does not give `datum` as its draw's (or gives others too): asked about first
    bool unsicher = false;
    std::vector<int> zahlen;        // five numbers, then two Euro numbers; empty when none
    std::vector<double> gewinner;   // per class slot 1..n
    std::vector<double> quoten;
};

// The classes of a lottery's page of that day ("dd.mm.yyyy", or empty for
// today's): 12, for EuroMillions 13 since its first Tuesday draw.
int SeitenKlassen(lotterie::Lotterie l, std::string_view datum);

// Reads a pasted page, its invisible format characters dropped. The date is
// the one the page labels as its draw's ("Ziehung vom …", "Ziehung Nr. 25
// vom …", "Gewinnzahlen vom …", "Quoten vom …", a time after it or not),
// whatever other dates stand around it; without a label the one heading
// directly above the numbers or the table; never one other words name (the
// next draw or the column headed so, the previous one, a closing time, a
// print, a bet, a jackpot); else, `unsicher`, the one date that may be it,
// or the earliest of several (`zweifel`); a date whose year is not of four
// digits is refused, naming it;
// the numbers the lines of numbers alone (after a "Gezogene Reihenfolge"
// heading those that follow it), the table's rows each a class, named by
// its hits ("5 Richtige + 2 Eurozahlen", "4 Zahlen + 1 Stern", "5+2") or its
// number ("1;0;0,00", "Klasse 1", "II"), then the winners ("3", "3x",
// "unbesetzt") and the quota ("1.234.567,80 €"), on one line or several.
// What it cannot read comes back as the user's message naming the line.
struct Seitenlesung {
    std::optional<Ergebnisseite> seite;
    std::string fehler;
};
Seitenlesung LeseErgebnisseite(std::string_view text, lotterie::Lotterie l);

// The page as the short lines the box shows after a paste (CR LF ends):
// the date, the numbers, then "class;winners;quota" in the notation the
// draws' cells hold (ZellNotation), which LeseErgebnisseite reads back
// unchanged on every desktop.
std::string BereinigteSeite(const Ergebnisseite& seite, lotterie::Lotterie l);
// A pasted text as those lines; the text itself when it cannot be read.
std::string BereinigePaste(std::string_view text, lotterie::Lotterie l);

// Writes the page into `row` (draw number zeileNr): its date and numbers
// where it names them, the winners and quotas of classes 1..klassen. The
// row changes only when the result passes the checks; otherwise the reason.
std::optional<std::string> SeiteInZeile(const Ergebnisseite& seite, int klassen, Zeile& row, int zeileNr,
                                        lotterie::Lotterie l);

} // namespace modZiehungsDaten
