#include "core/FileErrorBox.h"

#include "core/modSevMsgbox.h"
#include "platform/TextFile.h"
#include "platform/Turning.h"
#include "platform/WorkFile.h"
#include "platform/profile.h"

#include <cerrno>
#include <cstring>
#include <string>

namespace FileErrorBox {

std::string Reason(int err)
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
        worte = "Keine gewöhnliche Datei, sondern eine Pipe, ein Gerät oder ein anderes Sonderobjekt";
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
    default:
        break;
    }
    // the system's text as it comes, in whatever encoding the locale gives
    const std::string system = platform::ToUtf8(std::strerror(err));
    const std::string deutsch = worte ? std::string(worte) : "Systemfehler " + std::to_string(err);
    return deutsch + " (" + system + ")";
}

std::string UserFile(const std::string& path)
{
    const std::string target = platform::WorkTargetOf(path);
    return target.empty() ? path : target;
}

std::string Text(const std::string& path, int err, const std::string& detail)
{
    std::string text = platform::ToUtf8(UserFile(path));
    if (err != 0)
        text += "\r\n" + Reason(err);
    if (!detail.empty())
        text += "\r\n" + detail;
    return text;
}

std::string Text(const platform::WorkFile& failed)
{
    const int err = failed.ErrorNumber();
    return Text(failed.FailedFile(), err, err != 0 ? std::string() : failed.Error());
}

std::string Describe(const std::string& path, int err, const std::string& why)
{
    return path.empty() ? why : Text(path, err, err != 0 ? std::string() : why);
}

void Show(const std::string& operation, const std::string& path, int err, const std::string& detail)
{
    modSevMsgbox::ShowMsgBox(Text(path, err, detail), modSevMsgbox::vbCritical, operation);
}

void ShowFiles(const std::string& operation, const std::string& intro, const std::vector<Failed>& files)
{
    if (files.empty())
        return;
    std::string text = intro;
    for (const Failed& f : files)
        text += "\r\n\r\n" + Text(f.path, f.err, f.detail);
    modSevMsgbox::ShowMsgBox(text, modSevMsgbox::vbCritical, operation);
}

void ReportSettingsWrites()
{
    platform::profile::SetWriteFailureReport([](const std::string& path, int err, const std::string& error) {
        // a write on a run's helper thread is told on the window's thread
        platform::InWindow([&] { Show("Einstellungen speichern", path, err, err != 0 ? std::string() : error); });
    });
}

} // namespace FileErrorBox
