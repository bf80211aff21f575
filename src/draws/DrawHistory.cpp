/*
 * Keeps the draws of one lottery as rows of text cells, read from a semicolon-separated draws text
 * and saved back to it and to a binary record file with a sorted copy. Free functions parse,
 * normalise and check the rows; DrawHistory edits them by cell, by pasted result page or by
 * filling in quotas. A save first turns the stored rows into records, then writes text, records,
 * sorted copy and last a note of what the records came from. A row still being added stays last
 * and out of the saves. Other functions rebuild the record files when that note no longer fits.
 */
#include "draws/DrawHistory.h"

#include "core/Globals.h"
#include "core/Lesegrenzen.h"
#include "core/Lotterie.h"
#include "core/Quellkennung.h"
#include "core/RecordFile.h"
#include "core/modMain.h"
#include "core/VbRuntime.h"
#include "core/VbString.h"
#include "core/Zahlnotation.h"
#include "draws/modDateiOperationen.h"
#include "draws/modSaveRestore.h"
#include "draws/Ziehungstage.h"
#include "core/Gewinnklassen.h"
#include "draws/modZiehungsDaten_paste.h"
#include "platform/Paths.h"
#include "platform/FileAt.h"
#include "platform/TextFile.h"
#include "platform/WorkFile.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <limits>
#include <mutex>
#include <set>
#include <sys/stat.h>

