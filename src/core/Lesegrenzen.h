#pragma once
// How large each kind of file the program reads can be, and how long its
// lines: a file beyond is none of its kind and is refused before it is read
// (or, for a line, as soon as the line has passed its bound).
#include "core/FileErrorBox.h"
#include "core/Records.h"
#include "platform/OpenToRead.h"

#include <cstdint>
#include <optional>
#include <string>

namespace lesegrenzen {

// A draws text: no lottery has drawn 10,000 times, and no line of one comes
// near 400 bytes (35 fields of amounts with their marks); a text of 16 MB or
// a line of 4 KB is none.
inline constexpr platform::ReadBound kZiehungsText{uint64_t{16} << 20, 4096};

// A text to import: a line holds up to nine numbers; 64 KB still takes a
// spreadsheet's row with all of its 16,384 columns empty. The whole base
// list written with every column is 91 MB: a text over 1 GB is no list.
inline constexpr platform::ReadBound kImportText{uint64_t{1} << 30, size_t{64} << 10};

// The main settings and the note of made files, read at every start: a few
// kilobytes, the note a line a file the program keeps; 16 MB is neither.
inline constexpr uint64_t kEinstellungen = uint64_t{16} << 20;

// The log of the work files beside the note: a line a work file, folded
// to those still there once it holds a thousand; 16 MB is no such log.
inline constexpr uint64_t kArbeitsLog = uint64_t{16} << 20;

// A list's journal: a few hundred bytes of values, and for a swap of rows
// the companion's bytes before and after as hexadecimal text. 128 MB takes
// a companion of 32 MB, far beyond any protocol; a larger one is no
// journal, and no journal that large is written.
inline constexpr uint64_t kJournal = uint64_t{128} << 20;
// A companion whose bytes a swap's journal carries, before and after: a
// quarter of a journal.
inline constexpr uint64_t kBegleiterImJournal = kJournal / 4;

// Records of a file: the formats number them in 32 bits.
template <class T>
inline constexpr int64_t kHoechstSaetze = INT32_MAX;
// A draw record file holds one record per draw of its text, and no draws
// line is shorter than 16 bytes.
template <>
inline constexpr int64_t kHoechstSaetze<ZiehungSatz> = static_cast<int64_t>(kZiehungsText.bytes / 16);

// A tip list: as many rows as the format can number.
inline constexpr uint64_t kTippliste =
    static_cast<uint64_t>(sizeof(TippSatz)) * static_cast<uint64_t>(kHoechstSaetze<TippSatz>);

// Why what lies at `path` cannot be opened as a tip list (a pipe, a device,
// a folder, a file larger than any list): the box's text naming the file;
// none when it can be, or when nothing is there.
inline std::optional<std::string> TipplisteVerweigert(const std::string& path)
{
    const uint64_t most = kTippliste;
    const int why = platform::ReadRefusal(path, most);
    if (why == 0 || why == ENOENT)
        return std::nullopt;
    const std::string satz = platform::RefusalText(why, most);
    return FileErrorBox::Text(path, satz.empty() ? why : 0, satz);
}

} // namespace lesegrenzen
