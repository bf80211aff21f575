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
inline constexpr platform::ReadBound kZiehungsText = platform::ReadBound::Kind(uint64_t{16} << 20, 4096);

// A text to import: a line holds up to nine numbers; 64 KB still takes a
// spreadsheet's row with all of its 16,384 columns empty. The whole base
// list written with every column is 91 MB: a text over 1 GB is no list.
inline constexpr platform::ReadBound kImportText = platform::ReadBound::Kind(uint64_t{1} << 30, size_t{64} << 10);
// The same text when it is small enough to be read in one go: its longest
// line costs little more than the text itself.
inline constexpr platform::ReadBound kImportTextKlein = platform::ReadBound::Kind(kImportText.bytes);

// The main settings and the note of made files, read at every start: a few
// kilobytes, the note a line a file the program keeps; 16 MB is neither.
// The registry's store is read by the same bound.
inline constexpr platform::ReadBound kEinstellungen = platform::kSettings;

// A list's companion: its settings and its protocol. 32 MB is far beyond
// any protocol; a swap's journal carries it before and after (a quarter of
// a journal's bound below).
inline constexpr platform::ReadBound kBegleiter = platform::ReadBound::Kind(uint64_t{32} << 20);

// The help (`Hilfe.md`, the manual): the shipped one is some 60 KB; 8 MB
// is no help text.
inline constexpr platform::ReadBound kHilfe = platform::ReadBound::Kind(uint64_t{8} << 20);

// ZF06's table of the modulations' counts: 244 numbers of four.
inline constexpr platform::ReadBound kModulationsTabelle = platform::ReadBound::Kind(uint64_t{4} * (243 + 1));

// A filter macro: an INI.
inline constexpr platform::ReadBound kMakro = platform::kProfile;

// A note of what a derived file was made from (`DAT/<stem>.quelle`): seven
// short lines; 64 KB is none.
inline constexpr platform::ReadBound kQuelle = platform::ReadBound::Kind(uint64_t{64} << 10);
// The record proving a backup pair: a few short lines and the list's name.
inline constexpr platform::ReadBound kSicherungsbeleg = platform::ReadBound::Kind(uint64_t{64} << 10);

// A text shown or printed whole: a note (`.nfo`), a protocol or log, a
// result a tool wrote as text, a rich text. 16 MB is more than any window
// shows.
inline constexpr platform::ReadBound kAnzeigeText = platform::ReadBound::Kind(uint64_t{16} << 20);

// A system as text (`Systeme/*.txt`, a sequence table, a step list): at most
// one row of a few dozen bytes for each of the 2,118,760 combinations;
// 128 MB is no system.
inline constexpr platform::ReadBound kSystemText = platform::ReadBound::Kind(uint64_t{128} << 20);

// A group play file or a system package: the systems of one folder, far
// below a system's own bound.
inline constexpr platform::ReadBound kSystemPaket = kSystemText;

// A combination file of the preset tip: every combination of 50 numbers in
// four is far below 64 MB.
inline constexpr platform::ReadBound kKombinationsdatei = platform::ReadBound::Kind(uint64_t{64} << 20);

// A resource library's table (`DLL`): texts, slip positions and pictures of
// one language or slip; 64 MB is none.
inline constexpr platform::ReadBound kBibliothek = platform::ReadBound::Kind(uint64_t{64} << 20);

// A font the program loads for a window (`Fonts/almanac.ttf`): a symbol
// font is some hundred kilobytes, a font of whole scripts some 20 MB; 64 MB
// is none.
inline constexpr platform::ReadBound kSchrift = platform::ReadBound::Kind(uint64_t{64} << 20);

// An array file: a head of 16 bytes and at most 2^20 + 1 numbers of four.
inline constexpr platform::ReadBound kFeldDatei = platform::ReadBound::Kind(16 + ((uint64_t{1} << 20) + 1) * 4);

