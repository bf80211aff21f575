#pragma once
// HTTP and FTP servers on 127.0.0.1 for the transfer tests, each a Python
// process started by the test, ending by itself after a few minutes at the
// latest and stopped when the object goes.
#include "TestEnv.h"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <vector>

extern char** environ;

namespace testenv {

// Python that writes a self-signed certificate for 127.0.0.1 with its key
// into one PEM file: write_self_signed(path).
inline const std::string kSelfSignedPy = R"(def write_self_signed(cert):
    from OpenSSL import crypto
    key = crypto.PKey()
    key.generate_key(crypto.TYPE_RSA, 2048)
    c = crypto.X509()
    c.get_subject().CN = '127.0.0.1'
    c.set_serial_number(1)
    c.gmtime_adj_notBefore(-60)
    c.gmtime_adj_notAfter(3600)
    c.set_issuer(c.get_subject())
    c.set_pubkey(key)
    c.add_extensions([crypto.X509Extension(b'subjectAltName', False, b'IP:127.0.0.1'),
                      crypto.X509Extension(b'basicConstraints', True, b'CA:TRUE')])
    c.sign(key, 'sha256')
    with open(cert, 'wb') as f:
        f.write(crypto.dump_certificate(crypto.FILETYPE_PEM, c) + crypto.dump_privatekey(crypto.FILETYPE_PEM, key))
)";

class LocalServer {
public:
    ~LocalServer() { Stop(); }
    int port() const { return port_; }
    bool running() const { return port_ > 0; }
    void Stop()
    {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            int status = 0;
            ::waitpid(pid_, &status, 0);
            pid_ = -1;
        }
    }

protected:
    // Runs `script` with its arguments; the script writes its port to the
    // file named by its last argument.
    void start(const std::string& script, std::vector<std::string> args)
    {
        const std::string portFile = dir_.file("port");
        const std::string scriptFile = dir_.file("server.py");
        WriteFile(scriptFile, script);
        std::vector<std::string> argv = {"/usr/bin/python3", scriptFile};
        argv.insert(argv.end(), args.begin(), args.end());
        argv.push_back(portFile);
        std::vector<char*> a;
        for (auto& s : argv)
            a.push_back(s.data());
        a.push_back(nullptr);
        if (posix_spawn(&pid_, argv[0].c_str(), nullptr, nullptr, a.data(), environ) != 0) {
            pid_ = -1;
            return;
        }
        for (int i = 0; i < 200 && port_ <= 0; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            if (std::filesystem::exists(portFile))
                port_ = std::atoi(ReadFile(portFile).c_str());
        }
    }

private:
    TempDir dir_;
    pid_t pid_ = -1;
    int port_ = 0;
};

// Serves the files of `root` over HTTP; with untrustedTls over HTTPS under a
// self-signed certificate for 127.0.0.1 that nobody trusts (CertFile(), for
// a test that trusts it). With `sendOnTo` it serves nothing but sends every
// request on (302) to the same file name below that address.
class LocalHttpServer : public LocalServer {
public:
    explicit LocalHttpServer(const std::string& root, bool untrustedTls = false, const std::string& sendOnTo = {})
        : tls_(untrustedTls)
    {
        start(kSelfSignedPy + R"(import functools, http.server, os, ssl, sys, threading
root, cert, send_on, port_file = sys.argv[1:5]
class Quiet(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *a):
        pass
    def do_GET(self):
        if not send_on:
            return super().do_GET()
        self.send_response(302)
        self.send_header('Location', send_on + self.path.rsplit('/', 1)[1])
        self.send_header('Content-Length', '0')
        self.end_headers()
s = http.server.HTTPServer(('127.0.0.1', 0), functools.partial(Quiet, directory=root))
if cert:
    write_self_signed(cert)
    ctx = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    ctx.load_cert_chain(cert)
    s.socket = ctx.wrap_socket(s.socket, server_side=True)
threading.Timer(300, os._exit, [0]).start()
with open(port_file + '.tmp', 'w') as f:
    f.write(str(s.server_port))
os.rename(port_file + '.tmp', port_file)
s.serve_forever()
)",
              {root, tls_ ? files_.file("cert.pem") : std::string(), sendOnTo});
    }
    std::string url(const std::string& path) const
    {
        return (tls_ ? "https://127.0.0.1:" : "http://127.0.0.1:") + std::to_string(port()) + path;
    }
    std::string CertFile() const { return files_.file("cert.pem"); }

private:
    bool tls_;
    TempDir files_;
};

// Answers every request with 5000 announced bytes of which it sends 100,
// then writes the file `sent` and sends nothing more; with a `pace` (in
// seconds) it sends one more byte each time that pace has passed, until the
// client leaves, so it never stalls.
class StallingHttpServer : public testenv::LocalServer {
public:
    explicit StallingHttpServer(const std::string& sent, const std::string& pace = "0")
    {
        start(R"(import os, socket, sys, threading, time
sent, pace, port_file = sys.argv[1], float(sys.argv[2]), sys.argv[3]
s = socket.socket()
s.bind(('127.0.0.1', 0))
s.listen(4)
threading.Timer(300, os._exit, [0]).start()
with open(port_file + '.tmp', 'w') as f:
    f.write(str(s.getsockname()[1]))
os.rename(port_file + '.tmp', port_file)
while True:
    c, _ = s.accept()
    c.recv(4096)
    c.sendall(b'HTTP/1.1 200 OK\r\nContent-Length: 5000\r\n\r\n' + b'1' * 100)
    with open(sent + '.tmp', 'w') as f:
        f.write('100')
    os.rename(sent + '.tmp', sent)
    try:
        while pace > 0:
            time.sleep(pace)
            c.sendall(b'1')
    except OSError:
        c.close()
        continue
    time.sleep(120)
)",
              {sent, pace});
    }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port()) + path; }
};