namespace draws {

using namespace modZiehungsDaten;

namespace {

bool dhLeer(std::string_view s) { return vb::TrimBlanks(s).empty(); }

// Takes out one kind of mark wherever it stands; MakePrizeQuoten uses it to drop grouping dots
// before a fallback reading.
std::string dhOhne(std::string_view s, char c)
{
    std::string out;
    for (char ch : s)
        if (ch != c)
            out += ch;
    return out;
}

int dhAnzahl(std::string_view s, char c) { return static_cast<int>(std::count(s.begin(), s.end(), c)); }

// A count of winners is whole: digits in groups of three after one kind of
// mark ("3.132.591", "1,288", "1'288") are grouped on every desktop, though
// the amount reader would take a lone "1,288" for a decimal.
std::optional<double> dhGruppierteZahl(std::string_view s)
{
    // lauf counts the digits since the last mark and gruppen the marks seen. "1,288" meets its
    // mark at lauf 1, ends with lauf 3 and gives 1288; "12.50" ends with lauf 2 and gives nothing.
    char mark = 0;
    size_t lauf = 0, gruppen = 0;
    double n = 0;
    for (char ch : s) {
        if (ch >= '0' && ch <= '9') {
            n = n * 10 + (ch - '0');
            ++lauf;
            continue;
        }
        // A mark must be of the kind seen first and follow one to three digits, and exactly three
        // once a group has been closed. So "1.234,567" is refused for its mixed marks and
        // "1234.567" for its four leading digits.
        if ((ch != '.' && ch != ',' && ch != '\'') || (mark && ch != mark) || lauf == 0 || lauf > 3 ||
            (gruppen > 0 && lauf != 3))
            return std::nullopt;
        mark = ch;
        lauf = 0;
        ++gruppen;
    }
    // Without a mark there is no grouping to judge, so plain "1288" and empty text give nothing
    // here and PruefeEingabe falls back to the amount reader.
    if (gruppen == 0 || lauf != 3)
        return std::nullopt;
    return n;
}

// Both positions count from 1. The reason is set behind the quoted cell text, so it has to read as
// the rest of that sentence, as in "ist keine Zahl.".
Fehler dhFehler(int zeile, int spalte, const std::string& text, const std::string& grund, lotterie::Lotterie l)
{
    Fehler f;
    f.zeile = zeile;
    f.spalte = spalte;
    f.meldung = "Ziehung " + std::to_string(zeile) + ", Feld \"" + SpaltenCaption(spalte, l) + "\": \"" + text + "\" " + grund;
    return f;
}

} // namespace

namespace {

// The next line of a draws text that holds a draw, from `pos` on, without
// its line end and the blanks around it; none at the end of the text. A last
// line without its line end is a draw all the same, as an editor may have
// saved it.
std::optional<std::string_view> zqNaechsteZeile(std::string_view text, size_t& pos)
{
    // The returned view points into the text, which must outlive it. After a last line without its
    // line end, pos becomes one more than the text's size; this test ends the next call before
    // find or substr sees that position.
    while (pos < text.size()) {
        size_t lf = text.find('\n', pos);
        if (lf == std::string_view::npos)
            lf = text.size();
        std::string_view line = text.substr(pos, lf - pos);
        pos = lf + 1;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        line = vb::TrimBlanks(line);
        if (!line.empty())
            return line;
    }
    return std::nullopt;
}

Zeile zqZeile(std::string_view line, int anzKlassen)
{
    // Starting with kSpalten empty cells means a short line still gives a full row. Fields beyond
    // the last column are dropped, since the loop stops at kSpalten.
    Zeile row(kSpalten);
    size_t f = 0, start = 0;
    while (f < kSpalten) {
        size_t semi = line.find(';', start);
        std::string_view field = line.substr(start, semi == std::string_view::npos ? std::string_view::npos : semi - start);
        row[f++] = std::string(vb::TrimBlanks(field));
        if (semi == std::string_view::npos)
            break;
        start = semi + 1;
    }
    // A date that cannot be read keeps its text, so that ZeileZuSatz can refuse it and quote what
    // stands there.
    std::string& datum = row[static_cast<size_t>(Nr(Spalte::Datum) - 1)];
    if (auto d = LeseDatum(datum))
        datum = FormatDatum(*d);
    BetraegeEinheitlich(row, anzKlassen);
    // A zero is put in front and the last two characters are kept: "7" becomes "07" and "12" stays
    // "12". An empty cell becomes "0", which ZeileZuSatz later reports as a missing number.
    for (int c = Nr(Spalte::Z1); c <= Nr(Spalte::S2); ++c) {
        std::string z = "0" + row[static_cast<size_t>(c - 1)];
        row[static_cast<size_t>(c - 1)] = z.substr(z.size() >= 2 ? z.size() - 2 : 0);
    }
    return row;
}

} // namespace

std::vector<Zeile> ParseZQText(std::string_view text, int anzKlassen)
{
    std::vector<Zeile> rows;
    // Costs one extra pass over the text to get the exact row count; both passes use the same line
    // reader, so blank lines are left out of both.
    rows.reserve(ZQZeilenZahl(text));
    size_t pos = 0;
    while (const auto line = zqNaechsteZeile(text, pos))
        rows.push_back(zqZeile(*line, anzKlassen));
    return rows;
}

size_t ZQZeilenZahl(std::string_view text)
{
    size_t n = 0, pos = 0;
    while (zqNaechsteZeile(text, pos))
        ++n;
    return n;
}

std::optional<Zeile> ZQZeile(std::string_view text, size_t index, int anzKlassen)
{
    // The index counts from 0 and passes over blank lines, as the positions in ParseZQText's
    // result do. The lines before it are found but not split into fields; an index past the last
    // draw gives nothing.
    size_t pos = 0;
    for (size_t i = 0; const auto line = zqNaechsteZeile(text, pos); ++i)
        if (i == index)
            return zqZeile(*line, anzKlassen);
    return std::nullopt;
}

void BetraegeEinheitlich(Zeile& row, int anzKlassen)
{
    // A short row is widened first, because the loop writes to cells by column without a check of
    // its own.
    if (row.size() < static_cast<size_t>(kSpalten))
        row.resize(kSpalten);
    // Slots above the lottery's number of classes are left as they are. In the others an empty
    // cell becomes zero, while text that is no amount stays unchanged, so that the later check can
    // name it instead of finding a silent zero.
    for (int k = 1; k <= anzKlassen && k <= kSlots; ++k) {
        std::string& w = row[static_cast<size_t>(SpalteGewinner(k) - 1)];
        if (auto v = dhLeer(w) ? std::optional<double>(0) : zahlnotation::LeseBetrag(w))
            w = ZellGanz(*v);
        std::string& q = row[static_cast<size_t>(SpalteQuote(k) - 1)];
        if (auto v = dhLeer(q) ? std::optional<double>(0) : zahlnotation::LeseBetrag(q))
            q = ZellBetrag(*v);
    }
}

std::string ZQText(const std::vector<Zeile>& rows)
{
    // Writes the form zqNaechsteZeile and zqZeile read: cells parted by semicolons and a CR LF
    // after every row, the last one too.
    std::string out;
    for (const auto& row : rows) {
        std::string line;
        for (size_t i = 0; i < row.size(); ++i) {
            if (i)
                line += ';';
            line += row[i];
        }
        out += vb::TrimBlanks(line);
        out += "\r\n";
    }
    return out;
}

std::optional<Fehler> ZeileZuSatz(const Zeile& row, int zeileNr, ZiehungSatz& out, lotterie::Lotterie l)
{
    // A column the row does not have reads as empty, so short rows go through the same checks as
    // full ones.
    auto cell = [&](int c) -> std::string { return c - 1 < static_cast<int>(row.size()) ? row[static_cast<size_t>(c - 1)] : std::string(); };
    // The record is reset before the first check and filled step by step. When an error is
    // returned it is only partly filled and must not be used.
    out = ZiehungSatz{};
    std::string grund;
    auto datum = LeseDatum(cell(Nr(Spalte::Datum)), &grund);
    if (!datum)
        return dhFehler(zeileNr, Nr(Spalte::Datum), cell(Nr(Spalte::Datum)),
                        "ist kein gültiges Datum" + (grund.empty() ? "" : ": " + grund) + ".", l);
    out.SetDatum(FormatDatum(*datum));
    out.SetWoche(modSaveRestore::GetZiehungswoche(*datum) + " ");
    // every analysis counts on five different numbers 1..50 and two
    // different Euro numbers in range: a draw without them is refused
    const int sterne = gAnzStars > 0 ? gAnzStars : 12;
    for (int c = Nr(Spalte::Z1); c <= Nr(Spalte::S2); ++c) {
        std::string t = cell(c);
        if (!dhLeer(t) && !HatFuehrendeZahl(t))
            return dhFehler(zeileNr, c, t, "ist keine Zahl.", l);
        // the reader shows a missing number as 0
        const double v = RundeGerade(FuehrendeZahl(t));
        // Tested before the range so that an absent number gets its own message. An empty cell
        // gets here as well, because the test above lets blanks pass.
        if (v == 0) {
            Fehler f = dhFehler(zeileNr, c, t, "", l);
            f.meldung = "Ziehung " + std::to_string(zeileNr) + ", Feld \"" + SpaltenCaption(c, l) + "\": die Zahl fehlt.";
            return f;
        }
        if (v < 1 || v > (c <= Nr(Spalte::Z5) ? 50 : sterne))
            return dhFehler(zeileNr, c, t, "liegt außerhalb des zulässigen Bereichs.", l);
        // Looks back only within the number's own group: a main number from Z1 on, a Euro number
        // from S1 on. A 7 may therefore stand among both groups, but 7 and "07" within one group
        // are a repetition, since values and not texts are compared.
        for (int j = c <= Nr(Spalte::Z5) ? Nr(Spalte::Z1) : Nr(Spalte::S1); j < c; ++j)
            if (RundeGerade(FuehrendeZahl(cell(j))) == v)
                return dhFehler(zeileNr, c, t, "steht in dieser Ziehung zweimal.", l);
        if (c <= Nr(Spalte::Z5))
            out.Zahlen[c - Nr(Spalte::Z1)] = static_cast<uint8_t>(v);
        else
            out.Eurozahlen[c - Nr(Spalte::S1)] = static_cast<uint8_t>(v);
    }
    // Runs over every slot of the record, not just the classes of this lottery; an empty cell
    // gives 0, so unused slots cause no error.
    for (int k = 1; k <= kSlots; ++k) {
        const std::string w = cell(SpalteGewinner(k));
        double v = 0;
        if (!dhLeer(w)) {
            const auto gelesen = zahlnotation::LeseBetrag(w);
            if (!gelesen)
                return dhFehler(zeileNr, SpalteGewinner(k), w, "ist keine Zahl.", l);
            v = RundeGerade(*gelesen);
        }
        // The bound keeps the conversion below defined: a double outside the range of int32_t may
        // not be cast to it.
        if (v < 0 || v > std::numeric_limits<int32_t>::max())
            return dhFehler(zeileNr, SpalteGewinner(k), w, "liegt außerhalb des zulässigen Bereichs.", l);
        out.Gewinner[k - 1] = static_cast<int32_t>(v);

        const std::string q = cell(SpalteQuote(k));
        if (dhLeer(q)) {
            out.Quote[k - 1] = 0;
        } else if (auto qv = zahlnotation::LeseBetrag(q); qv && *qv >= 0) {
            out.Quote[k - 1] = *qv;
        } else {
            // qv tells the two refusals apart: a value that was read but is negative is out of
            // range, while text that gave no value is no number.
            return dhFehler(zeileNr, SpalteQuote(k), q, qv ? "liegt außerhalb des zulässigen Bereichs." : "ist keine Zahl.", l);
        }
    }
    return std::nullopt;
}

std::optional<std::string> FolgeFehler(std::string_view vorher, std::string_view datum)
{
    // A date equal to the one before is refused too, as the later one must be strictly greater. If
    // either date cannot be read there is no verdict here; ZeileZuSatz is what reports an
    // unreadable date.
    const auto a = LeseDatum(vorher), b = LeseDatum(datum);
    if (!a || !b || *b > *a)
        return std::nullopt;
    return "das Datum " + std::string(vb::TrimBlanks(datum)) + " folgt nicht auf das der Ziehung davor (" +
           std::string(vb::TrimBlanks(vorher)) + "); die Ziehungen müssen nach dem Datum geordnet sein.";
}

namespace {

std::optional<Fehler> dhFolge(const std::vector<Zeile>& rows, size_t i)
{
    // The first row has no predecessor. For the others i is an index from 0, while the message and
    // the result name draw i + 1.
    if (i == 0)
        return std::nullopt;
    auto datum = [&](size_t r) -> std::string_view {
        const Zeile& z = rows[r];
        return z.size() >= static_cast<size_t>(Nr(Spalte::Datum)) ? std::string_view(z[static_cast<size_t>(Nr(Spalte::Datum) - 1)])
                                                                   : std::string_view();
    };
    const auto grund = FolgeFehler(datum(i - 1), datum(i));
    if (!grund)
        return std::nullopt;
    Fehler f;
    f.zeile = static_cast<int>(i + 1);
    f.spalte = Nr(Spalte::Datum);
    f.meldung = "Ziehung " + std::to_string(i + 1) + ": " + *grund;
    return f;
}

} // namespace

std::optional<Fehler> ZeilenZuSaetzen(const std::vector<Zeile>& rows, std::vector<ZiehungSatz>& out, lotterie::Lotterie l)
{
    // The list has its full length from the start, so after an error it still holds default
    // records from the failing row on. Callers may use it only when nothing is returned.
    out.assign(rows.size(), ZiehungSatz{});
    for (size_t i = 0; i < rows.size(); ++i) {
        // The row itself is checked before its order. An unreadable date is thus reported as such,
        // and dhFolge compares dates that have both passed.
        if (auto f = ZeileZuSatz(rows[i], static_cast<int>(i + 1), out[i], l))
            return f;
        if (auto f = dhFolge(rows, i))
            return f;
    }
    return std::nullopt;
}

std::optional<Fehler> PruefeZQText(std::string_view text, lotterie::Lotterie l)
{
    // Goes through the parser that Load uses, so a text is judged after the same normalising of
    // dates, numbers and amounts.
    return PruefeZeilen(ParseZQText(text, Gewinnklassen::Anzahl(l)), l);
}

std::optional<Fehler> PruefeZeilen(const std::vector<Zeile>& rows, lotterie::Lotterie l)
{
    // One scratch record serves all rows: the checks are those of ZeilenZuSaetzen, but the
    // converted draws are not kept.
    ZiehungSatz satz;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (auto f = ZeileZuSatz(rows[i], static_cast<int>(i + 1), satz, l))
            return f;
        if (auto f = dhFolge(rows, i))
            return f;
    }
    return std::nullopt;
}