// A counting file of combinations (`DAT/FILTER.DAT`, `DAT/K<k>.dat`): a
// record of at most 30 bytes for each of the 2,118,760 combinations, and
// one more (FILTER.DAT's mask).
inline constexpr platform::ReadBound kKombinationsZaehlung = platform::ReadBound::Kind(uint64_t{30} * (2118760 + 1));

// The log of the work files beside the note: a line a work file, folded
// to those still there once it holds a thousand; 16 MB is no such log.
inline constexpr platform::ReadBound kArbeitsLog = platform::ReadBound::Kind(uint64_t{16} << 20);

// A list's journal: a few hundred bytes of values, and for a swap of rows
// the companion's bytes before and after as hexadecimal text. 128 MB takes
// a companion of 32 MB, far beyond any protocol; a larger one is no
// journal, and no journal that large is written.
inline constexpr platform::ReadBound kJournal = platform::ReadBound::Kind(uint64_t{128} << 20);
// A companion whose bytes a swap's journal carries, before and after: a
// quarter of a journal.
inline constexpr uint64_t kBegleiterImJournal = kJournal.bytes / 4;
static_assert(kBegleiterImJournal == kBegleiter.bytes);

// Records of a file: the formats number them in 32 bits.
template <class T>
inline constexpr int64_t kHoechstSaetze = INT32_MAX;
// A draw record file holds one record per draw of its text, and no draws
// line is shorter than 16 bytes.
template <>
inline constexpr int64_t kHoechstSaetze<ZiehungSatz> = static_cast<int64_t>(kZiehungsText.bytes / 16);

// A tip list: as many rows as the format can number.
inline constexpr platform::ReadBound kTippliste =
    platform::ReadBound::Kind(static_cast<uint64_t>(sizeof(TippSatz)) * static_cast<uint64_t>(kHoechstSaetze<TippSatz>));
inline constexpr platform::ReadBound kTipplisteGanz = kTippliste;
// A draw record file: its records, no more.
inline constexpr platform::ReadBound kZiehungsSaetze = platform::ReadBound::Kind(
    static_cast<uint64_t>(sizeof(ZiehungSatz)) * static_cast<uint64_t>(kHoechstSaetze<ZiehungSatz>));
// A record file of records `T`: as many as its format numbers, no more.
// (narrowed from the kind without a bound: a compiler may not take a
// consteval call in a variable template's initialiser)
template <class T>
inline constexpr platform::ReadBound kSatzDatei =
    platform::kAnySize.Within(static_cast<uint64_t>(sizeof(T)) * static_cast<uint64_t>(kHoechstSaetze<T>));

// The base list (`5aus50.dat`): every combination once, no more.
inline constexpr platform::ReadBound kBasisliste =
    platform::ReadBound::Kind(uint64_t{2118760} * static_cast<uint64_t>(sizeof(TippSatz)));

// A sample of draws for the normal distribution: a value of at most 20 bytes
// a line, 50 and five more a draw.
inline constexpr platform::ReadBound kStichprobe = platform::ReadBound::Kind(
    uint64_t{22} * (50 * static_cast<uint64_t>(kHoechstSaetze<ZiehungSatz>) + 5));
// A file the program made beside a list (a work file, a side list): no
// larger than a list.
inline constexpr platform::ReadBound kGemachteDatei = kTippliste;

// The box's text for a file of a kind of at most `most` bytes that could not
// be read for `err` (a reason of the reader or the system's): the file and
// what lies there, or the system's reason.
inline std::string Unlesbar(const std::string& path, int err, const platform::ReadBound& most)
{
    const std::string satz = platform::RefusalText(path, err, most);
    return FileErrorBox::Text(path, satz.empty() ? err : 0, satz);
}

// Why what lies at `path` cannot be opened as a tip list (a pipe, a device,
// a folder, a file larger than any list): the box's text naming the file;
// none when it can be, or when nothing is there.
inline std::optional<std::string> TipplisteVerweigert(const std::string& path)
{
    const int why = platform::OpenRefusal(path, kTippliste);
    if (why == 0 || why == ENOENT)
        return std::nullopt;
    return Unlesbar(path, why, kTippliste);
}

} // namespace lesegrenzen
