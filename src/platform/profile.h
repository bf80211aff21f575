#pragma once
// INI files with the semantics of the Windows profile functions: sections and
// keys match without regard to case, a write replaces a value in place,
// appends a new key at the end of its section and a new section at the end of
// the file, and an absent value deletes the key. Every write goes through a
// work file and a rename.
//
// Section and key names are compared without their surrounding blanks, so
// "DATEI " and "Name " find [DATEI] and Name=; new names are written trimmed.
// Values are kept verbatim after the '=' (leading blanks included), and a
// present key with an empty value reads as "", not as the default. Lines made
// on Windows in CP-1252 are read correctly, line by line; every write
// produces UTF-8.
//
// A file that exists but cannot be read (no permission, an I/O error, a
// folder in its place) is never replaced: writes to it fail. Nor is one the
// user made write-protected (platform::RewriteRefusal): the write fails with
// that sentence and no system error. Only a missing file is created. A name or value holding CR or LF is refused, since it
// would add lines or sections of its own.
//
// The rules this file keeps for the program as a whole:
//
// Settings: INIs only through `platform::profile` (cached; const methods write nothing); paths
// inside the program folder are stored relative (`platform::StoredPath`/`FromStoredPath`), so a
// copied folder works on its own files.
#include "platform/OpenToRead.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::profile {

namespace detail {
// A file's lines and, made with them, where each section header stands:
// shared read-only by every document of the file until one changes it.
struct ProfileLines {
    struct Header {
        size_t line, nameAt, nameLength;   // the trimmed name's place in its line
    };
    std::vector<std::string> lines;
    std::vector<Header> headers;   // every header in file order
};
} // namespace detail

// One INI file loaded once, read and changed in memory and written back once
// through a work file: the writer of several keys pays one rewrite.
class Document {
public:
    explicit Document(const std::string& iniPath);

    // False when the file exists but could not be read; Error() tells why.
    bool Readable() const { return readable_; }
    const std::string& Error() const { return error_; }
    // The system error of the last failure (0 when it had none).
    int ErrorNumber() const { return errno_; }
    const std::string& Path() const { return path_; }

    // The value, or `def` when the section or key is missing; at most
    // bufferSize - 1 characters (not bytes).
    std::string Get(std::string_view section, std::string_view key, std::string_view def,
                    size_t bufferSize = 1024) const;
    // False (nothing changed) for a name or value holding CR or LF.
    bool Set(std::string_view section, std::string_view key, std::string_view value);
    void Delete(std::string_view section, std::string_view key);
    void DeleteSection(std::string_view section);

    std::vector<std::string> SectionKeys(std::string_view section) const;
    std::vector<std::string> SectionNames() const;

    bool Changed() const { return changed_; }
    // Writes the document when it changed; true when nothing had to be
    // written or the write succeeded. An unreadable file is never written.
    bool Commit();
    // Commit for a caller that does not report a failure itself: a failed
    // write is told through the report set by SetWriteFailureReport.
    bool Save();

private:
    void load();
    const detail::ProfileLines& text() const { return owned_ ? own_ : *shared_; }
    const std::vector<std::string>& lines() const { return text().lines; }
    // Every change goes through here: the headers are found again with the
    // lines, never later in a reading call (documents are read from several
    // threads at once).
    template <class Change>
    void change(Change&& apply);
    bool findSection(std::string_view section, size_t& header, size_t& end) const;
    std::string path_, error_;
    // shared with the run's cache of the file until the first change
    std::shared_ptr<const detail::ProfileLines> shared_;
    detail::ProfileLines own_;
    int errno_ = 0;
    bool readable_ = true, changed_ = false, owned_ = false;
    bool held_ = false;   // kept in memory for the run (KeepInMemoryUnlessReadable)
};

// How a settings file that cannot be written is told to the user (the file,
// the system error, the reason as text). Each file is told once: again only
// after a write to it has succeeded in between, so the many keys of one
// save give one report.
using WriteFailureReport = std::function<void(const std::string& path, int err, const std::string& error)>;
void SetWriteFailureReport(WriteFailureReport report);

// While one lives on this thread, failed writes are left to the caller,
// which tells them in a message of its own.
class CallerReports {
public:
    CallerReports();
    ~CallerReports();
    CallerReports(const CallerReports&) = delete;
    CallerReports& operator=(const CallerReports&) = delete;
};

// For a settings file the program reads at every start (its main settings,
// the note of made files): when what lies at `iniPath` cannot be read as a
// file of at most `bound.bytes` bytes (a larger one, a folder, a pipe, one it
// may not read), the run keeps that file's settings in memory, starting
// empty, and never writes the file, so the user's bytes stay as they are.
// Returns the reason (an errno value; platform::kTooLarge over the bound),
// or 0 when the file is read and written as usual (also when none is there).
int KeepInMemoryUnlessReadable(const std::string& iniPath, const ReadBound& bound);

// How often an INI file was read from disk in this run: a file is read once
// and kept until it changes on disk or the program writes it.
size_t FileReads();

// GetPrivateProfileString: the value, or `def` when the section or key is
// missing; at most bufferSize - 1 characters (not bytes).
std::string GetString(std::string_view section, std::string_view key, std::string_view def,
                      const std::string& iniPath, size_t bufferSize = 1024);

// WritePrivateProfileString: value nullopt deletes the key; key nullopt
// deletes the whole section. False when the file could not be written or
// a name or value holds a line break; a file that cannot be written is told
// as Document::Save tells it.
bool WriteString(std::string_view section, std::optional<std::string_view> key,
                 std::optional<std::string_view> value, const std::string& iniPath);

// Keys of a section in file order (empty when missing).
std::vector<std::string> SectionKeys(std::string_view section, const std::string& iniPath);
// Names of all sections in file order.
std::vector<std::string> SectionNames(const std::string& iniPath);

} // namespace platform::profile
