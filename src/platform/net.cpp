/*
 * Moves files over HTTP and FTP with libcurl's easy interface, one blocking call at a time. An
 * HTTP fetch makes its own handle, gathers the body in memory and turns the outcome into a single
 * code, with extra codes for endings that libcurl does not tell apart. An FTP session keeps one
 * handle across its steps, so the login and control connection are reused; connecting must come
 * first, since the steps fail without a handle. Each FTP step resets the handle's options, sets
 * its own and then runs through one shared routine that adds account, TLS and time limits and
 * records the result.
 */
#include "platform/net.h"

#include "platform/OpenToRead.h"

#include <unistd.h>

#include <curl/curl.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <strings.h>

namespace platform::net {

namespace {

constexpr size_t kMaxBody = 64u << 20;   // the draws files are far below this

// libcurl's global setup must come before other use of the library and need not be thread-safe, so
// the first caller runs it once while others wait.
void globalInit()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// libcurl takes any return other than the bytes offered as a failed write. The size is checked
// before appending, so a body of exactly 67,108,864 bytes passes and one byte more ends the
// transfer.
size_t collect(char* data, size_t size, size_t n, void* user)
{
    auto* out = static_cast<std::string*>(user);
    if (out->size() + size * n > kMaxBody)
        return 0;   // ends the transfer with a write error
    out->append(data, size * n);
    return size * n;
}

// Called for each line the server sends on the control connection. Blank lines are skipped, so the
// last line with text stays in the string until another replaces it.
size_t lastReply(char* data, size_t size, size_t n, void* user)
{
    std::string line(data, size * n);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.pop_back();
    if (!line.empty())
        *static_cast<std::string*>(user) = line;
    return size * n;
}

// Bounds every transfer: a server that stops answering ends the step.
void bound(CURL* c, long total)
{
    // Without this libcurl may use signals to time out name lookups, which is unsafe in a program
    // with several threads.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, 20L);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, 60L);
    if (total > 0)
        curl_easy_setopt(c, CURLOPT_TIMEOUT, total);
}

// The caller's progress, and the watch for a server that sends nothing.
struct HttpWatch {
    const RunProgress* progress = nullptr;
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    // Initialised from start, so it must stay declared after it: members are set in declaration
    // order.
    std::chrono::steady_clock::time_point lastByte = start;
    long limit = 0;   // seconds for the whole fetch, 0 none
    // No real byte count is -1, so the first callback always counts as progress and starts the
    // stall clock there.
    curl_off_t received = -1;
    bool stalled = false;
    bool tooSlow = false;
};

// A nonzero return makes libcurl end with CURLE_ABORTED_BY_CALLBACK, whoever asked for it; the two
// flags let HttpGet tell the cases apart afterwards. With a 60 s stall bound, a count that reached
// 5000 at second 10 and is still 5000 at second 70 sets stalled.
int xferProgress(void* user, curl_off_t dltotal, curl_off_t dlnow, curl_off_t, curl_off_t)
{
    auto& w = *static_cast<HttpWatch*>(user);
    const auto now = std::chrono::steady_clock::now();
    if (dlnow != w.received) {
        w.received = dlnow;
        w.lastByte = now;
    } else if (now - w.lastByte >= std::chrono::seconds(StallSeconds())) {
        w.stalled = true;
        return 1;
    }
    // bytes keep coming, but too slowly to end in time
    if (w.limit > 0 && now - w.start >= std::chrono::seconds(w.limit)) {
        w.tooSlow = true;
        return 1;
    }
    if (w.progress && *w.progress && !(*w.progress)(static_cast<int64_t>(dlnow), static_cast<int64_t>(dltotal)))
        return 1;
    return 0;
}

} // namespace

// The header gives the number without including curl; the build stops if the two ever differ.
static_assert(kStopped == CURLE_ABORTED_BY_CALLBACK);

long StallSeconds()
{
    // Unset, empty, non-numeric, zero and negative values all fall back to the constant. The
    // variable is read on every call.
    if (const char* t = std::getenv("TIRVO_TEST_STALL_SECONDS"); t && *t)
        if (const long v = std::strtol(t, nullptr, 10); v > 0)
            return v;
    return kStallSeconds;
}

long TransferSeconds()
{
    return 2 * StallSeconds();
}

Ursache UrsacheVon(int code)
{
    switch (code) {
    case CURLE_OK: return Ursache::Keine;
    case CURLE_ABORTED_BY_CALLBACK: return Ursache::Abgebrochen;
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
    case CURLE_OPERATION_TIMEDOUT:
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING: return Ursache::KeineVerbindung;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH: return Ursache::Zertifikat;
    case CURLE_LOGIN_DENIED: return Ursache::Anmeldung;
    case kStalled: return Ursache::Stillstand;
    case kTooSlow: return Ursache::ZuLangsam;
    case kInsecureRedirect: return Ursache::UnsichereWeiterleitung;
    // HTTP statuses share the int with libcurl's codes, which lie below 400, and with the module's
    // own from 1000 up. So 404 gives ServerStatus, while an unlisted code such as 64 gives
    // Sonstige.
    default: return code >= 400 && code <= 599 ? Ursache::ServerStatus : Ursache::Sonstige;
    }
}

HttpResult HttpGet(const std::string& url, long timeoutSeconds, const RunProgress& progress)
{
    globalInit();
    HttpResult r;
    CURL* c = curl_easy_init();
    if (!c) {
        r.code = CURLE_FAILED_INIT;
        r.error = "no transfer handle";
        return r;
    }
    // Zeroed, so that an empty first character later means libcurl wrote no message and its
    // general text is used.
    char err[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    // what was asked for over TLS never goes on in clear text
    const bool tls = url.size() >= 8 && ::strncasecmp(url.c_str(), "https://", 8) == 0;
    const char* protocols = tls ? "https" : "http,https";
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, protocols);
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, protocols);
    // tests trust their own server's certificate
    if (const char* ca = std::getenv("TIRVO_TEST_FTP_CA"); ca && *ca)
        curl_easy_setopt(c, CURLOPT_CAINFO, ca);
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, 5L);
    // Turns a status of 400 or more into CURLE_HTTP_RETURNED_ERROR, which the code mapping below
    // relies on.
    curl_easy_setopt(c, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, err);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &r.body);
    // the watch below names a stall and a fetch too slow itself; libcurl's
    // own bound only if the watch were not called
    bound(c, timeoutSeconds > 0 ? timeoutSeconds + 30 : 0);
    // Must follow bound(), which sets 60 s here. Left on, libcurl could end a silent fetch first
    // with its general timeout code instead of kStalled. For a limit of 120 s its total bound is
    // 150 s, so the watch acts first.
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, 0L);
    HttpWatch watch;
    watch.progress = &progress;
    watch.limit = timeoutSeconds;
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, xferProgress);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &watch);
    // Progress calls are off by default; without this line the watch would never run.
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    CURLcode res = curl_easy_perform(c);
    if (res != CURLE_OK) {
        long status = 0;
        curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
        // A 404 arrives as CURLE_HTTP_RETURNED_ERROR and becomes 404; other failures keep
        // libcurl's number. A stop asked for by the caller sets neither flag and so stays
        // kStopped.
        r.code = res == CURLE_HTTP_RETURNED_ERROR && status >= 400 ? static_cast<int>(status) : static_cast<int>(res);
        if (res == CURLE_ABORTED_BY_CALLBACK && watch.stalled)
            r.code = kStalled;
        if (res == CURLE_ABORTED_BY_CALLBACK && watch.tooSlow)
            r.code = kTooSlow;
        // an https address itself is allowed: only a redirect leads elsewhere
        if (res == CURLE_UNSUPPORTED_PROTOCOL && tls)
            r.code = kInsecureRedirect;
        r.error = err[0] ? err : curl_easy_strerror(res);
        // Part of the body may have arrived before the failure; callers get bytes only with code
        // 0.
        r.body.clear();
    }
    curl_easy_cleanup(c);
    return r;
}

