/*
 * Builds the script as one string that the helpers append to from top to bottom. BuildScript
 * writes the typed printer positions first, then the display block chosen by the library name,
 * then the optional lottery positions, and closes with the icon list. Typed values come out of the
 * Boxes map and pass through quoted; display values are computed from an origin, a pitch and a
 * running number, or taken from a fixed list. No state is kept between calls, so equal arguments
 * give equal text. A line's id ties its value to one box or cell, while the headings between are
 * script comments.
 */
#include "rcexport/RcScript.h"

#include <array>
#include <string_view>
#include <utility>

namespace rcexport {

namespace {

void line(std::string& out, std::string_view text)
{
    out += text;
    out += "\r\n";
}

// Cuts blanks at both ends, but not tabs. A text of blanks alone must leave early, because substr
// with npos as its start would throw. " 12 " gives b = 1 and e = 2, so two characters are taken.
std::string trimBlanks(std::string_view s)
{
    size_t b = s.find_first_not_of(' ');
    if (b == std::string_view::npos)
        return {};
    size_t e = s.find_last_not_of(' ');
    return std::string(s.substr(b, e - b + 1));
}

// A quote inside a value is doubled, so a typed text can neither end its
// string nor add lines to the table.
std::string quoted(std::string_view value)
{
    // The outer quotes are added here too, so callers pass the bare value: 5"6 becomes "5""6", and
    // an empty value becomes "".
    std::string q = "\"";
    for (char c : value) {
        if (c == '"')
            q += '"';
        q += c;
    }
    return q + '"';
}

void printerLine(std::string& out, int id, std::string_view value)
{
    line(out, std::to_string(id) + "\t\t" + quoted(value));
}

// Display values are always a pair in one string, such as 1110, a tab and "315;30". For a cell the
// first number is the left and the second the top.
void displayLine(std::string& out, int id, int a, int b)
{
    line(out, std::to_string(id) + "\t\"" + std::to_string(a) + ";" + std::to_string(b) + "\"");
}

// A control missing from the map counts as an empty box, so its id still gets a line and the set
// of printer ids does not depend on what was passed in.
std::string box(const Boxes& boxes, const std::string& name)
{
    auto it = boxes.find(name);
    return it == boxes.end() ? std::string() : it->second;
}

// Makes the map key of a control array's element, "txtZahlTop(0)" for the first. The index counts
// from 0 and must match the keys of Boxes exactly.
std::string element(const char* name, int i)
{
    return std::string(name) + "(" + std::to_string(i) + ")";
}

// One control array and the ids it fills: element i goes to firstId + i, for i from 0 to count -
// 1.
struct Range {
    const char* comment;
    int firstId;
    int count;
    const char* box;
};

void ranges(std::string& out, const Boxes& boxes, const Range* begin, const Range* end)
{
    for (const Range* r = begin; r != end; ++r) {
        line(out, r->comment);
        for (int i = 0; i < r->count; ++i)
            printerLine(out, r->firstId + i, trimBlanks(box(boxes, element(r->box, i))));
    }
}

// txtZahlTop(0) goes to 101 and txtZahlTop(49) to 150, right before the left values start at 151.
// A longer count there would give two boxes the same id. The same holds for 570 to 575, which must
// stay below 580.
constexpr Range kPrinter[] = {
    {"//--- TOP-Werte der Zahlen ---//", 101, 50, "txtZahlTop"},
    {"//--- LEFT-Werte der Zahlen ---//", 151, 50, "txtZahlLeft"},
    {"//--- Top-Werte der Eurozahlen(- Sterne) ---//", 201, 12, "txtSternTop"},
    {"//--- LEFT-Werte der Eurozahlen(- Sterne) ---//", 251, 12, "txtSternLeft"},
    {"//--- Top-Werte der Eurozahlen(- Sterne)-Anzahl ---//", 301, 10, "txtAnzSterneTop"},
    {"//--- LEFT-Werte der Sterne-Anzahl ---//", 351, 10, "txtAnzSterneLeft"},
    {"//--- Top-Werte der Zahlen-Anzahl ---//", 401, 6, "txtAnzZahlenTop"},
    {"//--- LEFT-Werte der Zahlen-Anzahl ---//", 451, 6, "txtAnzZahlenLeft"},
    {"//--- Top-Werte der ZIEHUNGEN ---//", 501, 10, "txtZiehungenTop"},
    {"//--- LEFT-Werte der ZIEHUNGEN ---//", 551, 10, "txtZiehungenLeft"},
    {"//--- Top-Werte der Spiel77, Super6 u. GlückSSpirale ---//", 570, 6, "txtAddGameTop"},
    {"//--- LEFT-Werte der Spiel77, Super6 u. GlückSSpirale ---//", 580, 6, "txtAddGameLeft"},
    {"//--- Top-Werte der JOKER ---//", 601, 4, "txtJokerTop"},
    {"//--- LEFT-Werte der JOKER ---//", 651, 4, "txtJokerLeft"},
    {"//--- Top-Werte der Tierkreiszeichen ---//", 701, 12, "txtZodiakTop"},
    {"//--- LEFT-Werte der Tierkreiszeichen ---//", 751, 12, "txtZodiakLeft"},
};

// Kept apart from kPrinter because BuildScript writes these behind the display block. Their ids
// start at 4000, which is also where ShipSlipLibrary begins to drop entries, so a display id must
// stay below that.
constexpr Range kOptional[] = {
    {"//--- Österreich JOKER Oben ---//", 4000, 7, "txtJokerOben"},
    {"//--- Österreich JOKER Links ---//", 4050, 7, "txtJokerLinks"},
    {"//--- Ziehungstage Oben ---//", 4200, 3, "txtTagOben"},
    {"//--- Ziehungstage Links ---//", 4210, 3, "txtTagLinks"},
};

void printerLines(std::string& out, const Boxes& boxes)
{
    ranges(out, boxes, std::begin(kPrinter), std::end(kPrinter));
    auto single = [&](const char* comment, int id, const char* name) {
        line(out, comment);
        printerLine(out, id, trimBlanks(box(boxes, name)));
    };
    // Two boxes share one id, joined by a semicolon: "12" and "30" give "12;30". With both boxes
    // empty the value is a bare ";", not an empty string.
    auto pair = [&](const char* comment, int id, const char* name) {
        line(out, comment);
        printerLine(out, id, trimBlanks(box(boxes, element(name, 0))) + ";" + trimBlanks(box(boxes, element(name, 1))));
    };
    single("//--- RAND OBEN zur Zahl1 ---//", 800, "txtRandTop");
    single("//--- RAND LINKS zur Zahl1 ---//", 801, "txtRandLeft");
    single("//--- SPIELSCHEIN BREITE/HÖHE ---//", 802, "txtScheinHeight");
    single("//--- SPIELSCHEIN LÄNGE/WEITE ---//", 803, "txtScheinWidth");
    pair("//--- Abstand Tippfeld zu Tippfeld (wenn Normalschein) ---//", 804, "txtTippDistanz");
    pair("//--- Anzahl Tippfelder auf dem Spielschen ---//", 805, "txtTippsProSchein");
    line(out, "//--- SPIELSCHEIN ---//");
    line(out, "//--- SPIELSCHEIN-INFO-POSITION ---//");
    // the info position keeps its blanks as typed
    printerLine(out, 807, box(boxes, "txtOffsetTop(7)") + ";" + box(boxes, "txtOffsetLeft(7)"));
}

// --- display blocks ---

using Pair = std::pair<int, int>;

// Fifty cells numbered down columns of `perColumn` or along rows of `perRow`.
void cells(std::string& out, int firstId, int origin, int pitch, bool downColumns, int per)
{
    for (int n = 1; n <= 50; ++n) {
        // The number is split from zero, so that n = per still belongs to the first column or row.
        // With per = 9 down columns, n = 10 gives major 1 and minor 0: column 1, row 0, and from
        // origin 30 with pitch 285 the pair 315;30. Along rows of 5, n = 7 gives column 1, row 1
        // and so 315;315.
        int major = (n - 1) / per, minor = (n - 1) % per;
        int c = downColumns ? major : minor;
        int r = downColumns ? minor : major;
        displayLine(out, firstId + n - 1, origin + pitch * c, origin + pitch * r);
    }
}

// For places that follow no simple grid: the position in the list decides the id, so the entries
// must stand in the order of the numbers they belong to. A count above N would read past the
// array.
template <size_t N>
void listed(std::string& out, int firstId, const std::array<Pair, N>& values, size_t count = N)
{
    for (size_t i = 0; i < count; ++i)
        displayLine(out, firstId + static_cast<int>(i), values[i].first, values[i].second);
}

constexpr const char* kHeightWidth = "// - Height/With der Bild-Container - //";
constexpr const char* kTableau = "// ab hier Parameter für das Zahlen-Tableou //";
constexpr const char* kLeftTop = "// --- Left-/Top-Werte der Zahlen --- //";
constexpr const char* kPreview = "// ab hier Parameter für die Druckvorschau //";
constexpr const char* kPreviewIndented = " // ab hier Parameter für die Druckvorschau //";

// Spain and Belgium share their six tip fields in one row.
void sixFieldsInARow(std::string& out)
{
    line(out, "// - Left/Top der 5 Bild-Container -- //");
    for (int k = 1; k <= 6; ++k)
        displayLine(out, 1201 + k, 767 + 887 * (k - 1), 960);
}

void spain(std::string& out)
{
    line(out, "//--- Display-Aufteilung SPANIEN, diese Werte werden ---//");
    line(out, "//--- in jedem Falle aus der DLL eingelesen ------------//");
    cells(out, 1101, 30, 285, true, 9);
    line(out, kHeightWidth);
    // Here the extent down stands first, unlike the cells' left;top: nine rows of 285 plus 30 are
    // 2595, six columns of 285 plus 30 are 1740. A change to the cells' pitch or column length has
    // to be carried over by hand.
    displayLine(out, 1201, 2595, 1740);
    sixFieldsInARow(out);
    line(out, " // - left/Top der 11 Sterne - //");
    // Stars run down columns of four: number 5 opens the second column at 480;0, and number 11
    // ends the third at 960;960.
    for (int s = 1; s <= 11; ++s)
        displayLine(out, 1300 + s, 480 * ((s - 1) / 4), 480 * ((s - 1) % 4));
}

void belgium(std::string& out)
{
    line(out, "//--- Display-Aufteilung BELGIEN, diese Werte werden ---//");
    line(out, "//--- in jedem Falle aus der DLL eingelesen ------------//");
    cells(out, 1101, 30, 285, false, 5);
    line(out, kHeightWidth);
    displayLine(out, 1201, 2880, 1455);
    sixFieldsInARow(out);
    line(out, "// - left/Top der 11 Sterne - //");
    for (int s = 1; s <= 9; ++s)
        displayLine(out, 1300 + s, 480 * ((s - 1) % 3), 480 * ((s - 1) / 3));
    // Nine stars fill a square of three by three; the last two stand in a fourth row, each midway
    // between two columns: 240 lies between 0 and 480, 720 between 480 and 960.
    displayLine(out, 1310, 240, 1440);
    displayLine(out, 1311, 720, 1440);
}

// The head of a state group's block: the tableau, its extent and the
// preview's number cells. Groups A and C set the preview apart by empty lines.
struct GroupHead {
    const char* title;
    const char* names;
    bool downColumns;
    int per;
    int extentAcross, extentDown;
    bool spaced;
};

// Ends with the heading for id 1201, so the caller must write that line next. The tableau takes
// ids 1001 to 1050 with pitch 540, the preview 1101 to 1150 with pitch 285. Id 1000 has the extent
// across first: group C's ten columns give 60 + 10 * 540 = 5460.
void groupHead(std::string& out, const GroupHead& g)
{
    line(out, g.title);
    line(out, g.names);
    line(out, kTableau);
    line(out, kLeftTop);
    cells(out, 1001, 60, 540, g.downColumns, g.per);
    line(out, kHeightWidth);
    displayLine(out, 1000, g.extentAcross, g.extentDown);
    if (g.spaced)
        line(out, "");
    line(out, g.spaced ? kPreviewIndented : kPreview);
    line(out, kLeftTop);
    cells(out, 1101, 30, 285, g.downColumns, g.per);
    if (g.spaced)
        line(out, "");
    line(out, kHeightWidth);
}

void groupA(std::string& out)
{
    groupHead(out, {"//--- Display-Aufteilung für die folgenden Bundesländer -----//",
                    "//--- BWB; RLP; SRL; HES; QX_SXN; QX_BRE; QX_SHS; ---//", true, 10, 2820, 5520, true});
    displayLine(out, 1201, 4050, 1455);
    line(out, "// - Left/Top der Bild-Container -- //");
    // Nine fields in rows of three: k = 5 is column 1, row 1, so id 1206 gets 1695;4290. The other
    // three ids are still written, as 0;0, so the block covers 1202 to 1213 without a gap.
    for (int k = 1; k <= 12; ++k) {
        if (k <= 9)
            displayLine(out, 1201 + k, 120 + 1575 * ((k - 1) % 3), 120 + 4170 * ((k - 1) / 3));
        else
            displayLine(out, 1201 + k, 0, 0);
    }
    line(out, "// - Left/Top der zwölf Eurozahlen -- //");
    for (int e = 1; e <= 12; ++e)
        displayLine(out, 1300 + e, 30 + 285 * ((e - 1) % 6), 3165 + 285 * ((e - 1) / 6));
}

void groupB(std::string& out, const std::string& slipType)
{
    groupHead(out, {"//--- Display-Aufteilung für die folgenden Bundesländer ---//", "//--- NRW, AUT, SW1  ------------//",
                    false, 5, 2820, 5520, false});
    // The slip type is compared exactly, umlauts included; other spellings take the general
    // placing below. This branch sets its own extent, fields and star numbers, and then returns.
    if (slipType == "Österreich" || slipType == "Schweiz - SWISSLOS") {
        const bool austria = slipType == "Österreich";
        displayLine(out, 1201, austria ? 4740 : 4480, 1455);
        line(out, "// - Left/Top der 7 Bild-Container -- //");
        // Austria has eight fields in one row and fills up to twelve ids with 0;0. Switzerland's
        // loop ends with its seventh field, so its last id here is 1208. The eighth Austrian field
        // lies at 120 + 7 * 1575 = 11145.
        const int fields = austria ? 8 : 7;
        for (int k = 1; k <= (austria ? 12 : 7); ++k) {
            if (k <= fields)
                displayLine(out, 1201 + k, 120 + 1575 * (k - 1), 120);
            else
                displayLine(out, 1201 + k, 0, 0);
        }
        line(out, "// - Left/Top der zwölf Eurozahlen -- //");
        if (austria) {
            // a clockwise ring around an empty middle
            listed(out, 1301, std::array<Pair, 12>{{{315, 3165}, {600, 3165}, {885, 3165}, {1170, 3480},
                                                    {1170, 3795}, {1170, 4110}, {885, 4425}, {600, 4425},
                                                    {315, 4425}, {30, 4110}, {30, 3795}, {30, 3480}}});
        } else {
            for (int e = 1; e <= 12; ++e)
                displayLine(out, 1300 + e, 225 + 375 * ((e - 1) % 3), 3000 + 375 * ((e - 1) / 3));
        }
        return;
    }
    displayLine(out, 1201, 4050, 1455);
    line(out, "// - Left/Top der Bild-Container -- //");
    for (int k = 1; k <= 12; ++k) {
        if (k <= 6)
            displayLine(out, 1201 + k, 120 + 1575 * ((k - 1) % 3), 120 + 4170 * ((k - 1) / 3));
        else
            displayLine(out, 1201 + k, 0, 0);
    }
    line(out, "// - Left/Top der 12 Eurozahlen -- //");
    // a frame of three rows below the number cells
    listed(out, 1301, std::array<Pair, 12>{{{30, 3165}, {315, 3165}, {600, 3165}, {885, 3165}, {1170, 3165},
                                            {30, 3450}, {1170, 3450}, {30, 3735}, {315, 3735}, {600, 3735},
                                            {885, 3735}, {1170, 3735}}});
}

void groupC(std::string& out, const std::string& slipType)
{
    groupHead(out, {"//--- Display-Aufteilung für die folgenden Bundesländer ---//",
                    "//--- BAY, BER, BRE, BWB, RLP, HES, NDS, SRL, SXN, THU ---//", false, 10, 5460, 2760, true});
    displayLine(out, 1201, 2080, 2880);
    line(out, "// - Left/Top der Bild-Container -- //");
    // per placing: fields across, fields in all, row pitch
    int across = 2, fields = 12, rowPitch = 1900;
    if (slipType == "Bayern")
        rowPitch = 2200;
    else if (slipType == "Thüringen")
        across = 3, fields = 9, rowPitch = 2080;
    else if (slipType == "Berlin")
        across = 5, fields = 10, rowPitch = 2360;
    for (int k = 1; k <= 12; ++k) {
        if (k <= fields)
            displayLine(out, 1201 + k, 120 + 3000 * ((k - 1) % across), 120 + rowPitch * ((k - 1) / across));
        else
            displayLine(out, 1201 + k, 0, 0);
    }
    line(out, "// - Left/Top der 12 Eurozahlen -- //");
    if (slipType == "Bayern" || slipType == "Thüringen" || slipType == "Berlin") {
        // Two rows of six. From 1170 in steps of 285 the sixth ends at 2595, right under the tenth
        // number column; Thuringia starts under the first column instead, and Berlin spreads its
        // six from 193 to 2428.
        int left = 1170, step = 285;
        if (slipType == "Thüringen")
            left = 30;
        else if (slipType == "Berlin")
            left = 193, step = 447;
        for (int j = 1; j <= 12; ++j)
            displayLine(out, 1300 + j, left + step * ((j - 1) % 6), 1485 + 285 * ((j - 1) / 6));
    } else {
        for (int j = 1; j <= 10; ++j)
            displayLine(out, 1300 + j, 30 + 285 * (j - 1), 1485);
        // Ten numbers fill the first row; eleven and twelve go beneath the ninth and tenth, whose
        // lefts are 2310 and 2595.
        displayLine(out, 1311, 2310, 1770);
        displayLine(out, 1312, 2595, 1770);
    }
}

bool oneOf(const std::string& name, std::initializer_list<const char*> names)
{
    for (const char* n : names)
        if (name == n)
            return true;
    return false;
}

} // namespace

void AppendDisplayBlock(std::string& out, const std::string& libraryName, const std::string& slipType)
{
    // The whole library name is compared. A name in none of the lists falls to group A, so a
    // display block is written in any case, and a new code needs an entry here only if it is laid
    // out otherwise.
    if (libraryName == "QX_BEL")
        belgium(out);
    else if (libraryName == "QX_ESP")
        spain(out);
    else if (oneOf(libraryName, {"QX_BAY", "QX_BWB", "QX_BER", "QX_RLP", "QX_HES", "QX_NDS", "QX_SRL", "QX_SXN",
                                 "QX_BRE", "QX_SHS", "QX_THU"}))
        groupC(out, slipType);
    else if (oneOf(libraryName, {"QX_AUT", "QX_SW1", "QX_NRW"}))
        groupB(out, slipType);
    else
        groupA(out);
}

std::string BuildScript(const std::string& slipType, const std::string& libraryName, const std::string& date,
                        const Boxes& boxes)
{
    std::string out;
    line(out, "// String Table of PRINTER- and DISPLAY-VALUES for " + slipType + " @" + date);
    line(out, "STRINGTABLE DISCARDABLE");
    line(out, "BEGIN");
    line(out, "");
    printerLines(out, boxes);
    AppendDisplayBlock(out, libraryName, slipType);
    line(out, "");
    line(out, "//--- Optionale Zusatzlotterie ---//");
    // These lines must come before END, which closes the string table; the icon lines behind it
    // are statements of their own.
    ranges(out, boxes, std::begin(kOptional), std::end(kOptional));
    line(out, "");
    line(out, "END");
    line(out, "// ICONS");
    line(out, "");
    if (libraryName == "QX_BEL" || libraryName == "QX_ESP") {
        line(out, "8500\tICON\tS.ico");
        // File names carry two digits, ids simply count on: 8509 is S09.ico and 8510 is S10.ico.
        // The second set does the same from 8600 with SB.
        for (int i = 1; i <= 16; ++i)
            line(out, std::to_string(8500 + i) + "\tICON\tS" + (i < 10 ? "0" : "") + std::to_string(i) + ".ico");
        line(out, "8600\tICON\tSB.ico");
        for (int i = 1; i <= 16; ++i)
            line(out, std::to_string(8600 + i) + "\tICON\tSB" + (i < 10 ? "0" : "") + std::to_string(i) + ".ico");
    }
    line(out, "// BITMAPS");
    return out;
}

} // namespace rcexport
