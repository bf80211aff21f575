#pragma once
// Swapping a filtered copy in place of a tip list, and removing repeated rows.
#include <cstdint>
#include <functional>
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

// Asked when keeping none would delete every row (kKeepOneQuestion): true
// runs the removal again keeping one row of each combination.
using KeepOneQuestion = std::function<bool(const std::string& question)>;
inline constexpr const char* kKeepOneQuestion = "Die Auswahl NEIN würde alle Tippreihen löschen,\r\n"
                                                "möchten Sie die Funktion erneut durchführen?\r\n"
                                                "Wenn Sie JA wählen bleibt jeweils eine der\r\n"
                                                "mehrfach vorkommenden Tippreihen erhalten.";
// What the window says when the removal left the list unchanged.
inline constexpr const char* kUnchanged = "Das Tipplisting wurde nicht geändert!";

// Removes repeated rows (same IdNr) from the list: keepOne keeps the first
// row of each combination, otherwise only combinations that occur once stay.
// Returns "before;after", "" for an empty list (keep one) or "FALSE" when the
// list was left unchanged. Shows its progress and result in status panel 4.
// A work name it cannot take (a file of the user's there) leaves the list
// unchanged with the reason naming that file in `refusal`. Given the list's
// companion, rows left fewer and the companion counting them in TIPP-ANZAHL
// and "TIPPS NACH FILTERUNG" go in as one change (tiplist::SwapIn); one
// that cannot be written leaves both as they were, its reason in `refusal`.
std::string DeleteMehrfachTippreihen(const std::string& listPath, bool keepOne, const KeepOneQuestion& askKeepOne,
                                     std::string* refusal = nullptr, const std::string& companion = {});

// The work file of the duplicate removal and the shortening (TipListSides):
// never the list path or its companion file.
std::string TmpPath(const std::string& listPath);

} // namespace modConstanten
