#pragma once
// Download of the two draws-and-quotas text files from the update server,
// with the transfer log. The server's folder address is the main INI's
// [TRANSFER] DownloadAdresse (ending in "/acceuro/").
#include <string>
#include <string_view>

namespace modHTTP_Download {

// RZZQ.TXT, then QXZQ2.TXT; progress in panel 2 of the main window's status
// bar; stops at the first file that fails, after telling the user.
void DownloadDrawData();

// Failure codes of HttpGetFile besides those of the transfer itself.
inline constexpr int kKeinZiehungsText = -2;   // the fetch is no complete draws file
inline constexpr int kSpeicherFehler = -3;     // the new file could not be stored
inline constexpr int kKeineAdresse = -4;       // [TRANSFER] DownloadAdresse is empty
inline constexpr int kDatenFehler = -5;        // a draw of the fetch fails the draws checks

// Fetches one file by its bare name into the program folder (folder part by
// its ending). The fetch is written to a work file first; only when it is
// complete, reads as a draws text file and is on the disk is the previous
// file copied to the Save folder (unless that already holds one) and the
// work file renamed over it, so the old file stays on any failure.
// 0 on success, else the failure code; `grund` gets the system's reason of
// a storing failure.
int HttpGetFile(const std::string& name, std::string* grund = nullptr);

// True when every line of `text` is a draws line in German notation and the
// text ends with its last line's line end.
bool IstZiehungsText(std::string_view text);

} // namespace modHTTP_Download
