#pragma once
// nginx as a child process serving a content server folder with the documented
// rules (docs/nginx-content.conf), for whole-program tests and benchmarks.
#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>

/// nginx on free 127.0.0.1 ports, running in the foreground under a
/// configuration written into `folder`, over HTTP and, given a certificate, over
/// HTTPS as well. Stopped when destroyed.
class NginxServer {
public:
    /// A server certificate and its private key (PEM files).
    struct Certificate {
        std::filesystem::path certificate;
        std::filesystem::path key;
    };

    /// How the server is set up.
    struct Options {
        std::filesystem::path root;              ///< the folder to serve
        std::filesystem::path folder;            ///< where its configuration and logs go
        std::optional<Certificate> certificate;  ///< also serve HTTPS with it
    };

    /// Starts nginx and waits until it accepts connections; throws
    /// std::runtime_error with nginx's error log when it does not start.
    explicit NginxServer(Options options);
    ~NginxServer();
    NginxServer(const NginxServer&) = delete;
    NginxServer& operator=(const NginxServer&) = delete;

    /// "http://127.0.0.1:PORT/".
    std::string HttpUrl() const;
    /// "https://127.0.0.1:PORT/" (only with a certificate).
    std::string HttpsUrl() const;

    /// The access log, a line per request: PATH STATUS BODY-BYTES, the request's
    /// Cache-Control and Range ("-" when not sent), the answer's Cache-Control
    /// in double quotes.
    std::string AccessLog() const;

    /// nginx's error log.
    std::string ErrorLog() const;

    /// Where nginx is installed (scripts/setup installs it).
    static constexpr const char* program = "/usr/sbin/nginx";

private:
    void WriteConfiguration() const;
    bool Start();
    void Stop();

    Options options;
    int httpPort = 0;
    int httpsPort = 0;
    pid_t pid = 0;
};
