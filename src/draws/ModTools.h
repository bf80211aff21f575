#pragma once
// Completion of a typed week code in a draw-period list.
#include <string>
#include <string_view>
#include <vector>

class QComboBox;
class QString;

namespace ModTools {

// A typed code with the four digits of week and year ("5221", "52/21")
// names a week; the matching entry (trimmed) is returned. With two draws in
// one week "cmbBIS" (any case) gets the week's last draw and every other list its first;
// a code led by a weekday initial ("D5221", "f52/21") names that day's draw.
// A week and year no entry has name the draw of that week number in that
// calendar year whose week counts to the year before or after: "5321" the
// Friday 01.01.2021 of week 53/2020.
// Without a match a list named "cmbVON" gets its first entry, one named
// "cmbBIS" its last, any other the empty text.
std::string ComboFindDate(std::string_view text, const std::vector<std::string>& entries, std::string_view listName);
QString ComboFindDate(const QComboBox* list);
// The list's typed code replaced by the entry ComboFindDate(list) names: the
// first entry that starts with it is chosen; without one the found text stays.
void ComboTakeDate(QComboBox* list);

// True when text is a whole week code: four digits (week and year, with or
// without "/" between them), alone or after a weekday initial, in both
// lotteries.
bool IsWeekCode(std::string_view text);
// Whether a whole week code names a draw of the entries.
bool NamesADraw(std::string_view text, const std::vector<std::string>& entries);
// The box that tells a typed code names no draw, and what the field shows
// instead ("" for nothing).
void TellNoDraw(std::string_view text, const QString& instead);

// Selects the first entry (ComboSelectText) or the last (...Last) whose
// trimmed text equals the list's trimmed text and returns its 1-based
// position; without a match the first (last) entry is selected.
int ComboSelectText(QComboBox* list);
int ComboSelectTextLast(QComboBox* list);

} // namespace ModTools
