#include "core/FileErrorBox.h"

#include "core/modSevMsgbox.h"
#include "platform/TextFile.h"
#include "platform/Turning.h"
#include "platform/profile.h"

#include <cerrno>
#include <cstring>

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
        worte = "Keine gewöhnliche Datei, sondern eine Pipe, ein Gerät oder ein anderes Sonderobjekt";
        break;
    case EFBIG:
        worte = "Datei zu groß";
        break;
    default:
        break;
    }
    // the system's text as it comes, in whatever encoding the locale gives
    const std::string system = platform::ToUtf8(std::strerror(err));
    return worte ? std::string(worte) + " (" + system + ")" : system;
}

std::string Text(const std::string& path, int err, const std::string& detail)
{
    std::string text = platform::ToUtf8(path);
    if (err != 0)
        text += "\r\n" + Reason(err);
    if (!detail.empty())
        text += "\r\n" + detail;
    return text;
}

std::string Describe(const std::string& path, int err, const std::string& why)
{
    return path.empty() ? why : Text(path, err, err != 0 ? std::string() : why);
}

void Show(const std::string& operation, const std::string& path, int err, const std::string& detail)
{
    modSevMsgbox::ShowMsgBox(Text(path, err, detail), modSevMsgbox::vbCritical, operation);
}

void ReportSettingsWrites()
{
    platform::profile::SetWriteFailureReport([](const std::string& path, int err, const std::string& error) {
        // a write on a run's helper thread is told on the window's thread
        platform::InWindow([&] { Show("Einstellungen speichern", path, err, err != 0 ? std::string() : error); });
    });
}

} // namespace FileErrorBox
