#pragma once
// The lottery in use follows the slip type. What differs between the two
// lotteries (the draws text, the game type that names the record file, the
// prize classes of a draw, their names) stands once, in the table here.
#include <string_view>

namespace lotterie {

enum class Lotterie { Eurojackpot, EuroMillions };

struct Daten {
    const char* ziehungenText;   // the draws-and-quotas text in the program folder
    const char* spielart;        // the game type; it names the record file in DAT
    int zweiNullAb;              // the day (yyyymmdd) 2+0 became a prize class; 0: never (Gewinnklassen::Anzahl)
    const char* name;            // in settings and the transfer log ("Eurojackpot")
    const char* titel;           // in window titles and reports (gLotterie, "EuroJackpot")
    const char* zweitzahl;       // heads the second numbers' columns: "E" Eurozahlen, "S" Sterne
};

const Daten& Von(Lotterie l);

// The lottery's own word for its second numbers, in every text the program
// writes itself: Eurojackpot's "Eurozahlen", EuroMillions' "Sterne".
enum class Wort {
    Mehrzahl,        // "Eurozahlen" / "Sterne"
    Einzahl,         // "Eurozahl" / "Stern"
    EineEinzahl,     // a sentence's start: "Eine Eurozahl" / "Ein Stern"
    Editor,          // the window that sets them: "Eurozahlen-Editor" / "Sterne-Editor"
    DieseEinzahl,    // "diese Eurozahl" / "diesen Stern"
};
const char* Zweitzahlen(Wort w = Wort::Mehrzahl);
const char* Zweitzahlen(Wort w, Lotterie l);
// EuroMillions for its slip types, else Eurojackpot.
Lotterie VonSchein(std::string_view slipType);

// The lottery in use. It is chosen once from the slip type
// (modMain::SelectZiehungenDatei) and read from here; gLotterie follows it.
Lotterie Aktuell();
void Waehle(Lotterie l);

} // namespace lotterie