Pruefung PruefeEingabe(const Zeile& row, int r, int c, const std::string& t, const std::string& gemerkt, bool neueZeile)
{
    Pruefung p;
    auto cell = [&](int col) -> std::string { return col - 1 < static_cast<int>(row.size()) ? row[static_cast<size_t>(col - 1)] : std::string(); };
    // Counts and quotas alternate from column to column, so an even distance from the first column
    // of a kind marks a cell of that kind.
    const bool quote = c >= Nr(Spalte::Quote1) && c <= kSpalten && (c - Nr(Spalte::Quote1)) % 2 == 0;
    const bool gewinner = c >= Nr(Spalte::Gewinner1) && c <= kSpalten && (c - Nr(Spalte::Gewinner1)) % 2 == 0;
    // counts and quotas read in every notation a page or a draws text gives
    const bool betrag = quote || gewinner;
    // a date is one on every desktop, not only where its dots group a number
    const bool datum = c == Nr(Spalte::Datum) && LeseDatum(t).has_value();
    const bool zahl = datum || (betrag ? zahlnotation::LeseBetrag(t).has_value() : IstZahl(t));
    // A refused entry still yields a text for the cell: what was remembered for it, or zero in the
    // column's form if nothing was. Eingabe writes that text into the row, which undoes the
    // typing.
    auto invalid = [&]() {
        p.gueltig = false;
        p.zellText = !dhLeer(gemerkt) ? gemerkt : quote ? ZellBetrag(0) : std::string("0");
        return p;
    };
    // An empty entry passes this test and is judged by its column below. Two marks side by side,
    // as in "1.,5", are refused whatever a reader might make of them.
    if ((!dhLeer(t) && !zahl) || t.find(",.") != std::string::npos || t.find(".,") != std::string::npos ||
        t.find("..") != std::string::npos || t.find(",,") != std::string::npos)
        return invalid();
    const double v = FuehrendeZahl(t);
    p.zellText = t;
    if (c == Nr(Spalte::Zhg)) {
        if (v != r)
            return invalid();
    } else if (c == Nr(Spalte::Datum)) {
        if (auto d = LeseDatum(t))
            p.zellText = FormatDatum(*d);
    } else if (c >= Nr(Spalte::Z1) && c <= Nr(Spalte::S2)) {
        const bool haupt = c <= Nr(Spalte::Z5);
        const double hi = haupt ? 50 : gAnzStars;
        if (t.find('.') != std::string::npos || t.find(',') != std::string::npos || v > hi || v < 1)
            return invalid();
        const int von = haupt ? Nr(Spalte::Z1) : Nr(Spalte::S1), bisSp = haupt ? Nr(Spalte::Z5) : Nr(Spalte::S2);
        // A number already in its group is refused in a stored row. In the row being added the
        // entry sets wiederholung instead and the cell is emptied for another number.
        for (int j = von; j <= bisSp; ++j) {
            if (j == c || !HatFuehrendeZahl(cell(j)) || FuehrendeZahl(cell(j)) != v)
                continue;
            if (!neueZeile)
                return invalid();
            p.wiederholung = true;
        }
        p.zellText = p.wiederholung ? std::string() : Zweistellig(static_cast<int>(v));
    } else if (gewinner) {
        // The grouped reading comes first, so "1,288" winners are 1288 and not 1.288 rounded; text
        // without such groups, such as "1288", goes to the amount reader.
        const double n = dhLeer(t) ? 0 : dhGruppierteZahl(t).value_or(zahlnotation::LeseBetrag(t).value_or(0));
        if (n > 300000000 || n < 0)
            return invalid();
        p.zellText = ZellGanz(n);
    } else if (quote) {
        if (dhAnzahl(t, ',') > 1 || v > 500000000 || v < 0)
            return invalid();
        // An emptied quota takes back its remembered text, or zero if there was none. The result
        // is then written in the one notation of the cells, unless it cannot be read as an amount.
        std::string s = dhLeer(t) ? (dhLeer(gemerkt) ? ZellBetrag(0) : gemerkt) : t;
        auto q = zahlnotation::LeseBetrag(s);
        p.zellText = q ? ZellBetrag(*q) : s;
    }
    return p;
}

bool NeueZeileVollstaendig(const Zeile& row)
{
    // Looks only at presence and range. A repeated number or an unreadable date passes here and is
    // refused by ZeileZuSatz when the row is saved.
    for (int c = Nr(Spalte::Z1); c <= Nr(Spalte::S2); ++c) {
        // The two branches differ in value category, so the conditional gives a temporary copy;
        // binding it to a const reference keeps it alive for the rest of the loop body.
        const std::string& t = c - 1 < static_cast<int>(row.size()) ? row[static_cast<size_t>(c - 1)] : std::string();
        double v = FuehrendeZahl(t);
        double hi = c <= Nr(Spalte::Z5) ? 50 : gAnzStars;
        if (!HatFuehrendeZahl(t) || v < 1 || v > hi)
            return false;
    }
    return true;
}

bool MakePrizeQuoten(std::vector<Zeile>& rows)
{
    // the cells as every other reader takes them, in whatever notation
    auto plain = [](const std::string& s) {
        // Text the amount reader refuses is read by its leading number, with dots taken as
        // grouping and the comma as the decimal mark.
        return zahlnotation::LeseBetrag(s).value_or(FuehrendeZahl(vb::Replace(dhOhne(s, '.'), ",", ".")));
    };
    static const double kFaktor[3] = {32, 7.4, 2.1};
    bool changed = false;
    for (Zeile& row : rows) {
        if (row.size() < static_cast<size_t>(kSpalten))
            row.resize(kSpalten);
        // The missing quotas are derived from class 5, as winners times quota. With 10 winners at
        // 100 the product is 1000, and classes 1 to 3 get 32000, 7400 and 2100. Without a class 5
        // amount the product, and so each filled quota, is zero.
        double w = RundeGerade(plain(row[static_cast<size_t>(SpalteGewinner(5) - 1)]));
        double p = w * plain(row[static_cast<size_t>(SpalteQuote(5) - 1)]);
        for (int k = 1; k <= 3; ++k) {
            std::string& q = row[static_cast<size_t>(SpalteQuote(k) - 1)];
            // the loader writes 0,00 into every empty quota: zero counts as missing
            if (!dhLeer(q) && plain(q) != 0)
                continue;
            q = zahlnotation::Schreibe(kFaktor[k - 1] * p, 1, ZellNotation()) + "0";
            // Set for every quota written, even if the new text equals the old one. MakePrize
            // therefore compares the rows itself to count the changed draws.
            changed = true;
        }
    }
    return changed;
}


// ---------------------------------------------------------------------------

