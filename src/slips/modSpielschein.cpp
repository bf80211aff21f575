/*
 * Moves slip positions between the main INI, a state's position library and the two layouts made
 * from them, the printed page and the preview picture. Boxes travel as a map from control name to
 * digits: ReadFields or FillSlipDefaults fills it, WriteSlipSettings stores it, LayoutSlip and
 * LayoutSlipPreview read it through Value. The tips per slip decide which rows of a list belong to
 * which slip, so each change of the stored count goes through PassendeTippanzahl and notes the
 * count it replaces. Saving and mending also update the program's globals, but keep the new count
 * out of them until the INI is committed.
 */
#include "slips/modSpielschein.h"

#include "core/Globals.h"
#include "core/RecordFile.h"
#include "core/modLAND.h"
#include "platform/com.h"
#include "platform/profile.h"
#include "reslib/SlipPositionLibrary.h"
#include "reslib/SlipPositions.h"
#include "tiplist/modScheinNrVergabe.h"

#include <algorithm>
#include <charconv>
#include <set>

namespace modSpielschein {

namespace {

// the boxes of one value each, with the printer id that fills them and,
// for the split ids, which part of "a;b"
struct Single {
    const char* name;
    int id;
    int part;   // -1 whole text, 0 / 1 the part before / after ";"
};
const Single kSingles[] = {
    {"txtRandTop", 800, -1},           {"txtRandLeft", 801, -1},
    {"txtScheinHeight", 802, -1},      {"txtScheinWidth", 803, -1},
    {"txtTippDistanz(0)", 804, 0},     {"txtTippDistanz(1)", 804, 1},
    {"txtTippsProSchein(0)", 805, 0},  {"txtTippsProSchein(1)", 805, 1},
    {"txtOffsetTop(7)", 807, 0},       {"txtOffsetLeft(7)", 807, 1},
};

std::string trim(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return std::string(s);
}

// Reads leading digits and ignores what follows, so "12a" gives 12. Empty text, text without a
// leading number and a number too big for int all leave 0. Leading blanks are not skipped, which
// is why callers trim first.
int toInt(std::string_view s)
{
    int v = 0;
    std::from_chars(s.data(), s.data() + s.size(), v);
    return v;
}

constexpr char kFrueher[] = "TippanzahlFrueher";
// the earlier counts a program keeps in mind
constexpr size_t kFruehereMax = 8;

// Splits the comma list and drops entries below 1, so "6,x,4" gives 6 and 4. The order is kept, as
// the latest count stands first.
std::vector<int> fruehere(const platform::profile::Document& ini)
{
    std::vector<int> out;
    const std::string text = ini.Get("SPIELSCHEIN", kFrueher, "");
    size_t at = 0;
    while (at <= text.size() && out.size() < kFruehereMax) {
        const size_t komma = std::min(text.find(',', at), text.size());
        const int m = toInt(trim(std::string_view(text).substr(at, komma - at)));
        if (m >= 1)
            out.push_back(m);
        at = komma + 1;
    }
    return out;
}

// Lists numbered under the count stored so far keep its slips until they
// are opened under the new one: it goes first in the list of earlier
// counts. A count never stored (a first start) numbered no list.
void merkeFruehere(platform::profile::Document& ini, int vorher, int nachher)
{
    // Changes only the document in memory; the caller has to commit it. Going from 6 to 8 with
    // "4,6" stored gives "6,4": the replaced count moves to the front without a duplicate, and the
    // new count is left out because it is no longer an earlier one. At the limit the oldest
    // entries fall off the end.
    if (vorher < 1 || nachher < 1 || vorher == nachher)
        return;
    std::string text = std::to_string(vorher);
    size_t n = 1;
    for (int m : fruehere(ini))
        if (m != vorher && m != nachher && n < kFruehereMax) {
            text += "," + std::to_string(m);
            ++n;
        }
    ini.Set("SPIELSCHEIN", kFrueher, text);
}

} // namespace

std::vector<int> FruehereTippanzahlen(const std::string& iniPath)
{
    const platform::profile::Document ini(iniPath);
    return fruehere(ini);
}

const std::vector<PositionArray>& PositionArrays()
{
    // Element i has the printer id firstId + i, so txtZahlTop(6), the box of number 7, is id 107.
    // Names and counts also make up the INI keys, so renaming an entry loses its stored values.
    static const std::vector<PositionArray> arrays = {
        {"txtZahlTop", 50, 101, false},       {"txtZahlLeft", 50, 151, false},
        {"txtSternTop", 12, 201, false},      {"txtSternLeft", 12, 251, false},
        {"txtAnzSterneTop", 10, 301, false},  {"txtAnzSterneLeft", 10, 351, false},
        {"txtAnzZahlenTop", 6, 401, false},   {"txtAnzZahlenLeft", 6, 451, false},
        {"txtZiehungenTop", 10, 501, false},  {"txtZiehungenLeft", 10, 551, false},
        {"txtAddGameTop", 6, 570, false},     {"txtAddGameLeft", 6, 580, false},
        {"txtJokerTop", 4, 601, false},       {"txtJokerLeft", 4, 651, false},
        {"txtZodiakTop", 12, 701, false},     {"txtZodiakLeft", 12, 751, false},
        {"txtJokerOben", 7, 4000, true},      {"txtJokerLinks", 7, 4050, true},
        // the draw-day boxes are kept, no library fills them
        {"txtTagOben", 3, 0, false},          {"txtTagLinks", 3, 0, false},
    };
    return arrays;
}

std::string Element(std::string_view name, int index)
{
    return std::string(name) + "(" + std::to_string(index) + ")";
}

const std::vector<std::string>& FieldNames()
{
    // Built once from both tables. Reading and writing the INI walk this same list, so a box added
    // to a table is stored and loaded without further code.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const auto& a : PositionArrays())
            for (int i = 0; i < a.count; ++i)
                out.push_back(Element(a.name, i));
        for (const auto& s : kSingles)
            out.emplace_back(s.name);
        return out;
    }();
    return names;
}

