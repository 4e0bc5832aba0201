/*
 * Reaches the TCP connections of a running server from outside its HTTP library, by walking the
 * process's own descriptor table and comparing port numbers. Find and ShutDownAll share that walk
 * and differ in whether they stop at the first match. Reset and WaitForHangUp then work on the
 * descriptor found, which remains the property of whoever opened it.
 */
#include "server/ConnectionSocket.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>

namespace tools {
namespace {

int PortOf(const sockaddr_storage& address) {
    if (address.ss_family == AF_INET) return ntohs(reinterpret_cast<const sockaddr_in&>(address).sin_port);
    if (address.ss_family == AF_INET6) return ntohs(reinterpret_cast<const sockaddr_in6&>(address).sin6_port);
    return -1;
}

// Ports of a connected socket; false for descriptors that are not connected sockets.
bool ConnectedPorts(int fd, int& localPort, int& remotePort) {
    sockaddr_storage local{}, remote{};
    socklen_t localSize = sizeof local, remoteSize = sizeof remote;
    if (getsockname(fd, reinterpret_cast<sockaddr*>(&local), &localSize) != 0) return false;
    if (getpeername(fd, reinterpret_cast<sockaddr*>(&remote), &remoteSize) != 0) return false;
    localPort = PortOf(local);
    remotePort = PortOf(remote);
    return true;
}

// Calls `visit(fd, localPort, remotePort)` for each connected socket; stops when it returns true.
void ForEachConnection(const std::function<bool(int, int, int)>& visit) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", error)) {
        // The listing also holds the descriptor opened for this walk; getsockname fails on it, as
        // on any non-socket, so it is skipped.
        int fd = std::stoi(entry.path().filename().string());
        int localPort = 0, remotePort = 0;
        if (ConnectedPorts(fd, localPort, remotePort) && visit(fd, localPort, remotePort)) return;
    }
}

}  // namespace

ConnectionSocket ConnectionSocket::Find(int localPort, int remotePort) {
    int found = -1;
    ForEachConnection([&](int fd, int local, int remote) {
        if (local != localPort || remote != remotePort) return false;
        found = fd;
        return true;
    });
    return ConnectionSocket(found);
}

void ConnectionSocket::ShutDownAll(int localPort) {
    ForEachConnection([&](int fd, int local, int) {
        if (local == localPort) shutdown(fd, SHUT_RDWR);
        return false;
    });
}

void ConnectionSocket::Reset() const {
    // Lingering switched on with a zero timeout makes the closing of the connection send a reset
    // instead of a normal end.
    linger abortive{1, 0};
    setsockopt(fd, SOL_SOCKET, SO_LINGER, &abortive, sizeof abortive);
    int placeholder = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (placeholder < 0) {
        shutdown(fd, SHUT_RDWR);
        return;
    }
    // dup2 swaps the sockets in one step, so the number is never free for another thread to reuse
    // before its owner closes it.
    dup2(placeholder, fd);  // closes the connection (reset) and keeps `fd` valid
    close(placeholder);
}

void ConnectionSocket::WaitForHangUp(int wakeFd) const {
    // Only a hang-up is asked for on the connection, so further data from the client does not end
    // the wait.
    pollfd watched[2] = {{fd, POLLRDHUP, 0}, {wakeFd, POLLIN, 0}};
    while (poll(watched, 2, -1) < 0 && errno == EINTR) {
    }
}

}  // namespace tools