namespace {

// The question before a page replaces a stored draw: the stored values and
// the page's side by side, those that change marked.
std::string dhVergleich(const Zeile& alt, int nr, const modZiehungsDaten::Ergebnisseite& seite, int klassen,
                        lotterie::Lotterie l)
{
    auto zelle = [&](int c) { return c - 1 < static_cast<int>(alt.size()) ? std::string(vb::TrimBlanks(alt[static_cast<size_t>(c - 1)])) : std::string(); };
    std::string altZahlen, neuZahlen;
    for (int c = Nr(Spalte::Z1); c <= Nr(Spalte::S2); ++c) {
        // The first number gets no separator, the first Euro number " / " and the others a blank.
        // The page's numbers are built in the same form, as the two texts are compared as strings
        // below.
        altZahlen += (c == Nr(Spalte::S1) ? " / " : c == Nr(Spalte::Z1) ? "" : " ") + zelle(c);
        if (seite.zahlen.size() == 7)
            neuZahlen += (c == Nr(Spalte::S1) ? " / " : c == Nr(Spalte::Z1) ? "" : " ") +
                         modZiehungsDaten::Zweistellig(seite.zahlen[static_cast<size_t>(c - Nr(Spalte::Z1))]);
    }
    std::vector<std::string> geaendert;
    std::string zeilen;
    auto zeile = [&](const std::string& name, const std::string& a, const std::string& n, const std::string& kurz) {
        // A difference in text is what counts as a change, so both sides must be in the same
        // notation. The short name collected here goes into the closing sentence of the question.
        const bool anders = a != n;
        if (anders)
            geaendert.push_back(kurz);
        zeilen += (anders ? "* " : "   ") + name + ": " + a + "  |  " + n + "\r\n";
    };
    if (seite.zahlen.size() == 7)
        zeile("Zahlen", altZahlen, neuZahlen, "die Zahlen");
    else
        zeilen += "   Zahlen: " + altZahlen + "  |  (die Seite nennt keine; sie bleiben)\r\n";
    // each class where the stored draw keeps it, its values in the page's notation
    auto wert = [&](int spalte, bool betrag) {
        // The stored row may keep a class in another column, so the column is looked up first. A
        // cell that is no amount is shown as it stands.
        const std::string t = zelle(modZiehungsDaten::ZellSpalte(alt, spalte, l));
        const auto v = zahlnotation::LeseBetrag(t);
        return !v ? t : betrag ? modZiehungsDaten::ZellBetrag(*v) : modZiehungsDaten::ZellGanz(*v);
    };
    // Ends at the classes of the lottery or of the page, whichever are fewer. The quotas are read
    // with the same index, so the page must hold at least as many quotas as counts.
    for (int k = 1; k <= klassen && k <= static_cast<int>(seite.gewinner.size()); ++k) {
        const std::string a = wert(modZiehungsDaten::SpalteGewinner(k), false) + " x " + wert(modZiehungsDaten::SpalteQuote(k), true);
        const std::string n = modZiehungsDaten::ZellGanz(seite.gewinner[static_cast<size_t>(k - 1)]) + " x " +
                              modZiehungsDaten::ZellBetrag(seite.quoten[static_cast<size_t>(k - 1)]);
        zeile("Klasse " + std::to_string(k) + " (" + Gewinnklassen::Label(k) + ")", a, n, "Klasse " + std::to_string(k));
    }
    std::string s = "Die Ziehung " + std::to_string(nr) + " vom " + zelle(Nr(Spalte::Datum)) +
                    " ist bereits gespeichert; die eingefügte Seite ist vom selben Tag.\r\n\r\n"
                    "   gespeichert  |  Seite (Gewinner x Quote)\r\n" + zeilen + "\r\n";
    if (geaendert.empty())
        return s + "Die Seite ändert nichts an der Ziehung " + std::to_string(nr) + ". Soll sie trotzdem gespeichert werden?";
    std::string liste;
    // Joins the names as in "die Zahlen, Klasse 1 und Klasse 3"; a single name gets no separator.
    for (size_t i = 0; i < geaendert.size(); ++i)
        liste += (i == 0 ? "" : i + 1 == geaendert.size() ? " und " : ", ") + geaendert[i];
    return s + "Mit * markiert: was die Seite ändert (" + liste + ").\r\nSoll die Ziehung " + std::to_string(nr) +
           " mit den Werten der Seite überschrieben werden?";
}

std::string dhDateiFehler(const std::string& path, const std::string& was)
{
    return "Die Datei \r\n\"" + path + "\"\r\n konnte nicht " + was;
}

// A draws text's bytes, only from a regular file within the bounds of its
// kind; `grund` says why not (which line, what lies at the name).
std::optional<std::string> dhLiesText(const std::string& pfad, int* err = nullptr, std::string* grund = nullptr)
{
    return platform::ReadBounded(pfad, lesegrenzen::kZiehungsText, err, grund);
}

// A record file's bytes, no more than the most draws it can hold.
std::optional<std::string> dhLiesSaetze(const std::string& pfad)
{
    return platform::ReadBounded(pfad, lesegrenzen::kZiehungsSaetze);
}

std::string dhMitGrund(std::string meldung, const std::string& grund)
{
    return grund.empty() ? meldung : meldung + "\r\n\r\n" + grund;
}

// The notation amounts were read under: the same text reads otherwise under
// other marks.
std::string dhLesart()
{
    return gTausenderTrenner + "|" + gDezimalTrenner;
}

std::string_view dhBytes(const std::vector<ZiehungSatz>& saetze)
{
    // A view of the records' own memory, without a copy. It holds only while the vector lives and
    // is not resized or changed.
    return {reinterpret_cast<const char*>(saetze.data()), saetze.size() * sizeof(ZiehungSatz)};
}

// Records what the record file was made from; without a record (no text to
// name, a failed write) the next check rebuilds it.
void dhMerkeQuelle(const std::string& textPfad, const std::string& ziehungsDatei, std::string_view saetze)
{
    // The text is read back from disk, so it must already be written when a save gets here. If it
    // cannot be read, an older note is removed, since it would vouch for records it does not
    // describe.
    const auto text = dhLiesText(textPfad);
    if (!text) {
        quellkennung::Entferne(ziehungsDatei);
        return;
    }
    // Only the file name goes into the note, not its folder, so moving the folder does not make
    // the note differ.
    auto k = quellkennung::VonQuelle(std::filesystem::path(textPfad).filename().string(), *text, dhLesart());
    quellkennung::MitDatei(k, saetze);
    if (!quellkennung::Schreibe(ziehungsDatei, k))
        quellkennung::Entferne(ziehungsDatei);
}

// The sorted copy holds the sorted records of `saetze`.
bool dhSortiertPasst(const std::string& sortiert, const std::string& saetze)
{
    // A size that is no multiple of the record size means a broken last record; such a file cannot
    // match any sorted copy.
    if (saetze.size() % sizeof(ZiehungSatz) != 0)
        return false;
    // The bytes are copied into a vector of records because a string's buffer need not have the
    // alignment a record requires.
    std::vector<ZiehungSatz> recs(saetze.size() / sizeof(ZiehungSatz));
    std::copy(saetze.begin(), saetze.end(), reinterpret_cast<char*>(recs.data()));
    const auto soll = modDateiOperationen::SortiertBytes(std::move(recs));
    // The sorted file is compared byte for byte with a fresh sort. One that cannot be read gives
    // an empty optional, which differs from any content and so counts as not fitting.
    return soll && dhLiesSaetze(sortiert) == *soll;
}

} // namespace

void DrawHistory::nimm(lotterie::Lotterie lot, const std::string& textPfad, const std::string& ziehungsDatei)
{
    lotterie_ = lot;
    textPfad_ = textPfad;
    ziehungsDatei_ = ziehungsDatei;
    // until the rows hold the file again nothing may be saved from them
    geladen_ = false;
    neu_ = false;
    rows_.clear();
}

