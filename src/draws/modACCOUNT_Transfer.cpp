/*
 * Sends the draws texts of Eurojackpot and EuroMillions to an FTP server in one session and keeps
 * TRANSFER.LOG about it. UploadZiehungen restarts the log and then runs accountUpload, which reads
 * the settings, asks for the password and takes an Upload object through connect, send and close
 * in that order. Upload shows its steps in panel 4 and gathers refusals as text; after the close
 * accountUpload turns that text into the UploadMeldung the caller shows. A log that cannot be
 * started does not stop the upload, its reason is only joined to the answer.
 */
#include "draws/modACCOUNT_Transfer.h"

#include "core/DoEvents.h"
#include "core/Globals.h"
#include "core/Lotterie.h"
#include "core/StatusHook.h"
#include "core/VbRuntime.h"
#include "core/modSevMsgbox.h"
#include "core/modSubroutinen.h"
#include "core/FileErrorBox.h"
#include "core/Lesegrenzen.h"
#include "platform/AppendFile.h"
#include "platform/OpenToRead.h"
#include "platform/Modal.h"
#include "platform/Paths.h"
#include "platform/FileAt.h"
#include "platform/net.h"

#include <cstdio>
#include <filesystem>
#include <optional>

namespace fs = std::filesystem;

namespace modACCOUNT {

namespace {

std::string logPath()
{
    return platform::ProgPath("TRANSFER.LOG");
}

// One upload's connection and its steps, each showing where it is in panel 4.
class Upload {
public:
    Upload(std::string host, std::string user, std::string password, bool plainAllowed)
        : ftp_(std::move(host), std::move(user), std::move(password), "FTP Demo")
    {
        // Set before Verbindung_Aufbauen runs, because a server without encryption is turned down
        // as the result of that connect, which RefusedUnencrypted then reads.
        ftp_.SetPlainAllowed(plainAllowed);
    }

    // The server offered no encryption, so nothing was sent.
    bool RefusedUnencrypted() const
    {
        return ftp_.LastResult() == platform::net::FtpSession::kUnencryptedRefused;
    }

    // Only the connect decides the answer. A folder that cannot be entered still gives true here;
    // PutFile tries the folder again and records the refusal for the file concerned.
    bool Verbindung_Aufbauen(const std::string& folder)
    {
        StatusText("Verbinde...");
        const bool ok = ftp_.Connect();
        GetStatus();
        if (!ok) {
            StatusText("Fehler beim Verbindungsaufbau");
            return false;
        }
        fListDir(folder);
        GetStatus();
        return true;
    }

    // False when the server refused the file; the listing after it would
    // answer "Ok" over the refusal, so there is none then.
    bool Datei_Senden(const std::string& path, const std::string& folder)
    {
        // A path with no regular file behind it is passed over and is no refusal: only the listing
        // runs and the answer is true, so the loop in accountUpload goes on to the other lottery.
        if (platform::WhatLiesAt(path).kind == platform::FileKind::Regular) {
            if (!PutFile(path, folder))
                return false;
            DoEvents();
        }
        fListDir(folder);
        return true;
    }

    // Close puts its own outcome into panel 4 and would cover an earlier refusal there, so the
    // last one is shown again as the final text.
    void Verbindung_Abbauen()
    {
        if (!ftp_.Connected())
            return;
        StatusText("Log off...");
        ftp_.Close();
        GetStatus();
        if (!fehler_.empty())
            StatusText(fehler_);
    }

