#pragma once
// The slip settings and the print layout of a slip: the position boxes of the
// options (print positions in 1/100 mm, kept in the main INI by their control
// names), their defaults from a state's slip-position library, and where the
// marks of one slip go on the page.
#include "core/Records.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace modSpielschein {

// Control name ("txtZahlTop(0)", "txtRandTop") -> text of the box.
using Fields = std::map<std::string, std::string>;

// A control array of position boxes and the printer ids of its elements.
struct PositionArray {
    const char* name;
    int count;
    int firstId;   // id of element 0; 0 = not in a library
    bool austriaOnly;
};
const std::vector<PositionArray>& PositionArrays();

// Every position box by control name, in the order of the options.
const std::vector<std::string>& FieldNames();

// "name(i)"
std::string Element(std::string_view name, int index);

// Keeps the digits of a typed text (the boxes take nothing else).
std::string DigitsOnly(std::string_view text);
// The number in a box; 0 when it is empty.
int Value(const Fields& f, const std::string& name);

// True when every box of the position arrays is 0 or empty: a printout
// would put every mark into the slip's top left corner.
bool KeinePositionen(const Fields& f);

// Tips per slip as the options show it: (0) side by side times (1) rows.
int TippsProScheinOf(const Fields& f);

inline constexpr const char* kPositionen = "SPIELSCHEIN_POSITIONEN";

// The stored boxes of the main INI (a box not stored stays empty).
Fields ReadFields(const std::string& iniPath);

// The slip type the options may store: one of the offered list, not a
// separator and not empty.
bool IsChoosableSlipType(std::string_view slipType);

// Tips per slip that fit a slip of `tipFields` tip fields (0: not known):
// the asked count, or the boxes' product where none is asked (0), at most
// the tip fields; a slip that has fields gets them when nothing fits.
int PassendeTippanzahl(int gefragt, int boxes, int tipFields);

// Writes slip type, tips per slip, layout number, the number of Euro numbers
// and every box into the main INI in one rewrite and sets the globals that
// follow from them; empty tips-per-slip boxes keep the stored count, and the
// count is held to the slip's `tipFields` (0: not known). False with a reason
// when the file could not be written.
bool WriteSlipSettings(const std::string& slipType, const Fields& fields, const std::string& iniPath,
                       std::string* error, int tipFields = 0);

// The defaults of a state's library: each printer id the library answers
// fills its box (804, 805 and 807 are split at ";"), a missing id keeps the
// box. The Austrian Joker boxes are read for "Österreich" only. Returns how
// many boxes were filled.
using LoadText = std::function<std::optional<std::string>(int id)>;
int FillFromLibrary(Fields& fields, const LoadText& loadText, std::string_view slipType, int anzStars);
// The tip fields of a slip type's display layout, side by side and one under
// the other (ids 1202 to 1213, one a field, until a missing id or "0;0"); both 0
// when the library has no layout.
struct Tippfelder {
    int nebeneinander = 0, untereinander = 0;
    int anzahl = 0;   // the fields the layout places
};
Tippfelder TippfelderDesLayouts(const LoadText& loadText);
// The tip fields of a slip type's installed library; 0 without one.
int TippfelderDesSpielscheins(std::string_view slipType);

// A stored tips-per-slip count of 0, or one above the slip's tip fields, set
// to what fits (the boxes' product where it fits, else the fields). Returns
// the line for the start log; none when the count fitted or could not be
// stored.
std::optional<std::string> TippanzahlAusbessern(const std::string& iniPath, std::string_view slipType);
// The counts of tips a slip stored before the current one, the latest first
// ([SPIELSCHEIN] TippanzahlFrueher): lists numbered under
// them are given one number per slip of the current count when they are
// opened. Saving the settings and the mend above note the count they replace.
std::vector<int> FruehereTippanzahlen(const std::string& iniPath);
// A chosen slip type's defaults: what FillFromLibrary fills, and the tip
// fields side by side and one under the other from its layout. Returns how
// many boxes were filled.
int FillSlipDefaults(Fields& fields, const LoadText& loadText, std::string_view slipType, int anzStars);

// --- print layout (1/100 mm from the page's top left corner) ---
inline constexpr int kCrossSize = 300;   // a mark is a 3 mm cross

struct Mark {
    int top = 0, left = 0;   // centre of the cross
    bool operator==(const Mark&) const = default;
};
struct TextItem {
    int top = 0, left = 0;
    std::string text;
};
struct SlipPage {
    int width = 0, height = 0;   // 0: the printer's paper
    std::vector<Mark> marks;
    std::vector<TextItem> texts;
};

// Tip field k (0-based) of a slip: its offset from the first field.
Mark TippfeldOffset(const Fields& f, int k);

// One slip: the rows of the slip (at most TippsProSchein), the index of the
// chosen participation entry (-1 none), slip s of S. `nurGesetzte` leaves
// out the marks whose position boxes are both 0 (the preview: they would all
// stack in the corner).
SlipPage LayoutSlip(const Fields& f, const std::vector<TippSatz>& rows, int laufzeit, int slip, int slips,
                    bool nurGesetzte = false);

// Number of slips for a list of `rows` rows at `perSlip` tips a slip.
int64_t SlipCount(int64_t rows, int perSlip);
// The rows of slip `slip` (1-based) of a list file, read as one block; empty
// when the file cannot be read.
std::vector<TippSatz> SlipRows(const std::string& listPath, int64_t slip, int perSlip);

// --- the preview's picture (twips) ---
struct Cell {
    int left = 0, top = 0;
};
struct PreviewLayout {
    int fieldHeight = 0, fieldWidth = 0;
    std::vector<Cell> fields;    // tip field k on the slip picture
    Cell numbers[50];            // number n inside a tip field
    std::vector<Cell> euros;     // Euro number e inside a tip field
    bool fromLibrary = true;     // false: taken from the print positions
};
// Twips of a print position in 1/100 mm.
int HundredthMmToTwips(int v);
// The picture from the display ids of the library, part by part: the tip
// fields it places (at most `tipFields`), its number cells, the Euro cells it
// has. Only a part the library lacks as a whole (or no library at all) comes
// from the print positions.
PreviewLayout LayoutSlipPreview(const Fields& f, const LoadText* library, int tipFields, int anzStars);

} // namespace modSpielschein
