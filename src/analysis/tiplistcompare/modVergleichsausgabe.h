#pragma once
// What the tip-list comparison puts out besides its results file: the names
// and page titles of its HTML reports and the head of its sum protocols.
// Qt-free.
#include "core/Lotterie.h"

#include <ctime>
#include <string>
#include <vector>

namespace modVergleichsausgabe {

// ---- reports ----------------------------------------------------------------

// The names text of the chosen files: each name up to its first "." and one
// blank ("A B " for A.qxt and B.qxt).
std::string ReportNamen(const std::vector<std::string>& dateinamen);
// "Vergleich dd-mm-yyyy_hh-nn-ss.htm".
std::string ReportVorschlag(const std::tm& jetzt);
// Names of more than 100 characters are asked for instead.
bool ReportNamenZuLang(const std::string& namen);
std::string ReportNamenFrage(const std::string& namen, const std::string& vorschlag);
// The report's path in `ordner`: the proposal alone when the names text is
// the proposal, else the names text, a blank and the proposal. A typed name
// cannot reach into another folder: its slashes become "_".
std::string ReportPfad(const std::string& ordner, const std::string& namen, const std::string& vorschlag);
// The second title: the names text, " vom: " and "dd.mm.yyyy hh:nn:ss".
std::string ReportUntertitel(const std::string& namen, const std::tm& jetzt);

// Rows per page of the result report: 1, the chosen lists, the sub-total
// lines (first column holding "Zwischensumme") and 1 more when there are any.
int ReportZeilenErgebnis(int gewaehlt, const std::vector<std::string>& ersteSpalte);
// Of the frequency report: its rows, the sub-total lines and 1 more when
// there are any.
int ReportZeilenHaeufigkeit(const std::vector<std::string>& ersteSpalte);

// Page titles ("left|>right").
std::string SeitentitelZeitraum(const std::string& von, const std::string& bis, const std::tm& heute);
std::string SeitentitelEinzel(const std::string& liste, int pseudoReihen);
std::string SeitentitelHaeufigkeit(const std::tm& heute);

// ---- sum protocols ----------------------------------------------------------

inline constexpr const char* kProtokollOrdner = "TippvergleichsProtokolle";

// The five head lines of a new protocol: title with the file's path, the
// creation time, one blank, the column header of the lottery and its rule.
std::vector<std::string> ProtokollKopfzeilen(const std::string& pfad, const std::tm& jetzt, lotterie::Lotterie l);

// Appends one line (CR LF ended), opening and closing the file; false with
// a reason when that failed.
bool HaengeZeileAn(const std::string& pfad, const std::string& zeile, std::string* error = nullptr);
// Opens the file for appending and closes it again: a missing file is made
// empty, an existing one stays as it was.
bool DateiAnlegen(const std::string& pfad);

} // namespace modVergleichsausgabe
