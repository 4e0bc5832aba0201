#pragma once
// A bare HTTP/1.1 client over a TCP socket for server tests: sends the request
// text verbatim (no path normalisation) and reads until the server closes.
#include <map>
#include <string>

namespace tools::testing {

/// What came back on the connection.
struct RawResponse {
    std::string received;  ///< every byte, headers included
    int status = 0;        ///< 0 when no status line arrived
    std::map<std::string, std::string> headers;  ///< names in lower case
    std::string body;      ///< bytes after the headers
};

/// Sends "GET target" (Connection: close, then `headerLines`, each ending in
/// "\r\n") to 127.0.0.1:port and reads to the end.
RawResponse RawGet(int port, const std::string& target, const std::string& headerLines = "");

/// A connected socket with a GET for `target` sent; the caller closes it. With
/// `keepAlive` the request does not ask the server to close afterwards.
int OpenGet(int port, const std::string& target, bool keepAlive = false, const std::string& headerLines = "");

/// Reads from `fd` until the peer closes or resets the connection.
RawResponse ReadToEnd(int fd);

}  // namespace tools::testing