// ------------------------------------------------------------------- FTP

static_assert(FtpSession::kUnencryptedRefused == CURLE_USE_SSL_FAILED);

struct FtpSession::Impl {
    CURL* c = nullptr;
    std::string body;
};

FtpSession::FtpSession(std::string host, std::string user, std::string password, std::string agent)
    : impl_(std::make_unique<Impl>()), host_(std::move(host)), user_(std::move(user)), password_(std::move(password)),
      agent_(std::move(agent))
{
    globalInit();
}

FtpSession::~FtpSession()
{
    Close();
}

// Escapes each path segment on its own, so the slashes between them remain separators.
// "/html/acceuro/" with "a b.txt" gives "%2Fhtml/acceuro/a%20b.txt" after the host; "html" alone
// gives "html/". The closing slash makes libcurl treat the path as a folder.
std::string FtpSession::url(const std::string& folder, const std::string& name) const
{
    // an absolute folder starts at the server's root, not at the login folder
    std::string u = "ftp://" + host_ + "/";
    std::string part;
    bool first = true;
    auto flush = [&] {
        if (part.empty())
            return;
        char* e = curl_easy_escape(impl_->c, part.c_str(), static_cast<int>(part.size()));
        u += (first && !folder.empty() && folder.front() == '/' ? "%2F" : "") + std::string(e ? e : "") + "/";
        curl_free(e);
        first = false;
        part.clear();
    };
    for (char ch : folder) {
        if (ch == '/')
            flush();
        else
            part += ch;
    }
    flush();
    if (!name.empty()) {
        char* e = curl_easy_escape(impl_->c, name.c_str(), static_cast<int>(name.size()));
        u += e ? e : "";
        curl_free(e);
    }
    return u;
}

