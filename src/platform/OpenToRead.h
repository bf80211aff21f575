#pragma once
// Every file the program reads is a regular file of a sane size. Whatever
// else lies at a name (a pipe, which would hold the program until someone
// writes into it; a device such as /dev/zero, which never ends; a folder) is
// refused at once, and a file larger than its kind can be before a byte of
// it is read. Texts are read with their lines bounded: a line longer than
// any line of its format ends the reading there, so neither the time nor the
// memory grows with it.
//
// The rules this file keeps for the program as a whole:
//
// Reading: every file at a fixed name or opened by the user goes through `platform::OpenToRead`
// (regular files within the bounds of `core/Lesegrenzen.h`); a pipe, device or folder there is
// named and refused at once. No reader has a bound by default: every call names its kind's
// (`ReadBounded`, `ReadTextFile`, `OpenToRead`, `OpenRefusal`), so no file is read whole
// unbounded. The registry's store is read within the settings' bound and, when it cannot be
// read, named in the start's box of unreadable settings and never written. The main settings and the note of made files are checked at start
// against `lesegrenzen::kEinstellungen` (16 MB): one that cannot be read is named in one box
// "Einstellungen nicht lesbar", and the run keeps that file's settings in memory, starting from
// defaults, and never writes it (`platform::profile::KeepInMemoryUnlessReadable`). A folder or
// pipe at a log's name (`TRANSFER.LOG`) is kept and named in one box; the work goes on without its
// log. The log of the note's work files (`INI/GemachteDateien-Arbeit.log`,
// `lesegrenzen::kArbeitsLog`, 16 MB) that cannot be read is named in the same box as the settings
// and left as it is: the run notes its work files in no log. A list's journal is read within
// `lesegrenzen::kJournal` (128 MB), and none larger is written: a swap whose companion exceeds a
// quarter of it (`kBegleiterImJournal`) does not start.
#include "platform/FileAt.h"

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <fcntl.h>
#include <optional>
#include <string>

namespace platform {

// What a reader takes: at most `bytes` bytes, lines of at most `line` bytes
// (0: any length). A line is what lies between two line ends (LF, or a CR
// not followed by LF), its line end not counted. A bound is always a kind of
// file, named with what that file is (`core/Lesegrenzen.h`, and below the
// platform's own kinds here): only a constant makes one, so no caller bounds
// a read by a number it worked out. A read that knows its file holds fewer
// bytes (a journal names its data's length) narrows its kind (`Within`).
class ReadBound {
public:
    const uint64_t bytes;
    const size_t line;

    static consteval ReadBound Kind(uint64_t bytes, size_t line = 0) { return ReadBound(bytes, line); }
    // This kind, and no more than `most` bytes of it.
    constexpr ReadBound Within(uint64_t most) const { return ReadBound(most < bytes ? most : bytes, line); }

private:
    constexpr ReadBound(uint64_t b, size_t l) : bytes(b), line(l) {}
};

// The kinds of file the platform reads for itself.
// Settings: an INI, the registry's store, read at every start: a few
// kilobytes; 16 MB is none.
inline constexpr ReadBound kSettings = ReadBound::Kind(uint64_t{16} << 20);
// Any INI read through the profile: a line over its head keeps only the
// head, so a large one costs time, not memory; 256 MB is no INI.
inline constexpr ReadBound kProfile = ReadBound::Kind(uint64_t{256} << 20);
// The test driver's script and answers: a few hundred lines.
inline constexpr ReadBound kTestDriverFile = ReadBound::Kind(uint64_t{16} << 20);
// A desktop entry or mime-apps list the help's viewer is looked up in: a few
// kilobytes.
inline constexpr ReadBound kDesktopEntry = ReadBound::Kind(uint64_t{4} << 20);
// A picture the controls show from the program folder (an icon of a few
// sizes): a few kilobytes, the largest sizes as PNG some hundred; 16 MB is
// none.
inline constexpr ReadBound kPicture = ReadBound::Kind(uint64_t{16} << 20);

// A file copied whole through a work file (a backup, a list put back): it
// streams, so its size costs no memory; none of the program's files comes
// near 64 GB (a list of every row the format can number is 48 GB).
inline constexpr ReadBound kCopied = ReadBound::Kind(uint64_t{64} << 30);

// A component library loaded by the program (`DLL/*.so`): a few
// megabytes; 64 MB is none.
inline constexpr ReadBound kLibrary = ReadBound::Kind(uint64_t{64} << 20);

// A text whose lines are indexed, not held (a listing shown a page at a
// time): its offsets are kept in 32 bits.
inline constexpr ReadBound kIndexedText = ReadBound::Kind((uint64_t{1} << 32) - 1);

// A file whose size does not matter: only its first bytes are looked at, or
// it is appended to and never read back (a log).
inline constexpr ReadBound kAnySize = ReadBound::Kind(UINT64_MAX);

// The reasons of a refusal, as errno values beside the system's own.
inline constexpr int kNotRegular = ENOTSUP;   // a pipe, a device, a socket at the name
inline constexpr int kTooLarge = EFBIG;       // larger than the bound
inline constexpr int kLineTooLong = EOVERFLOW;

// Opens `path` with `flags` (O_RDONLY, or O_RDWR | O_CREAT for a record file
// that is written as well) without waiting on a pipe and without taking a
// terminal, and keeps it only when it is a regular file of at most
// `bound.bytes` bytes: the descriptor, blocking as usual; else -1 with the
// reason in errno (EISDIR for a folder, kNotRegular, kTooLarge, or the
// system's).
int OpenToRead(const std::string& path, const ReadBound& bound, int flags = O_RDONLY, mode_t mode = 0644);
// The same check for any opening (a log opened to append to): `flags` as
// open() takes them.
int OpenRegularFile(const std::string& path, int flags, mode_t mode, const ReadBound& bound);

// The same check by opening for reading (so a file closed to the program
// is refused as well) and closing again: 0 or the reason.
int OpenRefusal(const std::string& path, const ReadBound& bound);

// The whole file within `bound`; nullopt with the reason in `err` and, for
// the refusals above, a sentence for the user in `why` (which line, how
// long a line may be).
std::optional<std::string> ReadBounded(const std::string& path, const ReadBound& bound, int* err = nullptr,
                                       std::string* why = nullptr);

// The first `bytes` bytes of a regular file (all of a shorter one), for a
// look at a file that may be far larger.
std::optional<std::string> ReadStart(const std::string& path, size_t bytes, int* err = nullptr);

// Where the first line of data[from, to) longer than `line` bytes starts
// (npos: none yet), `from` being a line's start; *rest gets where the last
// line starts, which may go on after `to`. Looked for a window of line + 2
// bytes at a time from its back: a text of short lines costs one short
// search a window.
size_t LongLineAt(const char* data, size_t from, size_t to, size_t line, size_t* rest);

// The sentence for a refusal of the reader at `path` (empty for the system's
// errors): what lies at the name, or how large the file may be.
std::string RefusalText(const std::string& path, int err, const ReadBound& bound = kAnySize);

} // namespace platform
