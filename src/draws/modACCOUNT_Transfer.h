#pragma once
// TRANSFER.LOG and the FTP upload of the two draws text files.
#include <string>

namespace modACCOUNT {

// Appends one line (and CR LF) to TRANSFER.LOG in the program folder; a
// failure is swallowed, the caller goes on.
void WriteTransferLog(const std::string& text);
// Removes TRANSFER.LOG (read-only or not) and starts it empty.
void RestartTransferLog();

// Sends QXZQ2.TXT and RZZQ.TXT of the program folder into the server folder.
// Host, folder and user come from the main INI's [TRANSFER] FtpServer,
// FtpOrdner and FtpBenutzer; the password is asked in a masked input box for
// each upload and kept nowhere. Progress goes to panel 4 of the main window,
// results to TRANSFER.LOG.
void UploadZiehungen();

// The server folder when the INI names none.
inline constexpr const char* kFtpOrdnerStandard = "/html/acceuro/";

} // namespace modACCOUNT
