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

// Fetches one file by its bare name into the program folder (folder part by
// its ending). The target is replaced only by a complete fetch that reads as
// a draws text file; the previous copy then goes to the Save folder unless
// that already holds one. 0 on success, else the failure code.
int HttpGetFile(const std::string& name);

// True when every line of `text` is a draws line in German notation and the
// text ends with its last line's line end.
bool IstZiehungsText(std::string_view text);

} // namespace modHTTP_Download
