/*
 * Runs nginx as a direct child process on loopback ports chosen just before each start. The
 * constructor calls Start up to startAttempts times; each call picks ports, writes a new
 * configuration, forks, and then watches the folder until the pid file has content or the child
 * ends. The member pid ties the parts together: it is above zero only while there is a child to
 * signal and reap, and Stop relies on that.
 */
#include "support/NginxServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {

constexpr int startAttempts = 3;  // a free port may be taken between looking and listening

// Files written in a folder, seen through inotify.
struct Watch {
    // Non-blocking, because Drain reads until nothing is left and would otherwise hang on its last
    // read.
    explicit Watch(const fs::path& folder) : fd(inotify_init1(IN_CLOEXEC | IN_NONBLOCK)) {
        inotify_add_watch(fd, folder.c_str(), IN_CLOSE_WRITE | IN_MOVED_TO);
    }
    ~Watch() { close(fd); }
    Watch(const Watch&) = delete;
    Watch& operator=(const Watch&) = delete;
    int fd;
};

// The events' content does not matter, since the caller looks at the pid file itself; they are
// read only so that the next poll waits for something new.
void Drain(int fd) {
    char events[4096];
    while (read(fd, events, sizeof events) > 0) {
    }
}

// The port field stays 0, which asks the kernel for an unused port; getsockname then tells which
// one it gave.
int FreePort() {
    int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        close(fd);
        throw std::runtime_error("no free port");
    }
    // Closed again so that nginx can bind the port, which leaves a short gap in which another
    // process may take it.
    close(fd);
    return ntohs(address.sin_port);
}

// A missing file gives an empty string, so Start can poll the pid file before it exists.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string Listen(int port, bool tls) {
    return "        listen 127.0.0.1:" + std::to_string(port) + (tls ? " ssl" : "") + ";\n";
}

}  // namespace

NginxServer::NginxServer(Options setup) : options(std::move(setup)) {
    if (access(program, X_OK) != 0) throw std::runtime_error(std::string(program) + " is missing: run scripts/setup");
    // nginx makes the last level of its temp paths but not their parents, so "temporary" has to be
    // there first.
    fs::create_directories(options.folder / "temporary");
    for (int attempt = 0; attempt < startAttempts; ++attempt)
        if (Start()) return;
    throw std::runtime_error("nginx did not start:\n" + ErrorLog());
}

NginxServer::~NginxServer() { Stop(); }

std::string NginxServer::HttpUrl() const { return "http://127.0.0.1:" + std::to_string(httpPort) + "/"; }

std::string NginxServer::HttpsUrl() const { return "https://127.0.0.1:" + std::to_string(httpsPort) + "/"; }

std::string NginxServer::AccessLog() const { return ReadAll(options.folder / "access.log"); }

std::string NginxServer::ErrorLog() const { return ReadAll(options.folder / "error.log"); }

void NginxServer::WriteConfiguration() const {
    const fs::path& at = options.folder;
    std::ofstream conf(at / "nginx.conf");
    // A master started as root would hand the requests to an unprivileged user
    // that cannot read the test's private folders.
    if (geteuid() == 0) conf << "user root;\n";
    // With the daemon off nginx stays the forked child itself, so pid is the process that Stop
    // signals and waits for.
    conf << "daemon off;\nworker_processes 1;\npid " << (at / "nginx.pid").string() << ";\n"
         << "error_log " << (at / "error.log").string() << " warn;\n"
         << "events { worker_connections 64; }\n"
         << "http {\n"
         << "    log_format requests '$uri $status $body_bytes_sent $http_cache_control $http_range \"$sent_http_cache_control\"';\n"
         << "    access_log " << (at / "access.log").string() << " requests;\n";
    for (const char* kind : {"client_body", "proxy", "fastcgi", "uwsgi", "scgi"})
        conf << "    " << kind << "_temp_path " << (at / "temporary" / kind).string() << ";\n";
    auto server = [&](const std::string& listen, const std::string& extra) {
        conf << "    server {\n" << listen << extra << "        root " << options.root.string() << ";\n"
             << "        include " << PAGELUME_NGINX_RULES << ";\n    }\n";
    };
    server(Listen(httpPort, false), "");
    if (options.certificate)
        server(Listen(httpsPort, true), "        ssl_certificate " + options.certificate->certificate.string() +
                                            ";\n        ssl_certificate_key " + options.certificate->key.string() + ";\n");
    conf << "}\n";
}

bool NginxServer::Start() {
    const fs::path pidFile = options.folder / "nginx.pid";
    // A pid file left by an earlier run would be taken for a successful start.
    fs::remove(pidFile);
    // Set up before the fork, so a pid file written at once still raises an event.
    Watch watch(options.folder);
    httpPort = FreePort();
    httpsPort = options.certificate ? FreePort() : 0;
    WriteConfiguration();
    const std::string prefix = options.folder.string() + "/", conf = (options.folder / "nginx.conf").string(),
                      errors = (options.folder / "error.log").string();
    const pid_t test = getpid();
    pid = fork();
    if (pid == 0) {
        // nginx ends with the test even when the test crashes.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        // The death signal covers only a parent that dies after prctl; if it was gone before, the
        // parent id has changed and the child leaves by itself.
        if (getppid() != test) _exit(1);
        execl(program, program, "-p", prefix.c_str(), "-c", conf.c_str(), "-e", errors.c_str(), nullptr);
        // Reached only when execl fails; the parent then sees the child end and counts the attempt
        // as failed.
        _exit(127);
    }
    if (pid < 0) throw std::runtime_error("cannot start nginx");
    // nginx writes its pid file once it listens: wait for that or for its end.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {  // it gave up (a port was taken meanwhile)
            pid = 0;
            return false;
        }
        if (!ReadAll(pidFile).empty()) return true;
        // The 100 ms limit also brings the loop back to waitpid when nginx ends without writing to
        // the folder.
        pollfd changed{watch.fd, POLLIN, 0};
        if (poll(&changed, 1, 100) > 0) Drain(watch.fd);
    }
    // Too slow counts as failed: the child is ended here, because a constructor that throws runs
    // no destructor.
    Stop();
    return false;
}

void NginxServer::Stop() {
    // Makes a second call harmless, and keeps kill from getting 0 or -1, which would signal a
    // whole group of processes.
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    pid = 0;
}