std::string DigitsOnly(std::string_view text)
{
    std::string out;
    for (char c : text)
        if (c >= '0' && c <= '9')
            out += c;
    return out;
}

// Never negative, because the digits filter drops a minus sign. An unknown box and a number too
// large for int both read as 0.
int Value(const Fields& f, const std::string& name)
{
    auto it = f.find(name);
    return it == f.end() ? 0 : toInt(DigitsOnly(it->second));
}

// Looks at the position arrays alone: margins, slip size and distances may be set and the answer
// is still true.
bool KeinePositionen(const Fields& f)
{
    for (const auto& a : PositionArrays())
        for (int i = 0; i < a.count; ++i)
            if (Value(f, Element(a.name, i)) != 0)
                return false;
    return true;
}

int TippsProScheinOf(const Fields& f)
{
    return Value(f, "txtTippsProSchein(0)") * Value(f, "txtTippsProSchein(1)");
}

Fields ReadFields(const std::string& iniPath)
{
    platform::profile::Document ini(iniPath);
    Fields f;
    for (const auto& name : FieldNames())
        f[name] = DigitsOnly(ini.Get(kPositionen, name, ""));
    return f;
}

bool IsChoosableSlipType(std::string_view slipType)
{
    const modLAND::Land* land = modLAND::Find(slipType);
    return land && land->offered;
}

int PassendeTippanzahl(int gefragt, int boxes, int tipFields)
{
    // With 6 tip fields, an asked count of 4 stays 4 and 12 becomes 6; with nothing asked and
    // boxes of 3 times 2 it is 6. With the fields unknown (0) there is no upper limit, and a
    // result of 0 means that no count is known.
    int n = gefragt > 0 ? gefragt : boxes;
    if (tipFields > 0 && (n < 1 || n > tipFields))
        n = tipFields;
    return std::max(n, 0);
}

