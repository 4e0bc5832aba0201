/*
 * Stamps a transfer's activity time at construction, so that silence is measured from its
 * creation, and copies the status out under the lock.
 */
#include "platform/engine/net/WebTransfer.h"

namespace engine {

WebTransfer::WebTransfer(std::string address, std::unique_ptr<ResponseBody> responseBody,
                         std::vector<std::string> headerLines)
    : url(std::move(address)), body(std::move(responseBody)), headers(std::move(headerLines)) {
    status.lastActivity = std::chrono::steady_clock::now();
}

WebTransfer::Status WebTransfer::CurrentStatus() const {
    std::lock_guard lock(mutex);
    return status;
}

}  // namespace engine
