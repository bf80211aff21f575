#pragma once
// TRANSFER.LOG and the FTP upload of the two draws text files.
#include <optional>
#include <string>

namespace modACCOUNT {

// Appends one line (and CR LF) to TRANSFER.LOG in the program folder; a
// failure is swallowed, the caller goes on.
void WriteTransferLog(const std::string& text);
// Removes TRANSFER.LOG (read-only or not) and starts it empty. A folder, pipe
// or device at the name is kept and the log is not written: the box's text
// naming it comes back (empty when the log started).
std::string RestartTransferLog();

// Sends QXZQ2.TXT and RZZQ.TXT of the program folder into the server folder.
// Host, folder and user come from the main INI's [TRANSFER] FtpServer,
// FtpOrdner and FtpBenutzer; the password is asked in a masked input box for
// each upload and kept nowhere. Progress goes to panel 4 of the main window,
// results to TRANSFER.LOG. What went wrong comes back for the window's box;
// none when all went well or the password was not given.
struct UploadMeldung {
    std::string text;
    int flags = 0;
    std::string titel;
    bool komponente = false;   // the component's own box (no sound, pointer kept)
};
std::optional<UploadMeldung> UploadZiehungen();

// The server folder when the INI names none.
inline constexpr const char* kFtpOrdnerStandard = "/html/acceuro/";

} // namespace modACCOUNT
