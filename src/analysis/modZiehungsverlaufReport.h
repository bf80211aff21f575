#pragma once
// Which columns of the draw list and the extract go into a report or a
// workbook, chosen by header clicks (a selected column has a blue header),
// and the texts, paths and column lists of those reports. Qt-free; the window
// mirrors the header states into the grid's header colours.
#include "analysis/modZiehungsverlauf.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ziehungsverlauf {

enum class Kopf : unsigned char {
    Normal,    // button face, black text
    Gewaehlt,  // blue, white text
    Gelb,      // a highlighted separator
};
using Koepfe = std::vector<Kopf>;   // column c at index c - 1

// The columns a separator stands for (from, to); nothing for Trenner9 and
// columns that are no separator.
std::optional<std::pair<int, int>> SeparatorGroup(Spalte s);

struct KopfKlick {
    std::optional<int> sortiereSpalte;   // a right click from Trenner4 to Ez2 sorts first
    bool exportZeigen = false;           // some header of the grid is blue
};
// A header click on column c (button 1 left, 2 right): toggles the column or
// the group of a separator, then highlights sep0, sep1 (and sep6 with quotas).
KopfKlick HeaderClick(Koepfe& koepfe, std::span<const SpaltenDef> spalten, int c, int button, bool quoten);
// The caption click of the draw list: nothing selected, separators highlighted.
void ClearSelection(Koepfe& koepfe, std::span<const SpaltenDef> spalten, bool quoten);
bool AnySelected(const Koepfe& koepfe);

// The clicks a report makes when nothing is selected: draw number, week,
// date; the five numbers; the two Euro numbers.
inline constexpr int kReportStandardKlicks[] = {1, 5, 11};
// Columns a report shows: the selected ones and the highlighted separators.
inline bool ReportShows(Kopf k) { return k != Kopf::Normal; }

// Columns of a workbook, ascending. Draw list: the selected ones, or without
// selection every column but the highlighted separators. Extract: the
// selected ones, or without selection every column but the separators.
std::vector<int> ExportColumns(const Koepfe& koepfe, std::span<const SpaltenDef> spalten, bool drawList);

// "2,3,4" / "-2,-1,1" and back; a list that is no list of whole numbers
// gives nothing.
std::string JoinColumnList(const std::vector<int>& spalten);
std::optional<std::vector<int>> ParseColumnList(std::string_view text);
// "1|50,2|75,3|350": column and width pairs.
std::optional<std::vector<std::pair<int, int>>> ParseWidthList(std::string_view text);

// --- report texts ---------------------------------------------------------------
enum class Bericht { DrawList, Extract, EuroPairs };
std::string ReportHeader(Bericht b, std::string_view spielname, std::string_view von, std::string_view bis,
                         bool sortiert, bool quoten);
// "Seite p von n|>Stand: dd.mm.yyyy"
std::string PageHeader(int page, int pages, std::string_view datum);
// The last page's footer of a draw report, the count grouped ("1.234").
std::string LastPageFooter(int rows);
// <folder>/REPORT/<ddmmyyyy>/<Spielname>_report1.htm, _report2.htm,
// _Eurozahlen_report1.htm
std::string ReportPath(std::string_view programFolder, std::string_view ddmmyyyy, Bericht b,
                       std::string_view spielname);
// Draws a report page holds.
inline constexpr int kReportRowsPerPage = 80;
// The pair report's fixed column and width lists.
inline constexpr const char* kPaarSpalten = "-2,-1,1,2,3";
inline constexpr const char* kPaarBreiten = "1|50,2|75,3|350";

} // namespace ziehungsverlauf