    // Each refused file with the server's answer, one line each.
    const std::string& Abgelehnt() const { return abgelehnt_; }
    // Both answers belong to the latest step of the session. After a failed Verbindung_Aufbauen
    // that is still the connect, since it returns before any folder step.
    int LastResult() const { return ftp_.LastResult(); }
    const std::string& LastReply() const { return ftp_.LastReply(); }

private:
    // A refusal leaves its mark in three places: fehler_ for the panel, a log line ending in " =
    // 0", and a line in abgelehnt_ for the box. A file that went through only gets its log line,
    // ending in " = 1".
    bool PutFile(const std::string& path, const std::string& folder)
    {
        const std::string name = fs::path(path).filename().string();
        if (name.empty())
            return true;
        // a folder the server lacks takes no file: that is a refusal too
        if (!chFDir(folder)) {
            fehler_ = "Übertragungsfehler! " + name;
            WriteTransferLog("FTP-UPLOAD DATEI: " + name + " = 0");
            abgelehnt_ += name + ": Der Ordner " + folder + " fehlt auf dem Server (" + serverAntwort() + ")\r\n";
            return false;
        }
        StatusText("Übertrage Datei...");
        // The size limit is the same one under which ConvertZiehungenLocale reads a draws text.
        const bool ok = ftp_.Put(path, folder, name, lesegrenzen::kZiehungsText);
        WriteTransferLog("FTP-UPLOAD DATEI: " + name + " = " + (ok ? "1" : "0"));
        GetStatus();
        if (!ok) {
            fehler_ = "Übertragungsfehler! " + name;
            StatusText(fehler_);
            abgelehnt_ += name + ": " + serverAntwort() + "\r\n";
        }
        return ok;
    }

    // Falls back to the result number when the server sent no words, so a line in the box still
    // names a cause.
    std::string serverAntwort() const
    {
        return ftp_.LastReply().empty() ? std::to_string(ftp_.LastResult()) : ftp_.LastReply();
    }

    // An empty folder name fails at once, without a request to the server and without a panel text
    // or log line of its own.
    bool chFDir(const std::string& folder)
    {
        if (folder.empty())
            return false;
        StatusText("Setze Pfad...");
        const bool ok = ftp_.ChangeDir(folder);
        GetStatus();
        if (ok)
            return true;
        StatusText("Verzeichnis nicht gefunden! " + folder);
        WriteTransferLog("Verzeichnis nicht gefunden! " + folder);
        return false;
    }

    // Gives nothing back: a listing that fails shows in panel 4 and does not hold up the upload.
    void fListDir(const std::string& folder)
    {
        if (!chFDir(folder))
            return;
        StatusText("Lese Verzeichnis...");
        ftp_.List(folder);
        GetStatus();
    }

    // The outcome of the last step with the server's last reply.
    void GetStatus()
    {
        const int n = ftp_.LastResult();
        StatusText(n == 0 ? std::string("Ok") : std::to_string(n) + " " + ftp_.LastReply());
    }

    static void StatusText(const std::string& text)
    {
        StatusHook::ShowPanelText(4, text);
        DoEvents();
    }

