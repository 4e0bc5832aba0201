#pragma once
// One scripted misbehaviour of the content server, chosen by request path.
#include <cstdint>
#include <string>

namespace tools {

/// A `--fault GLOB=SPEC` rule: requests whose path matches the glob are answered
/// according to SPEC instead of (or before) being served normally.
struct FaultRule {
    /// What the server does with a matching request.
    enum class Kind {
        Status,     ///< answer `status` with a short body
        Delay,      ///< wait `seconds`, then serve
        Hang,       ///< never answer; the connection stays open until the client leaves
        Truncate,   ///< announce the full length, send `bytes` bytes of the body, close
        Reset,      ///< close the connection without an answer
        FailFirst,  ///< the first `count` requests of each matching path get `status`
    };

    std::string glob;         ///< fnmatch pattern; "*" also matches "/"
    Kind kind = Kind::Status;  ///< the misbehaviour
    int status = 0;           ///< Status, FailFirst: the status to answer
    double seconds = 0;       ///< Delay: how long to wait
    std::uint64_t bytes = 0;  ///< Truncate: how many body bytes to send
    int count = 0;            ///< FailFirst: how many requests per path fail

    /// Parses "GLOB=SPEC"; throws std::invalid_argument naming what is wrong.
    static FaultRule Parse(const std::string& text);

    /// Whether a request path ("/a/b.json") matches. A glob that does not start
    /// with "/" is matched against the path without its leading "/".
    bool Matches(const std::string& path) const;
};

}  // namespace tools