// Serves the files of `root` over HTTP but stalls on the file `stalled`:
// 5000 announced bytes of which it sends 100, then writes the file `sent`
// and sends nothing more.
class PartlyStallingHttpServer : public LocalServer {
public:
    PartlyStallingHttpServer(const std::string& root, const std::string& stalled, const std::string& sent)
    {
        start(R"(import functools, http.server, os, sys, threading, time
root, stalled, sent, port_file = sys.argv[1:5]
class Handler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *a):
        pass
    def do_GET(self):
        if not self.path.endswith('/' + stalled):
            return super().do_GET()
        self.wfile.write(b'HTTP/1.1 200 OK\r\nContent-Length: 5000\r\n\r\n' + b'1' * 100)
        self.wfile.flush()
        with open(sent + '.tmp', 'w') as f:
            f.write('100')
        os.rename(sent + '.tmp', sent)
        time.sleep(120)
s = http.server.ThreadingHTTPServer(('127.0.0.1', 0), functools.partial(Handler, directory=root))
s.daemon_threads = True
threading.Timer(300, os._exit, [0]).start()
with open(port_file + '.tmp', 'w') as f:
    f.write(str(s.server_port))
os.rename(port_file + '.tmp', port_file)
s.serve_forever()
)",
              {root, stalled, sent});
    }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port()) + path; }
};

// Serves the files of `root` over HTTP; when the file `name` is asked for,
// it first puts a pipe at `pipeAt` in place of what lay there (the user's
// file swapped while the program fetches).
class PipePlantingHttpServer : public LocalServer {
public:
    PipePlantingHttpServer(const std::string& root, const std::string& name, const std::string& pipeAt)
    {
        start(R"(import functools, http.server, os, sys, threading
root, name, pipe_at, port_file = sys.argv[1:5]
class Handler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *a):
        pass
    def do_GET(self):
        if self.path.endswith('/' + name):
            try:
                os.remove(pipe_at)
            except FileNotFoundError:
                pass
            os.mkfifo(pipe_at)
        return super().do_GET()
s = http.server.HTTPServer(('127.0.0.1', 0), functools.partial(Handler, directory=root))
threading.Timer(300, os._exit, [0]).start()
with open(port_file + '.tmp', 'w') as f:
    f.write(str(s.server_port))
os.rename(port_file + '.tmp', port_file)
s.serve_forever()
)",
              {root, name, pipeAt});
    }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port()) + path; }
};

// An FTP server with one account whose root is `root`. With tls, it offers
// explicit FTPS only (a plain login is refused) under a self-signed
// certificate for 127.0.0.1 made at its start and written to CertFile(),
// which the program is told to trust. Every command word it receives is
// appended to Commands().
class LocalFtpServer : public LocalServer {
public:
    LocalFtpServer(const std::string& root, const std::string& user, const std::string& password, bool tls = false)
    {
        start(kSelfSignedPy + R"(import logging, os, sys, threading
from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer
root, user, password, tls, cert, commands, port_file = sys.argv[1:8]
logging.basicConfig(level=logging.CRITICAL)
auth = DummyAuthorizer()
auth.add_user(user, password, root, perm='elradfmw')
Base = FTPHandler
if tls == '1':
    from pyftpdlib.handlers import TLS_DTPHandler, TLS_FTPHandler
    write_self_signed(cert)
    Base = TLS_FTPHandler
    Base.certfile = cert
    Base.tls_control_required = True
    Base.tls_data_required = True
    # libcurl starts TLS on a data connection before its transfer command,
    # which the stock data handler takes for a dropped connection
    class DTP(TLS_DTPHandler):
        def readable(self):
            if self._ssl_accepting or self._ssl_want_read:
                return True
            if not self.receive and not self._initialized:
                return False
            return super().readable()
    Base.dtp_handler = DTP
class Handler(Base):
    def pre_process_command(self, line, cmd, arg):
        with open(commands, 'a') as f:
            f.write(cmd + '\n')
        return super().pre_process_command(line, cmd, arg)
Handler.authorizer = auth
s = FTPServer(('127.0.0.1', 0), Handler)
threading.Timer(300, os._exit, [0]).start()
with open(port_file + '.tmp', 'w') as f:
    f.write(str(s.socket.getsockname()[1]))
os.rename(port_file + '.tmp', port_file)
s.serve_forever()
)",
              {root, user, password, tls ? "1" : "0", CertFile(), Commands()});
    }
    ~LocalFtpServer() { Stop(); }
    std::string host() const { return "127.0.0.1:" + std::to_string(port()); }
    std::string CertFile() const { return files_.file("cert.pem"); }
    std::string Commands() const { return files_.file("commands"); }

private:
    TempDir files_;
};

} // namespace testenv
