#pragma once
// Official result files of the two lotteries turned into draws text lines
// (Zips/Unbenannt.txt): a tab-separated Eurojackpot file (".txt") and a
// semicolon-separated EuroMillions file (".csv") with two draws side by side.
#include <string>
#include <vector>

namespace modCovertZhgFile {

// Zips/Unbenannt.txt in the program folder.
std::string Ausgabedatei();

// Each deletes the output first, then appends one line per draw. False when
// a line lacks a field the conversion needs or the output cannot be written;
// the lines before it stay.
bool ConvertEurojackpotZhg(const std::vector<std::string>& lines);
bool ConvertEuroMillionsZhg(const std::vector<std::string>& lines);

// The lines of a result file as the conversions take them: split at the line
// ends, an empty last part when the text ends with one.
std::vector<std::string> Zeilen(const std::string& text);

// Proposed name of the converted copy: "x.csv" -> "x_conv.csv", "x.txt" ->
// "x_conv.txt" (exact case); "" for another ending.
std::string ZielVorschlag(const std::string& path);

} // namespace modCovertZhgFile
