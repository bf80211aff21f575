#pragma once
// The words for a system error, below every layer so that the platform's own
// results carry them as FileErrorBox shows them: German words, the system's
// text in brackets after them. The one place a system error becomes words.
#include "platform/FileAt.h"

#include <string>

namespace platform {

// "Kein Speicherplatz mehr auf dem Datenträger (No space left on device)";
// an error without words of its own is named by number.
std::string ErrorReason(int err);

// "<file>\r\n<reason>": the file as the file system has it, decoded.
std::string ErrorText(const std::string& path, int err);
// The same where the caller found what lies there itself (on a descriptor):
// a refusal for it names `kind`, not what lies at `path` by now.
std::string ErrorText(const std::string& path, int err, FileKind kind);

// The one builder of the words for a file the program leaves as it is:
// "Die Datei ist schreibgeschützt und wird nicht verändert.", or where no
// regular file lies at the name "Dort liegt keine gewöhnliche Datei, sondern
// eine Pipe; es wird nicht ersetzt.".
// `why` says what keeps it ("schreibgeschützt"), `who` the file (a line
// break at its end puts "ist" on a line of its own); `replaced` says
// "ersetzt" (a name the user chose) for "verändert".
std::string KeptWords(const std::string& why, bool replaced = false, const std::string& who = "Die Datei");
// The same where no regular file lies there: named by its kind.
std::string KeptWords(FileKind kind, bool replaced);
// "keine gewöhnliche Datei, sondern eine Pipe": what lies at a name where a
// regular file was wanted, "eine Pipe, ein Gerät oder ein anderes
// Sonderobjekt" where the kind has no words of its own.
std::string NotRegularWords(FileKind kind);
// For a file the program found at one of its own names and leaves there:
// "Sie bleibt unverändert; bitte benennen Sie sie um oder verschieben Sie
// sie." (`es`: "Es ... es" for what is no file); where another user owns it,
// only that user can: "...; nur dieser Benutzer kann sie umbenennen oder
// entfernen."
std::string StaysWords(bool es, bool othersFile);
// "gehört dem Benutzer <name>".
std::string OwnerWords(uid_t owner);
// The same for the file at a name (no link on the way) where another user
// owns it; "" for the user's own, a link, or nothing there.
std::string OwnerWords(const FileAt& at);

} // namespace platform