    platform::net::FtpSession ftp_;
    // fehler_ keeps just the latest refusal, abgelehnt_ adds them up, each line closed with CR LF.
    std::string fehler_, abgelehnt_;
};

} // namespace

void WriteTransferLog(const std::string& text)
{
    platform::AppendToFile(logPath(), text + "\r\n");
}

std::string RestartTransferLog()
{
    const std::string path = logPath();
    const platform::FileAt at = platform::WhatLiesAt(path);
    if (const int err = platform::KindRefusal(at.kind)) {
        // the user's folder or pipe stays; the transfer goes on without its log
        return "Das Transfer-Protokoll wird nicht geschrieben:\r\n" +
               FileErrorBox::Text(path, 0, platform::RefusalText(path, err));
    }
    // a link stays, its file starts empty; a read-only log goes: the folder is ours
    std::error_code ec;
    // The two paths are equal only when the name itself is the file; a link leads to another path
    // and so escapes the remove. A failed remove is passed over and the start below is tried all
    // the same.
    if (at.kind == platform::FileKind::Regular && at.path == path)
        fs::remove(path, ec);
    platform::AppendToFile(path, {}, nullptr, nullptr, platform::AppendStart::Empty);
    return {};
}

namespace {

// No value means either that the files went through without a refusal or that the password box was
// left; the caller gets no message in both cases.
std::optional<UploadMeldung> accountUpload()
{
    const std::string host = modSubroutinen::ReadIni("TRANSFER", "FtpServer", "", gHauptIni);
    const std::string folder = modSubroutinen::ReadIni("TRANSFER", "FtpOrdner", kFtpOrdnerStandard, gHauptIni);
    const std::string user = modSubroutinen::ReadIni("TRANSFER", "FtpBenutzer", "", gHauptIni);
    // TLS is required unless the settings ask for plain FTP
    const bool plain = vb::Trim(modSubroutinen::ReadIni("TRANSFER", "FtpOhneVerschluesselung", "0", gHauptIni)) == "1";
    // without a host the connect fails below and says so
    std::optional<std::string> password = std::string();
    if (!host.empty())
        password = platform::modal::InputSecret(
            "Kennwort für " + user + " auf " + host + ":" +
                (plain ? "\r\nAchtung: Die Verbindung ist unverschlüsselt, das Kennwort wird im Klartext übertragen!"
                       : ""),
            "FTP-Upload");
    // An empty host does not end here: the box was skipped, the password is the empty string set
    // above, and the connect is left to report the failure.
    if (!password)
        return std::nullopt;
    Upload up(host, user, *password, plain);
    // The missing encryption is tested first, as it has its own log line and tells the user which
    // setting allows plain FTP. The other failures share one box, whose text stays the general
    // advice about the internet unless the cause is the certificate or the login.
    if (!up.Verbindung_Aufbauen(folder)) {
        if (up.RefusedUnencrypted()) {
            WriteTransferLog("Keine verschlüsselte Verbindung zu " + host + " möglich, nichts gesendet.");
            return UploadMeldung{"Der FTP-Server " + host + " bietet keine verschlüsselte Verbindung (TLS) an.\r\n"
                                 "Das Kennwort wurde nicht gesendet und keine Datei übertragen.\r\n\r\n"
                                 "Soll das Kennwort unverschlüsselt übertragen werden dürfen, setzen Sie in\r\n" +
                                     gHauptIni + "\r\nim Abschnitt [TRANSFER] FtpOhneVerschluesselung=1.",
                                 modSevMsgbox::vbExclamation, "FTP-Upload", false};
        }
        // the cause the user can act on, with the server's answer
        std::string text = "Stellen Sie eine Verbindung zum Internet her\r\nund starten Sie den Upload erneut.";
        const auto ursache = platform::net::UrsacheVon(up.LastResult());
        if (ursache == platform::net::Ursache::Zertifikat)
            text = "Das Zertifikat des FTP-Servers " + host + " wird nicht als vertrauenswürdig anerkannt.\r\n"
                   "Das Kennwort wurde nicht gesendet und keine Datei übertragen.";
        else if (ursache == platform::net::Ursache::Anmeldung)
            text = "Der FTP-Server " + host + " hat die Anmeldung abgelehnt:\r\n" + up.LastReply();
        return UploadMeldung{text, modSevMsgbox::vbInformation | modSevMsgbox::vbOKOnly, "Internet-Verbindungsfehler",
                             true};
    }
    // Stops at the first refusal: if the Eurojackpot text is turned down, the EuroMillions text is
    // not tried, and the box names one file.
    for (const lotterie::Lotterie l : {lotterie::Lotterie::Eurojackpot, lotterie::Lotterie::EuroMillions})
        if (!up.Datei_Senden(platform::ProgPath(lotterie::Von(l).ziehungenText), folder))
            break;
    // Closed before the message goes back, so the connection is not held open while the user reads
    // the box.
    up.Verbindung_Abbauen();
    if (!up.Abgelehnt().empty())
        return UploadMeldung{"Der FTP-Server hat nicht jede Datei angenommen:\r\n" + up.Abgelehnt(),
                             modSevMsgbox::vbCritical | modSevMsgbox::vbOKOnly, "Übertragungsfehler!", true};
    return std::nullopt;
}

} // namespace

std::optional<UploadMeldung> UploadZiehungen()
{
    // the upload needs no log: it goes on, and what lies at the log's name is told with its answer
    const std::string ohneLog = RestartTransferLog();
    std::optional<UploadMeldung> m = accountUpload();
    if (ohneLog.empty())
        return m;
    // With the log refused there are two cases. An upload without a message, a cancelled one
    // included, gives a box about the log alone; otherwise the log's text goes in front and the
    // upload's flags, title and komponente stay as they are.
    if (!m)
        return UploadMeldung{ohneLog, modSevMsgbox::vbExclamation | modSevMsgbox::vbOKOnly, "Transfer-Protokoll", false};
    m->text = ohneLog + "\r\n\r\n" + m->text;
    return m;
}

} // namespace modACCOUNT
