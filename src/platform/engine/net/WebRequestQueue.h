#pragma once
// The requests in flight and the hand-over of their state to the main thread.
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/net/WebRequest.h"

namespace engine {

/// Sends requests to one web worker and, once per frame, hands every request in
/// flight its current state and ends those past their time-out. Times are
/// seconds on the caller's real-time clock.
class WebRequestQueue {
public:
    /// Starts the worker thread.
    WebRequestQueue();

    /// Sends a request; it is handed over until it is done or dropped.
    void Send(const std::shared_ptr<WebRequest>& request, double now);

    /// Updates every request in flight; called at the start of a frame.
    void HandOver(double now);

    /// Waits (in real time, at most `limit`) until no request in flight is still
    /// receiving: each has finished or been silent for `quiet`. For virtual
    /// clocks, which must not outrun a real server.
    bool WaitUntilSettled(std::chrono::milliseconds quiet, std::chrono::milliseconds limit);

    /// A private certificate authority's PEM file trusted besides the system's
    /// store by requests sent afterwards; "" for none.
    void SetCertificateAuthorityFile(std::string file);

    /// How many sent requests are not done yet.
    std::size_t PendingCount() const { return inFlight.size(); }

private:
    std::shared_ptr<WebWorker> worker;
    std::vector<std::weak_ptr<WebRequest>> inFlight;
};

}  // namespace engine
