#pragma once
// The thread that runs every web transfer, on libcurl's multi interface.
#include <chrono>
#include <memory>
#include <string>

#include "platform/engine/net/WebTransfer.h"

namespace engine {

/// Runs GET transfers concurrently on one background thread, so the frame never
/// blocks on the network. Addresses may be http://, https:// or file://;
/// redirects are followed between http and https only. An http(s) body that
/// kept part of an earlier attempt (ResponseBody::Prepare) is asked for from
/// there on with Range and If-Range; a 206 answer that continues it is reported
/// as 200, and a 416 answer drops the part and fetches the whole body.
class WebWorker {
public:
    /// Starts the thread.
    WebWorker();

    /// Aborts every transfer still running and joins the thread.
    ~WebWorker();

    WebWorker(const WebWorker&) = delete;
    WebWorker& operator=(const WebWorker&) = delete;

    /// Starts a transfer; it runs until it finishes or is aborted.
    void Start(const std::shared_ptr<WebTransfer>& transfer);

    /// Ends a running transfer and returns once the worker has let go of it (its
    /// body ended as incomplete). Does nothing to a finished transfer.
    void Abort(const std::shared_ptr<WebTransfer>& transfer);

    /// Blocks until every running transfer has finished or has been silent for
    /// `quiet` (no byte, no header), or until `limit` has passed; returns whether
    /// that state was reached. Lets a virtual clock wait for a real server without
    /// waiting on a server that hangs.
    bool WaitUntilSettled(std::chrono::milliseconds quiet, std::chrono::milliseconds limit);

    /// Certificates of a private certificate authority (a PEM file) that https
    /// servers may be signed by besides the system's store; "" for none. Applies
    /// to transfers started afterwards. Servers whose certificate does not verify
    /// fail as a transport error.
    void SetCertificateAuthorityFile(std::string file);

    /// How many transfers are running.
    std::size_t RunningCount() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

}  // namespace engine
