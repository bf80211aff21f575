/*
 * Keeps one header state per grid column, lets header clicks change it and turns the result into
 * the column list of a workbook. HeaderClick and ClearSelection first bring the state vector to
 * the length of the column definitions and finish by painting the yellow separators; AnySelected
 * and ExportColumns only read it. Column numbers start at 1 while the vectors start at 0, so an
 * access shifts by one. The remaining functions hold no state: they convert column and width lists
 * to and from text and build titles, page texts and paths.
 */
#include "analysis/modZiehungsverlaufReport.h"

#include "core/ModTools_progress.h"

#include <charconv>

namespace ziehungsverlauf {

// HeaderClick counts upward from first to second, so each pair must name the column further left
// first; a reversed pair would toggle nothing. Trenner3 stands for a single column, hence the same
// column twice.
std::optional<std::pair<int, int>> SeparatorGroup(Spalte s)
{
    auto von = [](Spalte a, Spalte b) { return std::pair{ui::col(a), ui::col(b)}; };
    switch (s) {
    case Spalte::Trenner0: return von(Spalte::Nr, Spalte::Datum);
    case Spalte::Trenner1: return von(Spalte::Z1, Spalte::Z5);
    case Spalte::Trenner2: return von(Spalte::E1, Spalte::E2);
    case Spalte::Trenner3: return von(Spalte::TippID, Spalte::TippID);
    case Spalte::Trenner4: return von(Spalte::Ez5, Spalte::Ez1);
    case Spalte::Trenner6: return von(Spalte::Ziffer0, Spalte::Ziffer9);
    case Spalte::Trenner7: return von(Spalte::Dek5, Spalte::Dek1);
    case Spalte::Trenner8: return von(Spalte::Dekade1, Spalte::Dekade5);
    default: return std::nullopt;
    }
}

namespace {

void toggle(Koepfe& k, int c)
{
    // A group may name columns this grid does not have; those are skipped instead of written past
    // the end.
    if (c < 1 || c > static_cast<int>(k.size()))
        return;
    Kopf& h = k[static_cast<size_t>(c - 1)];
    // Each column flips on its own, so a group with one blue header comes out with that one normal
    // and the others blue. A yellow header also becomes normal here, until highlight paints it
    // again.
    h = h == Kopf::Normal ? Kopf::Gewaehlt : Kopf::Normal;
}

void highlight(Koepfe& k, std::span<const SpaltenDef> spalten, bool quoten)
{
    // Goes by the column's id, not its position, and overwrites whatever state is there. It
    // therefore has to run after the toggling.
    for (size_t i = 0; i < spalten.size() && i < k.size(); ++i) {
        const Spalte s = spalten[i].id;
        if (s == Spalte::Trenner0 || s == Spalte::Trenner1 || (quoten && s == Spalte::Trenner6))
            k[i] = Kopf::Gelb;
    }
}

} // namespace

bool AnySelected(const Koepfe& koepfe)
{
    for (Kopf k : koepfe)
        if (k == Kopf::Gewaehlt)
            return true;
    return false;
}

KopfKlick HeaderClick(Koepfe& koepfe, std::span<const SpaltenDef> spalten, int c, int button, bool quoten)
{
    KopfKlick out;
    // Existing states survive a resize; only added columns start as Normal.
    koepfe.resize(spalten.size(), Kopf::Normal);
    if (c < 1 || c > static_cast<int>(spalten.size()))
        return out;
    // The sort column is only reported to the caller. There is no return here, so a right click in
    // this range toggles the header as well.
    if (button == 2 && c >= ui::col(Spalte::Trenner4) && c <= ui::col(Spalte::Ez2))
        out.sortiereSpalte = c;
    if (!Trenner(c)) {
        toggle(koepfe, c);
    } else if (const auto g = SeparatorGroup(spalten[static_cast<size_t>(c - 1)].id)) {
        // A separator without a group does not get here and changes no selection, but the
        // highlighting below still runs.
        for (int k = g->first; k <= g->second; ++k)
            toggle(koepfe, k);
    }
    highlight(koepfe, spalten, quoten);
    out.exportZeigen = AnySelected(koepfe);
    return out;
}

void ClearSelection(Koepfe& koepfe, std::span<const SpaltenDef> spalten, bool quoten)
{
    koepfe.assign(spalten.size(), Kopf::Normal);
    highlight(koepfe, spalten, quoten);
}

std::vector<int> ExportColumns(const Koepfe& koepfe, std::span<const SpaltenDef> spalten, bool drawList)
{
    std::vector<int> out;
    const bool any = AnySelected(koepfe);
    for (size_t i = 0; i < spalten.size(); ++i) {
        // A state vector shorter than the column definitions counts as unselected for the rest.
        // With states yellow, normal, normal and nothing blue, the draw list gives columns 2 and
        // 3.
        const Kopf k = i < koepfe.size() ? koepfe[i] : Kopf::Normal;
        bool take;
        if (any)
            take = k == Kopf::Gewaehlt;
        else if (drawList)
            take = k != Kopf::Gelb;
        else
            take = !Trenner(static_cast<int>(i) + 1);
        if (take)
            out.push_back(static_cast<int>(i) + 1);
    }
    return out;
}

std::string JoinColumnList(const std::vector<int>& spalten)
{
    std::string out;
    for (int c : spalten) {
        if (!out.empty())
            out += ',';
        out += std::to_string(c);
    }
    return out;
}

namespace {

bool number(std::string_view s, int& v)
{
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    // The end pointer must reach the end of the text, so "12a" fails although 12 was read. A minus
    // sign is accepted, a leading plus or blank is not, and an overflow is reported through ec.
    return !s.empty() && r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// Passes the pieces between commas to f and stops at the first one it refuses. "1,,2" and "1,"
// both hand over an empty piece, which number then rejects. An empty text has no pieces and counts
// as success.
template <class F>
bool eachItem(std::string_view text, F f)
{
    if (text.empty())
        return true;
    size_t at = 0;
    while (true) {
        const size_t end = text.find(',', at);
        if (!f(text.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at)))
            return false;
        if (end == std::string_view::npos)
            return true;
        at = end + 1;
    }
}

} // namespace

std::optional<std::vector<int>> ParseColumnList(std::string_view text)
{
    std::vector<int> out;
    const bool ok = eachItem(text, [&out](std::string_view item) {
        int v = 0;
        // Zero is no column number here, while negative ones are allowed. An empty text gives an
        // empty list, which is not the same as nullopt.
        if (!number(item, v) || v == 0)
            return false;
        out.push_back(v);
        return true;
    });
    if (!ok)
        return std::nullopt;
    return out;
}

std::optional<std::vector<std::pair<int, int>>> ParseWidthList(std::string_view text)
{
    std::vector<std::pair<int, int>> out;
    const bool ok = eachItem(text, [&out](std::string_view item) {
        // Only the first bar splits, so "3|350|1" leaves "350|1" as the width and fails. A width
        // of 0 is accepted, a negative one is not.
        const size_t bar = item.find('|');
        int c = 0, w = 0;
        if (bar == std::string_view::npos || !number(item.substr(0, bar), c) || !number(item.substr(bar + 1), w)
            || w < 0)
            return false;
        out.emplace_back(c, w);
        return true;
    });
    if (!ok)
        return std::nullopt;
    return out;
}

std::string ReportHeader(Bericht b, std::string_view spielname, std::string_view von, std::string_view bis,
                         bool sortiert, bool quoten)
{
    // Indexed by the value of Bericht, so the order must stay that of the enum; kName in
    // ReportPath depends on it in the same way.
    static const char* const kArt[] = {" Ziehungsverlauf von ", " Ziehungsverlauf-Auszug von ",
                                       " Eurozahlen-Analyse von "};
    std::string out = std::string(spielname) + kArt[static_cast<int>(b)] + std::string(von) + " bis "
                      + std::string(bis);
    if (b == Bericht::EuroPairs)
        return out;
    if (sortiert)
        out += " - sortiert";
    if (quoten)
        out += " - incl. Quoten";
    return out;
}

std::string PageHeader(int page, int pages, std::string_view datum)
{
    return "Seite " + std::to_string(page) + " von " + std::to_string(pages) + "|>Stand: " + std::string(datum);
}

std::string LastPageFooter(int rows)
{
    return "Anzahl gelisteter Ziehungsergebnisse: " + ModTools::FormatAnzahl(rows);
}

std::string ReportPath(std::string_view programFolder, std::string_view ddmmyyyy, Bericht b,
                       std::string_view spielname)
{
    static const char* const kName[] = {"_report1.htm", "_report2.htm", "_Eurozahlen_report1.htm"};
    return std::string(programFolder) + "/REPORT/" + std::string(ddmmyyyy) + "/" + std::string(spielname)
           + kName[static_cast<int>(b)];
}

} // namespace ziehungsverlauf
