#pragma once
// Tip lists of older versions hold 17-byte rows without slip numbers; they
// are recognised on opening and rewritten with 24-byte rows.
#include <cstdint>
#include <ctime>
#include <string>

namespace ModConvertTipp {

// Lists last touched before 10 November 2015, 00:00:00 local time, may be old.
std::time_t OldFormatThreshold();

// Whole records of a file read as 17-byte and as 24-byte rows, and how many
// of each are valid tip rows (five different numbers 1..50, Euro numbers
// 0..12).
struct RowShares {
    int64_t rows17 = 0, valid17 = 0;
    int64_t rows24 = 0, valid24 = 0;
    // a larger share of valid rows as 17-byte rows than as 24-byte rows
    bool OldLayout() const;
};
bool CountValidRows(const std::string& path, RowShares& out, std::string* error = nullptr);

// True when the list at path is old: one of its times lies before the
// threshold and its bytes read better as 17-byte rows. Never fails: an
// unreadable file is not old.
bool IsOldTipList(const std::string& path);

// The work file of a conversion, beside the list and never the list itself.
std::string WorkPath(const std::string& path);

// Rewrites the list at path with 24-byte rows (slip numbers "0000000")
// through the work file, renamed over the list when complete, and stamps it
// with the current time. Progress goes to status panel 4. A file under 17
// bytes is left alone; an incomplete last record is dropped. On a failure the
// list stays as it was, the result is false and `failure` says why: the
// window shows it in a box titled kKonvertierFehler.
bool ConvertTipList(const std::string& path, std::string* failure);

inline constexpr const char* kKonvertierFehler = "Fehler beim Konvertieren der Tippliste";

// The repair of a list on the user's request: only bytes that read better as
// 17-byte rows are converted (whatever the file times say); a current list
// is left as it is. An unreadable list fails as the conversion does.
enum class Repair { Converted, NotOld, Failed };
Repair RepairTipList(const std::string& path, std::string* failure);

} // namespace ModConvertTipp
