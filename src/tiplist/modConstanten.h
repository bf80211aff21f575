#pragma once
// Swapping a filtered copy in place of a tip list, and removing repeated rows.
#include <cstdint>
#include <string>

namespace modConstanten {

// Puts the survivor file in place of the list when rowsAfter is neither 0 nor
// rowsBefore; otherwise nothing changes. The list is replaced by a rename, so
// it is never gone before its replacement is complete. False with a reason
// when the rename failed (both files then stay as they were).
bool ReplaceTippliste(const std::string& listPath, const std::string& survivorPath, int32_t rowsBefore,
                      int32_t rowsAfter, std::string* error = nullptr);

// The same swap towards targetPath (an existing target is replaced, also
// when it is read-only).
bool RenameTmpTippliste(const std::string& listPath, const std::string& survivorPath, const std::string& targetPath,
                        int32_t rowsBefore, int32_t rowsAfter, std::string* error = nullptr);

// Removes repeated rows (same IdNr) from the list: keepOne keeps the first
// row of each combination, otherwise only combinations that occur once stay.
// Returns "before;after", "" for an empty list (keep one) or "FALSE" when the
// list was left unchanged. Shows its progress and result in status panel 4.
std::string DeleteMehrfachTippreihen(const std::string& listPath, bool keepOne);

// The work file of the duplicate removal and the shortening (TipListSides):
// never the list path or its companion file.
std::string TmpPath(const std::string& listPath);

} // namespace modConstanten