bool WriteSlipSettings(const std::string& slipType, const Fields& fields, const std::string& iniPath,
                       std::string* error, int tipFields)
{
    platform::profile::Document ini(iniPath);
    // Checked before any global is touched, so an unreadable file leaves the program's state as it
    // was.
    if (!ini.Readable()) {
        if (error)
            *error = ini.Error();
        return false;
    }
    // The layout call takes no argument, so the new slip type has to be in its global first. Both
    // old values are held because a failed commit must bring them back.
    const std::string before = gSpielscheinTyp;
    const int16_t layoutBefore = gTippfeldLayout;
    gSpielscheinTyp = slipType;
    modLAND::SetSlipLayoutType();
    // empty boxes (the shipped libraries hold no printer positions) keep the
    // stored count: 0 would make every row a slip of its own
    int perSlip = TippsProScheinOf(fields);
    if (perSlip <= 0)
        perSlip = toInt(trim(ini.Get("SPIELSCHEIN", "Tippanzahl", "")));
    perSlip = PassendeTippanzahl(perSlip, 0, tipFields);
    ini.Set("SPIELSCHEIN", "TYP", slipType);
    // The replaced count is read from the document, so it must be noted before the new one
    // overwrites it. A count of 0 is not written, and the stored one stays.
    if (perSlip > 0) {
        merkeFruehere(ini, toInt(trim(ini.Get("SPIELSCHEIN", "Tippanzahl", ""))), perSlip);
        ini.Set("SPIELSCHEIN", "Tippanzahl", std::to_string(perSlip));
    }
    ini.Set("Program", "AnzStars", "12");
    ini.Set("TIPPFELD_LAYOUT", "Nummer", std::to_string(gTippfeldLayout));
    // A box missing from `fields` is stored as empty and so loses its old value: callers pass the
    // full set, not only the changed boxes.
    for (const auto& name : FieldNames()) {
        auto it = fields.find(name);
        ini.Set(kPositionen, name, it == fields.end() ? "" : DigitsOnly(it->second));
    }
    if (!ini.Commit()) {
        gSpielscheinTyp = before;
        gTippfeldLayout = layoutBefore;
        if (error)
            *error = ini.Error();
        return false;
    }
    // Set only once the file is committed, so memory and INI agree on the count. The clamp keeps
    // it within the 16 bit global.
    if (perSlip > 0)
        gTippsProSchein = static_cast<int16_t>(std::clamp(perSlip, 1, 32767));
    gAnzStars = 12;
    return true;
}

int FillFromLibrary(Fields& fields, const LoadText& loadText, std::string_view slipType, int anzStars)
{
    int filled = 0;
    auto put = [&](const std::string& name, const std::string& text) {
        fields[name] = DigitsOnly(text);
        ++filled;
    };
    for (const auto& a : PositionArrays()) {
        // An id of 0 marks boxes no library fills; they keep what they hold.
        if (!a.firstId || (a.austriaOnly && slipType != "Österreich"))
            continue;
        // 201 and 251 are the first ids of the two Euro number arrays. With anzStars 10 the boxes
        // (10) and (11) are not asked for and keep their values.
        const bool stars = a.firstId == 201 || a.firstId == 251;
        const int count = stars ? std::min(a.count, std::max(anzStars, 0)) : a.count;
        for (int i = 0; i < count; ++i)
            if (auto t = loadText(a.firstId + i))
                put(Element(a.name, i), *t);
    }
    for (const auto& s : kSingles) {
        auto t = loadText(s.id);
        if (!t)
            continue;
        if (s.part < 0) {
            put(s.name, *t);
            continue;
        }
        const size_t sep = t->find(';');
        // "3;2" gives 3 to part 0 and 2 to part 1. Without a semicolon the whole text goes to part
        // 0, and the box of part 1 is left as it was.
        if (sep == std::string::npos) {
            if (s.part == 0)
                put(s.name, *t);
            continue;
        }
        put(s.name, trim(s.part == 0 ? std::string_view(*t).substr(0, sep) : std::string_view(*t).substr(sep + 1)));
    }
    return filled;
}