DrawHistory::Laden DrawHistory::Load(lotterie::Lotterie lot, const std::string& textPfad, const std::string& ziehungsDatei)
{
    nimm(lot, textPfad, ziehungsDatei);
    lesegrund_.clear();
    Laden status = Laden::Geladen;
    int err = 0;
    if (auto text = platform::ReadTextFile(textPfad, lesegrenzen::kZiehungsText, &err, &lesegrund_)) {
        rows_ = ParseZQText(*text, Klassen());
        geladen_ = true;
    } else {
        // Only ENOENT counts as a missing text. Other failures are told apart because Ladefehler
        // adds the reason left in lesegrund_ for them.
        status = err == ENOENT ? Laden::Fehlt : Laden::Unlesbar;
    }
    // Told after a failure too: nimm has emptied the rows by then, and listeners would otherwise
    // go on showing the former draws.
    melde(Aenderung::Ersetzt);
    return status;
}

bool DrawHistory::NeuBeginnen(lotterie::Lotterie lot, const std::string& textPfad, const std::string& ziehungsDatei)
{
    // Starts empty only where nothing would be lost: anything lying at the text's name, even a
    // folder, or a record count other than zero refuses it and leaves this object unchanged.
    if (platform::WhatLiesAt(textPfad).kind != platform::FileKind::Nothing ||
        RecordFile<ZiehungSatz>::CountOf(ziehungsDatei) != 0)
        return false;
    lotterie_ = lot;
    textPfad_ = textPfad;
    ziehungsDatei_ = ziehungsDatei;
    rows_.clear();
    neu_ = false;
    // With no rows and no records on disk speicherbar lets saves pass, so the first draw can be
    // added without a text having been loaded.
    geladen_ = true;
    melde(Aenderung::Ersetzt);
    return true;
}

Ergebnis DrawHistory::Ladefehler(Laden l, const std::string& textPfad, const std::string& grund)
{
    Ergebnis e;
    if (l == Laden::Geladen)
        return e;
    e.titel = "Dateifehler";
    e.fehler = l == Laden::Fehlt ? dhDateiFehler(textPfad, "gefunden werden")
                                 : dhMitGrund(dhDateiFehler(textPfad, "eingelesen werden") + "\r\n\r\nFehler nach Pos: 7", grund);
    return e;
}

bool DrawHistory::SchonGemeldet(const std::string& textPfad, const std::string& meldung)
{
    static std::mutex m;
    static std::set<std::string> gemeldet;
    // the text as it is now, whatever the path's spelling: one fault of a
    // text is told once, whichever reader met it first (the start's rebuild
    // says it in other words than the draws view); a changed text is told again
    (void)meldung;
    // The key is made of device, inode, size and modification time, so two spellings of one path
    // give the same key. Where no stamp can be had the path itself stands in.
    std::string stand;
    if (const auto st = platform::StampOf(textPfad))
        stand += std::to_string(st->dev) + ' ' + std::to_string(st->ino) + ' ' + std::to_string(st->size) + ' ' +
                 std::to_string(st->mtimeNs);
    else
        stand += textPfad;
    std::lock_guard lock(m);
    // Asking also records: the first call for a state of the text returns false and the following
    // ones true. Call it only when the message will be shown on false.
    return !gemeldet.insert(stand).second;
}

Ergebnis DrawHistory::Uebernehmen(lotterie::Lotterie lot, const std::string& textPfad, const std::string& ziehungsDatei)
{
    // The stored rows are copied before Load, which clears them; the copy is what the counts of
    // changed and added draws are taken from.
    const std::vector<Zeile> alt = gespeicherteZeilen();
    const Laden l = Load(lot, textPfad, ziehungsDatei);
    if (l != Laden::Geladen)
        return Ladefehler(l, textPfad, lesegrund_);
    return speichereUebernommene(alt);
}

Ergebnis DrawHistory::Uebernehmen(lotterie::Lotterie lot, const std::string& textPfad, const std::string& ziehungsDatei,
                                  std::vector<Zeile> zeilen)
{
    const std::vector<Zeile> alt = gespeicherteZeilen();
    // nimm clears the rows and bars saving, so the given rows and geladen_ have to be set after
    // it.
    nimm(lot, textPfad, ziehungsDatei);
    rows_ = std::move(zeilen);
    geladen_ = true;
    melde(Aenderung::Ersetzt);
    return speichereUebernommene(alt);
}

Ergebnis DrawHistory::speichereUebernommene(const std::vector<Zeile>& alt)
{
    // a text with a bad draw is shown as it stands, but the record files
    // keep the draws they hold
    Ergebnis e = SpeichereSaetze();
    // Rows are compared at the same position. With 100 old rows, 102 new ones and one of the first
    // 100 altered, geaendert grows by 1 and hinzugefuegt is 2; a shorter text gives a negative
    // hinzugefuegt.
    for (size_t i = 0; i < std::min(alt.size(), rows_.size()); ++i)
        if (alt[i] != rows_[i])
            ++e.geaendert;
    e.hinzugefuegt = Rows() - static_cast<int>(alt.size());
    return e;
}

std::string DrawHistory::Text(int r, int c) const
{
    // Rows and columns count from 1 for callers; a position outside the table reads as empty
    // instead of failing.
    if (r < 1 || r > Rows() || c < 1 || c > kSpalten)
        return {};
    const Zeile& row = Row(r);
    return c - 1 < static_cast<int>(row.size()) ? row[static_cast<size_t>(c - 1)] : std::string();
}

void DrawHistory::SetzeZelle(int r, int c, const std::string& t)
{
    if (r < 1 || r > Rows() || c < 1 || c > kSpalten)
        return;
    // Changes the row in memory only: nothing is saved and no listener is told, which is left to
    // the caller.
    Zeile& row = rows_[static_cast<size_t>(r - 1)];
    if (row.size() < static_cast<size_t>(kSpalten))
        row.resize(kSpalten);
    row[static_cast<size_t>(c - 1)] = t;
}

Pruefung DrawHistory::Eingabe(int r, int c, const std::string& t, const std::string& gemerkt, Ergebnis* gespeichert)
{
    if (r < 1 || r > Rows())
        return Pruefung{false, gemerkt, false};
    Pruefung p = PruefeEingabe(Row(r), r, c, t, gemerkt, neu_ && r == Rows());
    // Written even when the entry was refused, since zellText then holds the text to go back to.
    SetzeZelle(r, c, p.zellText);
    // A number emptied as a repetition in the new row triggers no save. Any save made while a row
    // is being added covers the stored rows only.
    if (p.gueltig && (IstZahl(p.zellText) || (c == Nr(Spalte::Datum) && LeseDatum(p.zellText)))) {
        Ergebnis e = SpeichereText();
        if (gespeichert)
            *gespeichert = e;
    }
    return p;
}

bool DrawHistory::NeueZeileAnhaengen(Zeile row)
{
    // One new row at a time: gespeicherteZeilen leaves out exactly the last row while neu_ is set,
    // so a second one would be saved unfinished.
    if (neu_)
        return false;
    row.resize(kSpalten);
    rows_.push_back(std::move(row));
    neu_ = true;
    melde(Aenderung::Zeilen);
    return true;
}

bool DrawHistory::NeueZeileSpeichern(bool pruefen, Ergebnis* gespeichert)
{
    if (!neu_)
        return true;
    if (pruefen && !NeueZeileVollstaendig(rows_.back()))
        return false;
    // Must be reset before the save, or gespeicherteZeilen would leave this very row out. The
    // return value says that the row was taken over; whether the write worked stands in
    // gespeichert.
    neu_ = false;
    Ergebnis e = SpeichereText();
    e.hinzugefuegt = 1;
    if (gespeichert)
        *gespeichert = e;
    return true;
}

Ergebnis DrawHistory::Loeschen(int r)
{
    if (r < 1 || r > Rows())
        return {};
    if (neu_ && r == Rows()) {
        // the row was never stored: the files hold what they held
        neu_ = false;
        rows_.pop_back();
        melde(Aenderung::Zeilen);
        return {};
    }
    rows_.erase(rows_.begin() + (r - 1));
    melde(Aenderung::Zeilen);
    // zero draws may be written now: the user deleted them
    geloescht_ = true;
    Ergebnis e = SpeichereText();
    // The permission covers this one save. Left set, it would let a later empty list overwrite a
    // record file that holds draws.
    geloescht_ = false;
    e.hinzugefuegt = -1;
    return e;
}

