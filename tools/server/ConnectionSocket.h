#pragma once
// Low-level access to the TCP connections of an in-process server, for the
// faults that must act below HTTP (reset, hang until the client leaves).

namespace tools {

/// A TCP connection of this process, found by its ports among the descriptors
/// listed in /proc/self/fd (httplib does not hand its sockets to handlers).
class ConnectionSocket {
public:
    /// Finds the connected socket whose local port is `localPort` and whose peer
    /// port is `remotePort`; invalid when there is none.
    static ConnectionSocket Find(int localPort, int remotePort);

    /// Shuts down every connected socket of this process whose local port is
    /// `localPort`, so that threads serving idle keep-alive connections wake up.
    static void ShutDownAll(int localPort);

    /// Whether a socket was found.
    bool IsValid() const { return fd >= 0; }

    /// Aborts the connection with a TCP reset. The descriptor stays open (bound to
    /// an unconnected socket) so its owner can still close it safely.
    void Reset() const;

    /// Blocks until the peer closes its end or `wakeFd` becomes readable.
    void WaitForHangUp(int wakeFd) const;

private:
    explicit ConnectionSocket(int fd) : fd(fd) {}
    int fd;
};

}  // namespace tools
