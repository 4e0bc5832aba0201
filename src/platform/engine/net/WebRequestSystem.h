#pragma once
// The engine system that runs the world's web requests.
#include <chrono>
#include <memory>

#include "platform/engine/EngineSystem.h"
#include "platform/engine/net/WebRequestQueue.h"

namespace engine {

/// Hands every web request in flight its state at the start of each frame and
/// ends those past their time-out, measured on the world's real-time clock.
///
/// On a virtual clock frames take no real time while a server answers in real
/// time, so before the hand-over the system waits (in real time, at most
/// `settleLimit`) until every transfer has finished or has been silent for
/// `quietWindow`. Virtual time thus never outruns a server that is answering: a
/// time-out is reached only by a server that stays silent (hangs) for longer
/// than the quiet window, and waiting on one costs that window once.
class WebRequestSystem : public EngineSystem {
public:
    /// How long a transfer must stay silent to count as hanging on a virtual clock.
    static constexpr std::chrono::milliseconds quietWindow{500};
    /// The longest real wait of one virtual frame.
    static constexpr std::chrono::milliseconds settleLimit{10000};

    /// Waits for the network on a virtual clock, then hands over.
    void BeginFrame() override;

    /// Starts a request now (WebRequest::Send).
    void Send(const std::shared_ptr<WebRequest>& request);

    /// The real-time wait of BeginFrame on a virtual clock; true when settled.
    bool WaitUntilSettled();

    /// A private certificate authority's PEM file that https servers may be
    /// signed by besides the system's store; "" for none.
    void SetCertificateAuthorityFile(std::string file) { queue.SetCertificateAuthorityFile(std::move(file)); }

    /// How many sent requests are not done yet.
    std::size_t PendingCount() const { return queue.PendingCount(); }

private:
    WebRequestQueue queue;
};

}  // namespace engine