Tippfelder TippfelderDesLayouts(const LoadText& loadText)
{
    // Fields in one column share x and those in one row share y, so counting distinct values gives
    // the grid. Six fields at x 100, 900, 1700 and y 50, 700 make 3 side by side, 2 one under the
    // other. `anzahl` is counted apart, since a grid with gaps has fewer fields than the product.
    std::set<int> spalten, zeilen;
    int anzahl = 0;
    // a slip has at most twelve tip fields
    for (int id = 1202; id < 1202 + 12; ++id) {
        const auto t = loadText(id);
        const auto p = t ? reslib::ParsePosition(*t) : std::nullopt;
        if (!p || (p->x == 0 && p->y == 0))
            break;
        spalten.insert(p->x);
        zeilen.insert(p->y);
        ++anzahl;
    }
    return {static_cast<int>(spalten.size()), static_cast<int>(zeilen.size()), anzahl};
}

int TippfelderDesSpielscheins(std::string_view slipType)
{
    // Without a library the answer is 0, which PassendeTippanzahl takes as "not known" and so sets
    // no limit.
    const auto lib = reslib::CreateSlipPositionLibrary(slipType);
    if (!lib)
        return 0;
    return TippfelderDesLayouts([&](int id) { return lib->TryLoadText(id); }).anzahl;
}

std::optional<std::string> TippanzahlAusbessern(const std::string& iniPath, std::string_view slipType)
{
    platform::profile::Document ini(iniPath);
    const std::string stored = trim(ini.Get("SPIELSCHEIN", "Tippanzahl", ""));
    // a count never stored is no count to mend
    if (stored.empty() || !ini.Readable())
        return std::nullopt;
    const int vorher = toInt(stored);
    const int felder = TippfelderDesSpielscheins(slipType);
    // A stored 12 on a slip with 6 fields becomes 6. A stored 0 falls back to the boxes' product,
    // and a negative count is treated like 0. If nothing better than the stored count comes out,
    // the INI is not touched.
    const int nachher = PassendeTippanzahl(std::max(vorher, 0), TippsProScheinOf(ReadFields(iniPath)), felder);
    if (nachher < 1 || nachher == vorher)
        return std::nullopt;
    // Noted in the same document and commit as the new count, so lists numbered under the old
    // count can still be recognised.
    merkeFruehere(ini, vorher, nachher);
    ini.Set("SPIELSCHEIN", "Tippanzahl", std::to_string(nachher));
    if (!ini.Commit())
        return "Tippanzahl " + stored + " passt nicht, kann aber nicht gespeichert werden: " + ini.Error();
    // The global follows only after the commit; on failure the program goes on with the count it
    // had.
    gTippsProSchein = static_cast<int16_t>(nachher);
    return "Tippanzahl " + stored + " auf " + std::to_string(nachher) + " gesetzt" +
           (felder > 0 ? " (" + std::to_string(felder) + " Tippfelder)" : std::string());
}

int FillSlipDefaults(Fields& fields, const LoadText& loadText, std::string_view slipType, int anzStars)
{
    int filled = FillFromLibrary(fields, loadText, slipType, anzStars);
    // Has to come after FillFromLibrary: the grid counted from the layout then replaces the values
    // id 805 may have put into the same two boxes. Without a layout those values stay.
    const Tippfelder t = TippfelderDesLayouts(loadText);
    if (t.nebeneinander > 0 && t.untereinander > 0) {
        fields["txtTippsProSchein(0)"] = std::to_string(t.nebeneinander);
        fields["txtTippsProSchein(1)"] = std::to_string(t.untereinander);
        filled += 2;
    }
    return filled;
}

Mark TippfeldOffset(const Fields& f, int k)
{
    // Fields fill a row from left to right before the next row starts. With 3 across, field 4 is
    // row 1, column 1; distances of 2000 across and 3000 down give top 3000, left 2000. The
    // minimum of 1 avoids dividing by 0 when the box is empty and then puts all fields in one
    // column.
    const int across = std::max(1, Value(f, "txtTippsProSchein(0)"));
    return {(k / across) * Value(f, "txtTippDistanz(1)"), (k % across) * Value(f, "txtTippDistanz(0)")};
}

