#pragma once
// The words for a system error, below every layer so that the platform's own
// results carry them as FileErrorBox shows them: German words, the system's
// text in brackets after them. The one place a system error becomes words.
#include <string>

namespace platform {

// "Kein Speicherplatz mehr auf dem Datenträger (No space left on device)";
// an error without words of its own is named by number.
std::string ErrorReason(int err);

// What lies at a name that is no regular file, as the words a box says
// ("eine Pipe", "ein Gerät", "ein Socket", "ein Ordner"), a link followed;
// empty when nothing special lies there.
std::string SpecialKind(const std::string& path);

// "<file>\r\n<reason>": the file as the file system has it, decoded.
std::string ErrorText(const std::string& path, int err);

} // namespace platform
