#include "platform/ErrorText.h"

#include "platform/FileAt.h"
#include "platform/TextFile.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {
// what a refusal says when it does not know what lies at the name
constexpr const char* kErrorTextSonderobjekt =
    "Keine gewöhnliche Datei, sondern eine Pipe, ein Gerät oder ein anderes Sonderobjekt";
} // namespace

std::string ErrorReason(int err)
{
    const char* worte = nullptr;
    switch (err) {
    case ENOSPC:
    case EDQUOT:
        worte = "Kein Speicherplatz mehr auf dem Datenträger";
        break;
    case EROFS:
    case EPERM: // an immutable file or folder
        worte = "Schreibgeschützt";
        break;
    case EACCES:
        worte = "Zugriff verweigert";
        break;
    case ENOENT:
        worte = "Datei nicht gefunden";
        break;
    case EEXIST:
        worte = "Datei bereits vorhanden";
        break;
    case ENOTSUP: // what a reader or a log refuses at a name
    case ENXIO:   // a pipe no one reads, a device without its driver
        worte = kErrorTextSonderobjekt;
        break;
    case EISDIR:
        worte = "Keine gewöhnliche Datei, sondern ein Ordner";
        break;
    case ENOTDIR:
        worte = "Ein Teil des Pfads ist kein Ordner";
        break;
    case EFBIG:
        worte = "Datei zu groß";
        break;
    case EOVERFLOW: // a line longer than its format allows, or a file too large to read
        worte = "Datei oder Zeile zu groß";
        break;
    case ENAMETOOLONG:
        worte = "Dateiname zu lang";
        break;
    case ELOOP:
        worte = "Verknüpfung, die nicht aufgelöst werden kann";
        break;
    case EBUSY:
    case ETXTBSY:
        worte = "Datei wird gerade verwendet";
        break;
    case EIO:
        worte = "Lese- oder Schreibfehler des Datenträgers";
        break;
    case EMFILE:
    case ENFILE:
        worte = "Zu viele geöffnete Dateien";
        break;
    case ENOMEM:
        worte = "Nicht genügend Arbeitsspeicher";
        break;
    case EXDEV:
        worte = "Liegt auf einem anderen Datenträger";
        break;
    case ESTALE: // a name the program made a file at holds another file by now
        worte = "Die Datei wurde während der Arbeit durch eine andere ersetzt";
        break;
    default:
        break;
    }
    // the system's text as it comes, in whatever encoding the locale gives
    const std::string system = platform::ToUtf8(std::strerror(err));
    const std::string deutsch = worte ? std::string(worte) : "Systemfehler " + std::to_string(err);
    return deutsch + " (" + system + ")";
}

namespace {
std::string keptVerb(bool replaced)
{
    return replaced ? "ersetzt" : "verändert";
}
} // namespace

std::string KeptWords(const std::string& why, bool replaced, const std::string& who)
{
    const bool ownLine = !who.empty() && who.back() == '\n';
    return who + (ownLine ? "" : " ") + "ist " + why + " und wird nicht " + keptVerb(replaced) + ".";
}

std::string NotRegularWords(FileKind kind)
{
    const std::string words = KindWords(kind);
    return "keine gewöhnliche Datei, sondern " +
           (words.empty() ? std::string("eine Pipe, ein Gerät oder ein anderes Sonderobjekt") : words);
}

std::string KeptWords(FileKind kind, bool replaced)
{
    if (kind == FileKind::Folder)
        return "Dort liegt ein Ordner, keine Datei; er wird nicht " + keptVerb(replaced) + ".";
    return "Dort liegt " + NotRegularWords(kind) + "; es wird nicht " + keptVerb(replaced) + ".";
}

std::string StaysWords(bool es, bool othersFile)
{
    const std::string sie = es ? "es" : "sie";
    return std::string(es ? "Es" : "Sie") + " bleibt unverändert; " +
           (othersFile ? "nur dieser Benutzer kann " + sie + " umbenennen oder entfernen."
                       : "bitte benennen Sie " + sie + " um oder verschieben Sie " + sie + ".");
}

std::string OwnerWords(uid_t owner)
{
    return "gehört dem Benutzer " + OwnerName(owner);
}

std::string OwnerWords(const FileAt& at)
{
    return at.Taken() && !at.linked && at.owner != ::geteuid() ? OwnerWords(at.owner) : std::string();
}

std::string ErrorText(const std::string& path, int err)
{
    // a refusal for what lies there says what it is, when it still lies there,
    // and another user's link the program does not follow says so
    const bool kindMatters = err == ENOTSUP || err == ENXIO || err == EACCES;
    return ErrorText(path, err, kindMatters ? WhatLiesAt(path).kind : FileKind::Nothing);
}

std::string ErrorText(const std::string& path, int err, FileKind kind)
{
    std::string reason = ErrorReason(err);
    if (err == ENOTSUP || err == ENXIO || err == EACCES) {
        if ((err == EACCES) == (kind == FileKind::ForeignLink) && !KindWords(kind).empty()) {
            // the system's own words stay in their brackets, as ErrorReason gave them
            const std::size_t system = reason.rfind(" (");
            reason = "K" + NotRegularWords(kind).substr(1) +
                     (system == std::string::npos ? std::string() : reason.substr(system));
        }
    }
    return ToUtf8(path) + "\r\n" + reason;
}

} // namespace platform
