/*
 * Lists sent requests by weak reference, so the queue does not keep a dropped request alive; its
 * entry goes at the next hand-over.
 */
#include "platform/engine/net/WebRequestQueue.h"

#include <algorithm>

#include "platform/engine/net/WebWorker.h"

namespace engine {

WebRequestQueue::WebRequestQueue() : worker(std::make_shared<WebWorker>()) {}

void WebRequestQueue::Send(const std::shared_ptr<WebRequest>& request, double now) {
    // Checked here as well as in Start, or a request sent twice would be listed and counted twice.
    if (request->sent || request->done) return;
    request->Start(worker, now);
    inFlight.push_back(request);
}

void WebRequestQueue::HandOver(double now) {
    std::erase_if(inFlight, [now](const std::weak_ptr<WebRequest>& entry) {
        // The lock keeps the request alive while it is updated.
        std::shared_ptr<WebRequest> request = entry.lock();
        return !request || request->HandOver(now);
    });
}

void WebRequestQueue::SetCertificateAuthorityFile(std::string file) {
    worker->SetCertificateAuthorityFile(std::move(file));
}

bool WebRequestQueue::WaitUntilSettled(std::chrono::milliseconds quiet, std::chrono::milliseconds limit) {
    return worker->WaitUntilSettled(quiet, limit);
}

}  // namespace engine