// Sets everything the steps have in common, and has to do so each time because curl_easy_reset
// wipes the options. The reset keeps the live connection, so no new login is needed.
bool FtpSession::perform()
{
    CURL* c = impl_->c;
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "ftp");
    curl_easy_setopt(c, CURLOPT_USERNAME, user_.c_str());
    curl_easy_setopt(c, CURLOPT_PASSWORD, password_.c_str());
    curl_easy_setopt(c, CURLOPT_USERAGENT, agent_.c_str());
    // CURLUSESSL_ALL makes libcurl fail with CURLE_USE_SSL_FAILED when the server refuses TLS,
    // rather than carry on in clear text.
    curl_easy_setopt(c, CURLOPT_USE_SSL, static_cast<long>(plainAllowed_ ? CURLUSESSL_NONE : CURLUSESSL_ALL));
    // tests trust their own server's certificate
    if (const char* ca = std::getenv("TIRVO_TEST_FTP_CA"); ca && *ca)
        curl_easy_setopt(c, CURLOPT_CAINFO, ca);
    curl_easy_setopt(c, CURLOPT_SERVER_RESPONSE_TIMEOUT, 30L);
    curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, lastReply);
    curl_easy_setopt(c, CURLOPT_HEADERDATA, &lastReply_);
    bound(c, 300);
    CURLcode res = curl_easy_perform(c);
    lastResult_ = static_cast<int>(res);
    return res == CURLE_OK;
}

bool FtpSession::Connect()
{
    Close();
    impl_->c = curl_easy_init();
    if (!impl_->c) {
        lastResult_ = CURLE_FAILED_INIT;
        return false;
    }
    curl_easy_setopt(impl_->c, CURLOPT_URL, url("").c_str());
    // Logs in and transfers no data. If that fails the handle is dropped, so later steps return
    // false at once.
    curl_easy_setopt(impl_->c, CURLOPT_NOBODY, 1L);
    connected_ = perform();
    if (!connected_) {
        curl_easy_cleanup(impl_->c);
        impl_->c = nullptr;
    }
    return connected_;
}

bool FtpSession::ChangeDir(const std::string& folder)
{
    if (!impl_->c || folder.empty())
        return false;
    curl_easy_reset(impl_->c);
    curl_slist* cmds = curl_slist_append(nullptr, ("CWD " + folder).c_str());
    curl_easy_setopt(impl_->c, CURLOPT_URL, url("").c_str());
    curl_easy_setopt(impl_->c, CURLOPT_NOBODY, 1L);
    curl_easy_setopt(impl_->c, CURLOPT_QUOTE, cmds);
    bool ok = perform();
    // libcurl keeps only the pointer to the list, so the option is cleared before the list is
    // freed.
    curl_easy_setopt(impl_->c, CURLOPT_QUOTE, nullptr);
    curl_slist_free_all(cmds);
    return ok;
}

bool FtpSession::List(const std::string& folder, std::vector<std::string>* names)
{
    if (!impl_->c)
        return false;
    curl_easy_reset(impl_->c);
    impl_->body.clear();
    curl_easy_setopt(impl_->c, CURLOPT_URL, url(folder).c_str());
    curl_easy_setopt(impl_->c, CURLOPT_DIRLISTONLY, 1L);
    curl_easy_setopt(impl_->c, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(impl_->c, CURLOPT_WRITEDATA, &impl_->body);
    if (!perform())
        return false;
    if (names) {
        names->clear();
        size_t pos = 0;
        // Splits at '\n' and drops a trailing '\r' and empty lines: "a\r\nb" gives "a" and "b",
        // the last one needing no line end.
        while (pos < impl_->body.size()) {
            size_t nl = impl_->body.find('\n', pos);
            std::string n = impl_->body.substr(pos, nl == std::string::npos ? std::string::npos : nl - pos);
            if (!n.empty() && n.back() == '\r')
                n.pop_back();
            if (!n.empty())
                names->push_back(n);
            pos = nl == std::string::npos ? impl_->body.size() : nl + 1;
        }
    }
    return true;
}

// The local file is opened before the handle is touched, so an unreadable one sends nothing to the
// server.
bool FtpSession::Put(const std::string& localPath, const std::string& folder, const std::string& remoteName,
                     const ReadBound& bound)
{
    if (!impl_->c)
        return false;
    // the draws text the user may have replaced: a regular file within its
    // kind's bound, or nothing
    const int fd = OpenToRead(localPath, bound);
    FILE* f = fd >= 0 ? ::fdopen(fd, "rb") : nullptr;
    if (!f) {
        // A successful fdopen hands the descriptor to the stream, and fclose closes both; only
        // when it fails must the descriptor be closed here.
        if (fd >= 0)
            ::close(fd);
        lastResult_ = CURLE_READ_ERROR;
        return false;
    }
    curl_easy_reset(impl_->c);
    curl_easy_setopt(impl_->c, CURLOPT_URL, url(folder, remoteName).c_str());
    curl_easy_setopt(impl_->c, CURLOPT_UPLOAD, 1L);
    // With no read function set, libcurl reads this stream with fread.
    curl_easy_setopt(impl_->c, CURLOPT_READDATA, f);
    bool ok = perform();
    std::fclose(f);
    return ok;
}

// May be called repeatedly: the pointer is cleared after cleanup, so Connect and the destructor
// can both call it at any time.
void FtpSession::Close()
{
    if (impl_ && impl_->c) {
        curl_easy_cleanup(impl_->c);
        impl_->c = nullptr;
    }
    connected_ = false;
}

} // namespace platform::net
