/*
 * Speaks just enough HTTP for a test to see the exact bytes a server sends. RawGet connects and
 * sends through OpenGet, collects everything with ReadToEnd and closes the socket; ParseHead then
 * splits the collected bytes into status, headers and body. Tests that need the open connection
 * call OpenGet and ReadToEnd themselves.
 */
#include "tools/server/RawHttp.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <sstream>
#include <stdexcept>

namespace tools::testing {
namespace {

// Without a blank line after the headers the status stays 0 and headers and body stay empty. A
// repeated header keeps its last value.
void ParseHead(RawResponse& response) {
    std::size_t end = response.received.find("\r\n\r\n");
    if (end == std::string::npos) return;
    std::istringstream head(response.received.substr(0, end));
    std::string line, version;
    std::getline(head, line);
    std::istringstream(line) >> version >> response.status;
    while (std::getline(head, line)) {
        std::size_t colon = line.find(':');
        if (colon == std::string::npos) continue;
        std::string name = line.substr(0, colon);
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
        std::string value = line.substr(colon + 1);
        value.erase(0, value.find_first_not_of(' '));
        // getline strips just the "\n"; the last header has no "\r" left, as the cut at `end`
        // removed it, hence the check.
        if (!value.empty() && value.back() == '\r') value.pop_back();
        response.headers[name] = value;
    }
    response.body = response.received.substr(end + 4);
}

}  // namespace

int OpenGet(int port, const std::string& target, bool keepAlive, const std::string& headerLines) {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
        throw std::runtime_error("cannot connect to port " + std::to_string(port));
    // HTTP/1.1 connections persist by default, so without "Connection: close" ReadToEnd could wait
    // long after the response.
    std::string request = "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" +
                          (keepAlive ? "" : "Connection: close\r\n") + headerLines + "\r\n";
    // MSG_NOSIGNAL turns a write to a closed peer into an error return instead of a SIGPIPE that
    // ends the test process.
    if (send(fd, request.data(), request.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(request.size()))
        throw std::runtime_error("cannot send the request");
    return fd;
}

RawResponse ReadToEnd(int fd) {
    RawResponse response;
    char buffer[4096];
    // Both an orderly close (0) and an error such as a reset (-1) end the loop, so a cut-off
    // response keeps the bytes that came.
    for (ssize_t got; (got = recv(fd, buffer, sizeof buffer, 0)) > 0;) response.received.append(buffer, got);
    ParseHead(response);
    return response;
}

RawResponse RawGet(int port, const std::string& target, const std::string& headerLines) {
    int fd = OpenGet(port, target, false, headerLines);
    RawResponse response = ReadToEnd(fd);
    close(fd);
    return response;
}

}  // namespace tools::testing
