#pragma once
// A static HTTP/1.1 file server for a content server folder, with scripted
// faults; used by `pagelume-content serve` and in-process by tests.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "server/FaultRule.h"

namespace tools {

/// Serves the files below one folder over HTTP on a background thread.
/// Requests for paths outside the folder get 403, missing files 404. Files carry
/// an ETag and Last-Modified; a single "Range: bytes=START-[END]" is answered
/// with 206 (416 when START is past the end) unless an If-Range names another
/// version of the file, which gets the whole file with 200. Every
/// answered request produces one log line "METHOD PATH STATUS BYTES"; a request
/// left without an answer (reset, hang) logs status 0.
class ContentServer {
public:
    /// How the server is set up.
    struct Options {
        std::filesystem::path root;                     ///< the folder to serve
        std::string host = "127.0.0.1";                 ///< address to listen on
        int port = 0;                                   ///< 0 picks a free port
        std::vector<FaultRule> faults;                  ///< first matching rule applies
        std::function<void(const std::string&)> log;    ///< receives each log line; may be empty
    };

    /// Binds and starts serving; throws std::runtime_error when the root is not a
    /// folder or the address cannot be bound.
    explicit ContentServer(Options options);

    /// Stops the server.
    ~ContentServer();

    ContentServer(const ContentServer&) = delete;
    ContentServer& operator=(const ContentServer&) = delete;

    /// The port the server listens on.
    int Port() const;

    /// "http://HOST:PORT/".
    std::string Url() const;

    /// Ends hanging and delayed requests, closes every connection and joins the
    /// server's threads. Safe to call more than once.
    void Stop();

    /// How many requests arrived for a path (as requested, e.g. "/bookList.json").
    std::size_t RequestCount(const std::string& path) const;

    /// How many body bytes were sent for a path, over all its requests.
    std::uint64_t BytesServed(const std::string& path) const;

    /// Blocks until `count` requests for `path` have arrived or `limit` has passed;
    /// returns whether they arrived.
    bool WaitForRequests(const std::string& path, std::size_t count,
                         std::chrono::milliseconds limit = std::chrono::seconds(10)) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

}  // namespace tools
