#pragma once
// Completion of a typed week code in a draw-period list.
#include <string>
#include <string_view>
#include <vector>

class QComboBox;
class QString;

namespace ModTools {

// A typed code of at least gZiehungKurzLaenge characters ("5221", "52/21")
// names the Friday draw of that week ("F.52/2021"); the matching entry
// (trimmed) is returned. Without a match a list named "cmbVON" gets its first
// entry, one named "cmbBIS" its last, any other the empty text.
std::string ComboFindDate(std::string_view text, const std::vector<std::string>& entries, std::string_view listName);
QString ComboFindDate(const QComboBox* list);

} // namespace ModTools