namespace {

// "05 12 23 34 45 / 03 07"
std::string dhZahlenText(const std::vector<int>& zahlen)
{
    std::string t;
    for (size_t j = 0; j < zahlen.size(); ++j)
        t += (j == 0 ? "" : j == 5 ? " / " : " ") + Zweistellig(zahlen[j]);
    return t;
}

// Whether draw k's five numbers and two Euro numbers are the page's, in
// whatever order either gives them.
bool dhGleicheZahlenIn(const DrawHistory& h, int k, const std::vector<int>& zahlen)
{
    if (zahlen.size() != 7)
        return false;
    // The first five values are the main numbers and the last two the Euro numbers. Multisets
    // ignore the order but keep repetitions, so 5 5 7 does not equal 5 7 7.
    std::multiset<int> haupt(zahlen.begin(), zahlen.begin() + 5), euro(zahlen.begin() + 5, zahlen.end());
    std::multiset<int> h5, e2;
    for (int c = Nr(Spalte::Z1); c <= Nr(Spalte::S2); ++c)
        (c <= Nr(Spalte::Z5) ? h5 : e2).insert(static_cast<int>(RundeGerade(FuehrendeZahl(h.Text(k, c)))));
    return h5 == haupt && e2 == euro;
}

// The last of draws 1..bis whose numbers are the page's; 0 for none.
int dhGleicheZahlen(const DrawHistory& h, int bis, const std::vector<int>& zahlen)
{
    // Goes from the newest draw backwards, so the latest match is found; a page without exactly
    // seven numbers matches none.
    for (int k = bis; k >= 1; --k)
        if (dhGleicheZahlenIn(h, k, zahlen))
            return k;
    return 0;
}

// "a", "a und b", "a, b und c"
std::string dhAufzaehlung(const std::vector<std::string>& teile)
{
    std::string t;
    for (size_t i = 0; i < teile.size(); ++i)
        t += (i == 0 ? "" : i + 1 == teile.size() ? " und " : ", ") + teile[i];
    return t;
}

} // namespace

DrawHistory::Einfuegeziel DrawHistory::ZielFuer(const Ergebnisseite& gelesen) const
{
    Einfuegeziel z;
    Ergebnisseite seite = gelesen;
    // dates not told apart, or one the page does not give as its draw's: the
    // earliest that is no stored draw's of other numbers (a page of that day
    // would show that draw's numbers)
    std::vector<std::string> genannt, fremdeZiehungen;
    if (seite.unsicher || !seite.zweifel.empty()) {
        genannt = seite.zweifel;
        genannt.push_back(seite.datum);
        // The comparison dereferences the parsed dates, so each date named here must be readable.
        // Sorting by date and not by text is needed because "03.07.2022" stands before
        // "17.06.2022" as a string.
        std::sort(genannt.begin(), genannt.end(),
                  [](const std::string& a, const std::string& b) { return *LeseDatum(a) < *LeseDatum(b); });
        const int gespeichert = Rows() - (neu_ ? 1 : 0);
        std::string vorschlag;
        for (const std::string& d : genannt) {
            bool fremd = false;
            // A date is taken when a stored draw of that day has other numbers. The dates are
            // compared as text and must share one form. A page without seven numbers cannot
            // contradict a draw, so its earliest date is proposed.
            for (int k = 1; k <= gespeichert && !fremd; ++k)
                fremd = Text(k, Nr(Spalte::Datum)) == d && seite.zahlen.size() == 7 && !dhGleicheZahlenIn(*this, k, seite.zahlen);
            // The loop goes on after a proposal is found, so that taken dates are gathered for the
            // question. If 14.06. is stored with other numbers and 17.06. is free, 17.06. is
            // proposed and 14.06. is given as the reason.
            if (fremd)
                fremdeZiehungen.push_back(d);
            else if (vorschlag.empty())
                vorschlag = d;
        }
        if (vorschlag.empty()) {
            z.fehler = genannt.size() == 1
                           ? "Die eingefügte Seite nennt das Datum " + genannt[0] +
                                 ", sagt aber nicht, dass es das ihrer Ziehung ist; an diesem Tag ist eine Ziehung mit "
                                 "anderen Zahlen gespeichert."
                           : "Die eingefügte Seite nennt die Daten " + dhAufzaehlung(genannt) +
                                 " und sagt nicht, welches das der Ziehung ist; an jedem dieser Tage ist eine Ziehung mit "
                                 "anderen Zahlen gespeichert.";
            return z;
        }
        seite.datum = vorschlag;
    }
    z.datum = seite.datum;
    if (seite.datum.empty()) {
        z.fehler = "Die eingefügte Seite nennt kein Datum, das gelesen werden kann (etwa \"Freitag, 17.06.2022\" oder "
                   "\"17. Juni 2022\"); ohne Datum ist nicht zu erkennen, zu welcher Ziehung sie gehört.";
        return z;
    }
    const int r = Rows();
    // the row being added, or a last row without numbers, takes a new draw
    bool leer = r > 0;
    for (int c = Nr(Spalte::Z1); c <= Nr(Spalte::S2) && leer; ++c)
        leer = dhLeer(Text(r, c));
    const bool offen = neu_ || leer;
    // An open last row does not count as stored. With 100 rows and the last one open a new draw
    // goes to row 100 and fills it; without an open row it goes to row 101, which Einfuegen
    // appends.
    const int gespeichert = offen ? r - 1 : r;
    std::vector<std::string> daten;
    for (int k = 1; k <= gespeichert; ++k)
        daten.push_back(Text(k, Nr(Spalte::Datum)));
    const Platz p = PlatzFuer(daten, seite.datum, lotterie_, Heute());
    // a year before the draws began is no draw's
    if (const auto d = LeseDatum(seite.datum); d && p.art != Platz::Art::Zukunft)
        if (auto jahre = AusserhalbDerJahre(*d, Heute())) {
            z.fehler = "Die eingefügte Seite ist vom " + seite.datum + ": " + *jahre;
            return z;
        }
    switch (p.art) {
    case Platz::Art::Neu:
        z.zeile = gespeichert + 1;
        break;
    case Platz::Art::Nachfrage:
        z.zeile = gespeichert + 1;
        z.frage = "Die eingefügte Seite ist vom " + seite.datum + ".\r\n" + p.text + "\r\n\r\nSoll die Seite trotzdem als Ziehung " +
                  std::to_string(z.zeile) + " vom " + seite.datum + " gespeichert werden?";
        break;
    case Platz::Art::Gespeichert:
        // The page goes over the draw it was matched with, hence the question listing old and new
        // values.
        z.zeile = p.ziehung;
        z.frage = dhVergleich(Row(p.ziehung), p.ziehung, seite, Klassen(), lotterie_);
        break;
    default:
        z.fehler = "Die eingefügte Seite ist vom " + seite.datum + ": " + p.text;
        break;
    }
    // a stored draw's numbers are that draw's page, whatever date it gives
    if (z.fehler.empty())
        if (const int k = dhGleicheZahlen(*this, gespeichert, seite.zahlen); k && k != z.zeile) {
            // Puts the finding about the numbers in front of the question already there, or of a
            // plain one if the place raised none, so that one answer covers both.
            const std::string frage = z.frage.empty() ? "Soll die Seite trotzdem als Ziehung " + std::to_string(z.zeile) +
                                                            " vom " + seite.datum + " gespeichert werden?"
                                                      : z.frage;
            z.frage = "Die Zahlen der eingefügten Seite (" + dhZahlenText(seite.zahlen) + ") sind die der gespeicherten Ziehung " +
                      std::to_string(k) + " vom " + Text(k, Nr(Spalte::Datum)) + "; die Seite ist vom " + seite.datum +
                      ".\r\n\r\n" + frage;
        }
    // a page whose draw's date is not told from its other dates is asked
    // about, naming them all and why one is proposed
    if (z.fehler.empty() && (seite.unsicher || !seite.zweifel.empty())) {
        std::string grund = "das früheste, der " + seite.datum;
        if (!fremdeZiehungen.empty())
            grund = "der " + seite.datum + ", denn die Ziehung" + (fremdeZiehungen.size() > 1 ? "en" : "") + " vom " +
                    dhAufzaehlung(fremdeZiehungen) + (fremdeZiehungen.size() > 1 ? " sind" : " ist") +
                    " mit anderen Zahlen gespeichert";
        const std::string zweifel =
            seite.zweifel.empty()
                ? "Die eingefügte Seite nennt das Datum " + seite.datum +
                      ", sagt aber nicht, dass es das ihrer Ziehung ist.\r\n\r\n"
                : "Die eingefügte Seite nennt die Daten " + dhAufzaehlung(genannt) +
                      " und sagt nicht, welches das der Ziehung ist; vorgeschlagen wird " + grund + ".\r\n\r\n";
        // Set in front last, so the doubt about the date is read before the questions that rest on
        // the proposed date.
        z.frage = zweifel + (z.frage.empty() ? "Soll die Seite als Ziehung " + std::to_string(z.zeile) + " vom " +
                                                   seite.datum + " gespeichert werden?"
                                             : z.frage);
    }
    return z;
}

