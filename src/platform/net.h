#pragma once
// HTTP download and a small FTP client on libcurl. Addresses and accounts
// come from the caller (settings), never from code. Every transfer is bounded
// in time; nothing is retried.
#include "platform/RunProgress.h"
#include "platform/OpenToRead.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform::net {

struct HttpResult {
    int code = 0;          // 0 = fetched; else the libcurl code, or the HTTP status when >= 400
    std::string body;      // the bytes fetched (only when code is 0)
    std::string error;     // a reason for logs and tests
};

// A server that sends nothing for this long has stalled: the fetch ends
// (TIRVO_TEST_STALL_SECONDS sets another bound for tests).
inline constexpr long kStallSeconds = 60;
long StallSeconds();
// A fetch whose bytes come, but too slowly, ends after this long (twice the
// stall bound: 120 s, less under TIRVO_TEST_STALL_SECONDS) with kTooSlow.
long TransferSeconds();

// Fetches an http:// or https:// address (redirects, at most five, only to
// those two, and from https only to https: kInsecureRedirect). An error status of the server is a failure: its page is never
// handed back as the file. A fetch that receives nothing for StallSeconds()
// ends with kStalled, one still receiving after timeoutSeconds with kTooSlow. `progress` hears the bytes received so far and expected
// (0 when the server did not say), on the transfer's own thread, also while no
// byte arrives; false ends the transfer (code kStopped).
HttpResult HttpGet(const std::string& url, long timeoutSeconds = 120, const RunProgress& progress = {});

// What a failed transfer's code means to the user.
enum class Ursache {
    Keine,
    Abgebrochen,
    KeineVerbindung,
    Zertifikat,
    Anmeldung,
    ServerStatus,
    Stillstand,
    ZuLangsam,
    UnsichereWeiterleitung,
    Sonstige
};
Ursache UrsacheVon(int code);
inline constexpr int kStopped = 42;    // the progress callback asked to end
inline constexpr int kStalled = 1000;  // no libcurl code, no HTTP status
inline constexpr int kTooSlow = 1001;
inline constexpr int kInsecureRedirect = 1002;

// One FTP session: the control connection lives from Connect to Close and is
// reused by every step. TLS (explicit FTPS, "AUTH TLS", data connections
// protected too) is required: a server without it is left before the login
// is sent (LastResult() is then kUnencryptedRefused), unless plain FTP is
// allowed. Transfers run in passive mode, so they work behind NAT.
class FtpSession {
public:
    // host may carry a port ("ftp.example.org:2121").
    FtpSession(std::string host, std::string user, std::string password, std::string agent);
    ~FtpSession();
    FtpSession(const FtpSession&) = delete;
    FtpSession& operator=(const FtpSession&) = delete;

    // Plain FTP, with the password in clear text, instead of TLS.
    void SetPlainAllowed(bool allowed) { plainAllowed_ = allowed; }
    bool Connect();
    // Makes `folder` (absolute, "/html/acceuro/") the current folder.
    bool ChangeDir(const std::string& folder);
    // The names in `folder`.
    bool List(const std::string& folder, std::vector<std::string>* names = nullptr);
    // Stores the local file under `remoteName` in `folder`.
    bool Put(const std::string& localPath, const std::string& folder, const std::string& remoteName, const ReadBound& bound);
    void Close();
    bool Connected() const { return connected_; }

    // The result of the last step: 0 when it succeeded, else the libcurl
    // code; and the last reply line of the server.
    int LastResult() const { return lastResult_; }
    static constexpr int kUnencryptedRefused = 64;   // the server offers no TLS
    const std::string& LastReply() const { return lastReply_; }

private:
    struct Impl;
    bool perform();
    std::string url(const std::string& folder, const std::string& name = {}) const;
    std::unique_ptr<Impl> impl_;
    std::string host_, user_, password_, agent_;
    bool connected_ = false;
    bool plainAllowed_ = false;
    int lastResult_ = 0;
    std::string lastReply_;
};

} // namespace platform::net