SlipPage LayoutSlip(const Fields& f, const std::vector<TippSatz>& rows, int laufzeit, int slip, int slips,
                    bool nurGesetzte)
{
    SlipPage page;
    const int w = Value(f, "txtScheinWidth"), h = Value(f, "txtScheinHeight");
    // Both sides are needed; with only one given the page keeps 0 by 0, which stands for the
    // printer's paper.
    if (w > 0 && h > 0) {
        page.width = w;
        page.height = h;
    }
    const int randTop = Value(f, "txtRandTop"), randLeft = Value(f, "txtRandLeft");
    // the mark of box pair top(i) / left(i), moved by (top, left)
    auto mark = [&](const char* topArray, const char* leftArray, int i, int top, int left) {
        const int t = Value(f, Element(topArray, i)), l = Value(f, Element(leftArray, i));
        // Tests the boxes before margin and offset are added, so an unset mark is recognised in
        // the later fields too. One coordinate of 0 beside a set one is still a valid position.
        if (nurGesetzte && t == 0 && l == 0)
            return;
        page.marks.push_back({top + t, left + l});
    };
    // A mark is margin plus field offset plus box: with a margin of 500, an offset of 3000 and a
    // box of 200 the top is 3700. Numbers outside 1 to 50 and Euro numbers outside 1 to 12 have no
    // box and are skipped.
    for (size_t k = 0; k < rows.size(); ++k) {
        const Mark off = TippfeldOffset(f, static_cast<int>(k));
        for (uint8_t n : rows[k].Zahlen)
            if (n >= 1 && n <= 50)
                mark("txtZahlTop", "txtZahlLeft", n - 1, randTop + off.top, randLeft + off.left);
        for (uint8_t e : rows[k].Eurozahlen)
            if (e >= 1 && e <= 12)
                mark("txtSternTop", "txtSternLeft", e - 1, randTop + off.top, randLeft + off.left);
    }
    // The participation mark occurs once a slip, so neither margin nor field offset is added: its
    // boxes count from the page corner. The range matches the ten boxes of the array.
    if (laufzeit >= 0 && laufzeit < 10)
        mark("txtZiehungenTop", "txtZiehungenLeft", laufzeit, 0, 0);
    std::string info;
    // The first row speaks for the whole slip. Without a slip number of at least 1 the text is
    // just the position, such as "3/12".
    if (!rows.empty()) {
        if (rows.front().ScheinNrValue() >= 1)
            info = modScheinNrVergabe::Shown(rows.front().ScheinNrText()) + "  ";
    }
    info += std::to_string(slip) + "/" + std::to_string(slips);
    page.texts.push_back({Value(f, "txtOffsetTop(7)"), Value(f, "txtOffsetLeft(7)"), info});
    return page;
}

int64_t SlipCount(int64_t rows, int perSlip)
{
    if (rows <= 0)
        return 0;
    const int64_t t = std::max(perSlip, 1);
    // Rounds up, so a last slip that is only partly filled counts: 13 rows at 6 a slip make 3
    // slips. A count below 1 is taken as 1, here and in SlipRows, so that both cut the list alike.
    return (rows + t - 1) / t;
}

std::vector<TippSatz> SlipRows(const std::string& listPath, int64_t slip, int perSlip)
{
    const int64_t t = std::max(perSlip, 1);
    RecordFile<TippSatz> file;
    if (slip < 1 || listPath.empty() || !file.Open(listPath, true))
        return {};
    std::vector<TippSatz> rows(static_cast<size_t>(t));
    // Records count from 1: slip 3 at 6 a slip starts at record 13. The last slip may return fewer
    // rows than asked for, and the vector is cut to those read, so no blank rows reach the layout.
    const int64_t got = file.ReadBlock((slip - 1) * t + 1, rows.data(), t);
    rows.resize(static_cast<size_t>(std::max<int64_t>(got, 0)));
    return rows;
}