Ergebnis DrawHistory::Einfuegen(const Ergebnisseite& seite, const Einfuegeziel& ziel)
{
    Ergebnis e;
    const int r = Rows();
    // One past the last row means append; a row within the table is overwritten. The target must
    // come from the present state of the rows, since an added or deleted row shifts this meaning.
    const bool anhaengen = ziel.zeile == r + 1;
    if (!ziel.fehler.empty()) {
        e.abgelehnt = true;
        e.fehler = "Die Daten können nicht eingefügt werden:\r\n" + ziel.fehler;
        e.titel = "Fehler beim Einfügen";
        return e;
    }
    if (ziel.zeile < 1 || ziel.zeile > r + 1)
        return e;
    Zeile row;
    if (anhaengen) {
        // a new draw: its number, and zero for every class the page leaves out
        row.assign(kSpalten, std::string());
        row[static_cast<size_t>(Nr(Spalte::Zhg) - 1)] = std::to_string(r + 1);
        BetraegeEinheitlich(row, Klassen());
    } else {
        // Works on a copy. SeiteInZeile may change it and still report an error; the stored row is
        // replaced only after that.
        row = Row(ziel.zeile);
    }
    row.resize(kSpalten);
    // checked as a whole before any cell changes
    std::optional<std::string> fehler;
    if (anhaengen && seite.zahlen.empty())
        fehler = "Die Seite nennt keine Gewinnzahlen; eine neue Ziehung braucht sie.";
    else if (anhaengen && seite.datum.empty())
        fehler = "Die Seite nennt kein Datum; eine neue Ziehung braucht es.";
    else if (ziel.datum.empty() || ziel.datum == seite.datum)
        fehler = SeiteInZeile(seite, Klassen(), row, ziel.zeile, lotterie_);
    else {
        // the date the question proposed
        Ergebnisseite vorgeschlagen = seite;
        // ZielFuer changed the date only in its own copy of the page, so the proposed one has to
        // be put in again here for the row to get it.
        vorgeschlagen.datum = ziel.datum;
        fehler = SeiteInZeile(vorgeschlagen, Klassen(), row, ziel.zeile, lotterie_);
    }
    if (fehler) {
        e.abgelehnt = true;
        e.fehler = "Die Daten können nicht eingefügt werden:\r\n" + *fehler;
        e.titel = "Fehler beim Einfügen";
        return e;
    }
    // Both flags are taken before the row is moved and neu_ is cleared; afterwards neither the old
    // content nor the open state could be told.
    const bool warNeu = anhaengen || (neu_ && ziel.zeile == r);
    const bool geaendert = anhaengen || row != rows_[static_cast<size_t>(ziel.zeile - 1)];
    if (anhaengen)
        rows_.push_back(std::move(row));
    else
        rows_[static_cast<size_t>(ziel.zeile - 1)] = std::move(row);
    // a new row filled by the paste has passed the checks of a new row
    if (ziel.zeile == Rows())
        neu_ = false;
    melde(Aenderung::Zeilen);
    // Replaces the whole result, so the counts can be set only after it.
    e = SpeichereText();
    if (warNeu)
        e.hinzugefuegt = 1;
    else if (geaendert)
        e.geaendert = 1;
    return e;
}

Ergebnis DrawHistory::MakePrize()
{
    std::vector<Zeile> neu = rows_;
    if (!MakePrizeQuoten(neu))
        return {};
    Ergebnis zaehlung;
    // Counted before the save, as SpeichereText brings the amounts of rows_ into one notation and
    // would blur what this step changed.
    for (size_t i = 0; i < neu.size(); ++i)
        if (neu[i] != rows_[i])
            ++zaehlung.geaendert;
    rows_ = std::move(neu);
    melde(Aenderung::Zeilen);
    Ergebnis e = SpeichereText();
    e.geaendert = zaehlung.geaendert;
    return e;
}

bool DrawHistory::speicherbar() const
{
    // After a failed load the rows are empty though the text may hold draws; a save would then
    // replace it with nothing.
    if (!geladen_)
        return false;
    // zero draws over a file that holds some: only when the user deleted them
    return !gespeicherteZeilen().empty() || geloescht_ || RecordFile<ZiehungSatz>::CountOf(ziehungsDatei_) == 0;
}

std::vector<Zeile> DrawHistory::gespeicherteZeilen() const
{
    // Relies on the new row being the last one. The result is a copy, so conversion and writing
    // work on a fixed state.
    return {rows_.begin(), rows_.end() - (neu_ ? 1 : 0)};
}

bool DrawHistory::saetze(std::vector<ZiehungSatz>& out, Ergebnis& e) const
{
    // Converting all stored rows is also the check before a save: one bad draw stops it before a
    // file is touched.
    if (auto f = ZeilenZuSaetzen(gespeicherteZeilen(), out, lotterie_)) {
        e.fehler = f->meldung + "\r\n\r\nDie Ziehungen wurden nicht gespeichert.";
        e.titel = "Datenfehler";
        return false;
    }
    return true;
}

void DrawHistory::schreibeSaetze(const std::vector<ZiehungSatz>& saetze, Ergebnis& e)
{
    std::string err;
    if (!SchreibeZiehungsDatei(ziehungsDatei_, saetze, &err)) {
        e.fehler = dhDateiFehler(ziehungsDatei_, "gespeichert werden") + "\r\n\r\n" + err;
        e.titel = "Dateifehler";
        return;
    }
    // Set as soon as the records are written. A failure of the sorted copy below thus gives a
    // result with both gespeichert and an error text.
    e.gespeichert = true;
    gZiehungsDateiSortiert = modDateiOperationen::SortiertPfad(ziehungsDatei_);
    if (std::string grund; !modDateiOperationen::SchreibeSortiert(gZiehungsDateiSortiert, saetze, &grund)) {
        e.fehler = modDateiOperationen::SortierFehlerText(grund);
        e.titel = "TIRVO2022-" + gLotterie;
        // Without the note SaetzeAbgleichen cannot take its short way and builds the files anew,
        // the sorted copy included.
        quellkennung::Entferne(ziehungsDatei_);
    } else {
        dhMerkeQuelle(textPfad_, ziehungsDatei_, dhBytes(saetze));
    }
    // the record file is new even when its sorted copy is not
    melde(Aenderung::Gespeichert);
}

