#pragma once
// Numbers as text in a given notation: the German one of the draws files
// ("1.234,50"), the plain C one ("1234.50"), the apostrophe forms of Swiss
// desktops ("1'234.50", "1’234.50") or the user's locale. Reads and writes
// by hand and std::from_chars / std::to_chars, so the process locale
// (LC_NUMERIC, which Qt sets from the environment) never changes a number.
//
// The rules this file keeps for the program as a whole:
//
// Numbers and money: text and files go through `core/Zahlnotation`; amounts are read by
// `zahlnotation::LeseBetrag` on every desktop. The desktop's marks reach the program as ASCII ones
// (`modFunktionen::GetDezimalTrennzeichen`, U+066B becomes ","); what the program writes into a
// field it reads back (`modZiehungsDaten::ZellNotation`, the paste box too); spin boxes and
// validators of fields it reads take ASCII digits (`ui::AsciiDigits`, `ui::AsciiIntValidator`). No
// `strtod`, `atof`, `std::stod`, `scanf` or `%f`/`%e`/`%g` (`test_ZahlQuellen`). Money is int64
// cents (`Ganzzahl::Cent`), never added as doubles; numbers become integers only through
// `Ganzzahl::Aus<T>`. Counting a row against a draw is
// `modTrefferzaehlung::Haupttreffer`/`Eurotreffer`.
#include <optional>
#include <string>
#include <string_view>

namespace zahlnotation {

struct Notation {
    std::string_view gruppe;   // digit grouping mark, "" for none
    std::string_view dezimal;  // decimal mark
};

inline constexpr Notation kDeutsch{".", ","};
inline constexpr Notation kPunkt{"", "."};

// The ASCII apostrophe or U+2019, the grouping marks of Swiss locales.
bool IstApostroph(std::string_view gruppe);

// A whole text (blanks around it ignored) as a number: a sign, digits with
// the grouping mark anywhere in the whole part, one decimal mark, an
// exponent "e"/"E". Where the grouping mark is an apostrophe, both
// apostrophes group. nullopt for any other text.
std::optional<double> Lese(std::string_view text, Notation n);

// An amount (winner count or quota) as result pages, draws texts and typed
// cells give it, read the same under every locale: German "1.234.567,80",
// Swiss "1'234.50" / "1’234.50", plain "1234567.80", blank-grouped
// "2 125 001,39" (a blank, U+00A0, U+202F or U+2009), or a whole "1.234".
// An apostrophe or a blank always groups. With both "." and "," the later
// one is the decimal mark; a lone "," is one; a lone "." groups only where
// it stands before exactly three digits after a first group that is no bare
// "0" and no other grouping mark is there ("1.234" is 1234, "0.125" and
// "12.50" are decimals); several of one mark group ("1,234,567"). Groups
// after the first hold three digits, all of one mark. A leading "-" or "+" is kept; no exponent, no other characters.
// nullopt for anything else.
std::optional<double> LeseBetrag(std::string_view text);

// An amount as LeseBetrag reads it, taken apart: its digits stay as written.
struct Betrag {
    bool minus = false;
    std::string ganz;    // the whole part's digits, without grouping marks
    std::string bruch;   // the digits after the decimal mark
    bool dezimal = false;   // a decimal mark stood there (bruch may then not be empty)
    char gruppe = 0;     // the grouping mark read: '.', '\'', ' ' or 0 for none
    char marke = 0;      // the decimal mark read: '.', ',' or 0
    double Wert() const;
};
std::optional<Betrag> ZerlegeBetrag(std::string_view text);
// The same digits in notation `n`: grouped by three with n.gruppe, the
// decimals behind n.dezimal. The value never changes.
std::string SchreibeBetrag(const Betrag& b, Notation n);

// The notation amounts are written in on a desktop whose own one is `n`:
// its marks where LeseBetrag reads them back the same ("." grouping with a
// decimal ",", an apostrophe with either), else its decimal mark without
// grouping (a blank, which a text file trims and a field may split at, and
// a "," grouping, which a lone "," would make a decimal mark). A decimal
// mark other than "." or "," becomes ",".
Notation Lesbar(Notation n);

// A number that is already plain C text ("-12.5e3", a leading "+" allowed),
// as gathered by the readers of leading numbers; 0 for no number, an
// overflow gives the signed infinity, an underflow 0.
double AusC(std::string_view text);

// The whole text in C notation; nullopt unless all of it is one number.
std::optional<double> LeseC(std::string_view text);

// `v` with `nachkomma` decimals, rounded as printf does, the whole part
// grouped by three. "-0,00" is written without its sign.
std::string Schreibe(double v, int nachkomma, Notation n);

// `v` with at most `stellen` significant digits and no grouping, as printf's
// "%.*g" writes it, with `dezimal` as decimal mark ("0,1", "1e+20").
std::string SchreibeKurz(double v, int stellen, std::string_view dezimal);

} // namespace zahlnotation