int HundredthMmToTwips(int v)
{
    // 1440 twips and 2540 units of 1/100 mm make an inch; adding half the divisor rounds to the
    // nearest twip, so 300 gives 170. The product is formed in 64 bits because it would overflow
    // int from about 1.49 million.
    return static_cast<int>((static_cast<int64_t>(v) * 1440 + 1270) / 2540);
}

PreviewLayout LayoutSlipPreview(const Fields& f, const LoadText* library, int tipFields, int anzStars)
{
    PreviewLayout out;
    const int stars = std::clamp(anzStars, 0, 12);
    const int wanted = std::max(tipFields, 0);
    // what the library has, part by part
    std::vector<reslib::Position> size, fields, numbers, euros;
    if (library) {
        // the size entry holds the height first
        size = reslib::ReadPositions(*library, 1201, 1);
        // the fields it places; "0;0" ends them as a missing id does
        for (int k = 0; k < wanted; ++k) {
            const auto t = (*library)(1202 + k);
            const auto p = t ? reslib::ParsePosition(*t) : std::nullopt;
            if (!p || (p->x == 0 && p->y == 0))
                break;
            fields.push_back(*p);
        }
        numbers = reslib::ReadPositions(*library, 1101, 50);
        // Stops at the first entry that is missing or can't be parsed. A library with 10 Euro
        // cells therefore shows 10 even if anzStars is 12; the print positions step in only when
        // it has none.
        for (int e = 0; e < stars; ++e) {
            const auto t = (*library)(1301 + e);
            if (const auto p = t ? reslib::ParsePosition(*t) : std::nullopt)
                euros.push_back(*p);
            else
                break;
        }
    }
    // Tells about the fields and number cells only; the field size or the Euro cells may still
    // come from the print positions.
    out.fromLibrary = !fields.empty() && !numbers.empty();
    auto tw = [](int v) { return HundredthMmToTwips(v); };
    // The farthest cell origins in twips, gathered only where cells come from the print positions;
    // they serve to estimate the field size below.
    int right = 0, bottom = 0;
    if (!numbers.empty()) {
        for (int n = 0; n < 50; ++n)
            out.numbers[n] = {numbers[static_cast<size_t>(n)].x, numbers[static_cast<size_t>(n)].y};
    } else {
        for (int n = 0; n < 50; ++n) {
            out.numbers[n] = {tw(Value(f, Element("txtZahlLeft", n))), tw(Value(f, Element("txtZahlTop", n)))};
            right = std::max(right, out.numbers[n].left);
            bottom = std::max(bottom, out.numbers[n].top);
        }
    }
    if (!euros.empty()) {
        for (const auto& p : euros)
            out.euros.push_back({p.x, p.y});
    } else {
        for (int e = 0; e < stars; ++e) {
            out.euros.push_back({tw(Value(f, Element("txtSternLeft", e))), tw(Value(f, Element("txtSternTop", e)))});
            right = std::max(right, out.euros.back().left);
            bottom = std::max(bottom, out.euros.back().top);
        }
    }
    if (!size.empty()) {
        out.fieldHeight = size[0].x;
        out.fieldWidth = size[0].y;
    } else {
        // a field reaches the next one, or its farthest cell plus a cell
        const int dx = tw(Value(f, "txtTippDistanz(0)")), dy = tw(Value(f, "txtTippDistanz(1)"));
        // Without a distance, a farthest cell at 1500 gives a field 1800 twips wide.
        out.fieldWidth = dx > 0 ? dx : right + 300;
        out.fieldHeight = dy > 0 ? dy : bottom + 300;
    }
    if (!fields.empty()) {
        for (const auto& p : fields)
            out.fields.push_back({p.x, p.y});
    } else {
        for (int k = 0; k < wanted; ++k) {
            // Margin and offset are added in 1/100 mm and converted once, so rounding errors don't
            // add up from field to field.
            const Mark off = TippfeldOffset(f, k);
            out.fields.push_back({tw(Value(f, "txtRandLeft") + off.left), tw(Value(f, "txtRandTop") + off.top)});
        }
    }
    return out;
}

} // namespace modSpielschein