Ergebnis DrawHistory::SpeichereText()
{
    Ergebnis e;
    std::vector<ZiehungSatz> recs;
    // The rows are checked before the text is written, so a bad draw leaves text and record files
    // as they were.
    if (!speicherbar() || !saetze(recs, e))
        return e;
    // no text yet and no draw to put in it: the folder stays as it was
    if (recs.empty() && !geloescht_ && platform::WhatLiesAt(textPfad_).kind == platform::FileKind::Nothing)
        return e;
    // one notation in the whole text, whatever a row came in
    for (size_t i = 0; i < recs.size(); ++i)
        BetraegeEinheitlich(rows_[i], Klassen());
    std::string err;
    // a text the user made write-protected is kept; the view keeps its rows
    if (!platform::MayRewriteOrRefuse(textPfad_, &err) ||
        !platform::WriteFileAtomic(textPfad_, ZQText(gespeicherteZeilen()), &err)) {
        // When the text cannot be written the record files are not touched either, so they do not
        // get ahead of the text they are derived from.
        e.fehler = dhDateiFehler(textPfad_, "gespeichert werden") + "\r\n\r\n" + err;
        e.titel = "Dateifehler";
        return e;
    }
    // Comes after the text because the note of the source is made from the text as it then lies on
    // disk.
    schreibeSaetze(recs, e);
    return e;
}

Ergebnis DrawHistory::SpeichereSaetze()
{
    Ergebnis e;
    std::vector<ZiehungSatz> recs;
    // Leaves the draws text alone, as these rows have just been taken over; only the files derived
    // from them are written.
    if (speicherbar() && saetze(recs, e))
        schreibeSaetze(recs, e);
    return e;
}

int DrawHistory::Beobachte(Beobachter b)
{
    // Numbers count up and are not used again after Vergiss, so an old number cannot remove a
    // later listener.
    beobachter_.emplace_back(naechsterBeobachter_, std::move(b));
    return naechsterBeobachter_++;
}

void DrawHistory::Vergiss(int id)
{
    std::erase_if(beobachter_, [id](const auto& b) { return b.first == id; });
}

void DrawHistory::melde(Aenderung a)
{
    // a listener may subscribe or leave while it is told
    const auto alle = beobachter_;
    for (const auto& b : alle)
        b.second(a);
}

// ---------------------------------------------------------------------------

std::string ZiehungsDateiVon(lotterie::Lotterie lot)
{
    return platform::ProgPath("DAT/" + modMain::DrawFileName(lotterie::Von(lot).spielart));
}

Ergebnis SaetzeAbgleichen(lotterie::Lotterie lot, const std::string& textPfad, const std::string& ziehungsDatei)
{
    Ergebnis e;
    auto fehler = [&](std::string text, std::string titel) {
        e.fehler = std::move(text);
        e.titel = std::move(titel);
        return e;
    };
    int err = 0;
    std::string grund;
    const auto roh = dhLiesText(textPfad, &err, &grund);
    if (!roh) {
        // A missing text is no fault here: the result stays empty and existing record files are
        // kept.
        if (err == ENOENT)
            return e;
        return fehler(dhMitGrund(dhDateiFehler(textPfad, "eingelesen werden"), grund), "Dateifehler");
    }
    const std::string sortiert = modDateiOperationen::SortiertPfad(ziehungsDatei);
    // a record file that is no regular file or larger than any is rebuilt
    const auto alt = dhLiesSaetze(ziehungsDatei);
    if (alt) {
        // The expected note is built from the text's bytes, the present number marks and the
        // records on disk. If the stored note equals it and the sorted copy fits, nothing is
        // parsed or written; a change to any of them leads to a rebuild.
        auto soll = quellkennung::VonQuelle(std::filesystem::path(textPfad).filename().string(), *roh, dhLesart());
        quellkennung::MitDatei(soll, *alt);
        if (quellkennung::Lies(ziehungsDatei, &e.hinweis) == soll && dhSortiertPasst(sortiert, *alt))
            return e;
        if (!e.hinweis.empty())
            e.hinweis += "\r\n\r\nDie Ziehungsdatei wird aus dem Ziehungstext neu erstellt.";
    }
    const auto text = platform::ReadTextFile(textPfad, lesegrenzen::kZiehungsText, nullptr, &grund);
    if (!text)
        return fehler(dhMitGrund(dhDateiFehler(textPfad, "eingelesen werden"), grund), "Dateifehler");
    // read as the draws view's load reads it: each amount in whatever notation
    const auto rows = ParseZQText(*text, Gewinnklassen::Anzahl(lot));
    std::vector<ZiehungSatz> recs;
    // A text with a bad draw is refused as a whole, before the first write, so the record files
    // keep the draws they hold.
    if (auto f = ZeilenZuSaetzen(rows, recs, lot))
        return fehler(f->meldung + "\r\n\r\nDie Ziehungen aus \"" + textPfad + "\" wurden nicht übernommen.",
                      "Datenfehler");
    // an emptied text does not wipe the draws: only the user deletes them
    if (recs.empty() && alt && !alt->empty())
        return e;
    platform::EnsureFolder(std::filesystem::path(ziehungsDatei).parent_path().string());
    const std::string_view neu = dhBytes(recs);
    // Equal bytes are not written again, so gespeichert tells that the records really changed or
    // were missing, and not just that the note was out of date.
    if (!alt || *alt != neu) {
        if (!SchreibeZiehungsDatei(ziehungsDatei, recs, &grund))
            return fehler(dhDateiFehler(ziehungsDatei, "gespeichert werden") + "\r\n\r\n" + grund, "Dateifehler");
        e.gespeichert = true;
    }
    const auto sortBytes = modDateiOperationen::SortiertBytes(recs);
    if (!sortBytes || (dhLiesSaetze(sortiert) != *sortBytes &&
                       !platform::WriteFileAtomic(sortiert, *sortBytes, &grund))) {
        // Removing the note makes the next call try the rebuild again instead of accepting records
        // whose sorted copy is out of step.
        quellkennung::Entferne(ziehungsDatei);
        return fehler(dhDateiFehler(sortiert, "gespeichert werden") + "\r\n\r\n" + grund, "Dateifehler");
    }
    // Reached only when records and sorted copy are both right on disk. neu still points into
    // recs, which therefore must not be altered before this call.
    dhMerkeQuelle(textPfad, ziehungsDatei, neu);
    return e;
}

std::vector<std::string> AlleSaetzeAbgleichen()
{
    // a text is named once per run as it stands, not at every window opened
    static std::set<std::string> gemeldet;
    std::vector<std::string> meldungen;
    for (const lotterie::Lotterie l : {lotterie::Lotterie::EuroMillions, lotterie::Lotterie::Eurojackpot}) {
        const std::string name = lotterie::Von(l).ziehungenText;
        const std::string text = platform::ProgPath(name);
        const Ergebnis e = SaetzeAbgleichen(l, text, ZiehungsDateiVon(l));
        // A hint is told even when the rebuild succeeded, once for each wording.
        if (!e.hinweis.empty() && gemeldet.insert(e.hinweis).second)
            meldungen.push_back(e.hinweis);
        if (e.ok())
            continue;
        const auto roh = dhLiesText(text);
        // The checksum makes an edited text a new case, so its message is given again even if the
        // wording is the same; a text that cannot be read counts with 0.
        const std::string schluessel =
            text + "|" + std::to_string(roh ? quellkennung::Pruefsumme(*roh) : 0) + "|" + e.fehler;
        // The order matters: SchonGemeldet marks the text as told, so it is asked only for a key
        // not met before. A fault the draws view has already shown is left out here.
        if (gemeldet.insert(schluessel).second && !DrawHistory::SchonGemeldet(text, e.fehler))
            meldungen.push_back(e.fehler);
    }
    return meldungen;
}

} // namespace draws
