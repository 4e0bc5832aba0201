#pragma once
// One GET transfer as the web worker thread runs it.
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/engine/net/ResponseBody.h"

namespace engine {

/// A GET transfer: its address, the body it fills and how it stands. The worker
/// thread updates the status; any thread may read a snapshot.
class WebTransfer {
public:
    /// How a transfer stands at one moment.
    struct Status {
        bool finished = false;        ///< the worker is done with it (body ended)
        bool aborted = false;         ///< ended by Abort
        long responseCode = 0;        ///< HTTP status of the final response; 200 for a file read
        std::string transportError;   ///< why the transfer failed below HTTP; empty if it did not
        std::string bodyError;        ///< why the body could not be kept; empty if it could
        std::uint64_t received = 0;   ///< body bytes received
        std::int64_t expected = -1;   ///< announced body length; -1 when unknown
        std::chrono::steady_clock::time_point lastActivity;  ///< last byte, header or state change
    };

    /// A transfer for `url` whose body goes to `body`, sent with the extra
    /// request header lines `headers` ("Name: value").
    WebTransfer(std::string url, std::unique_ptr<ResponseBody> body, std::vector<std::string> headers = {});

    /// The address.
    const std::string& Url() const { return url; }

    /// The extra request header lines.
    const std::vector<std::string>& Headers() const { return headers; }

    /// A copy of the current status.
    Status CurrentStatus() const;

    /// The body; the main thread may read it once CurrentStatus().finished.
    ResponseBody& Body() { return *body; }

    /// Updates the status under the transfer's lock (worker thread).
    template <typename Change>
    void Update(Change change) {
        std::lock_guard lock(mutex);
        change(status);
        status.lastActivity = std::chrono::steady_clock::now();
    }

private:
    std::string url;
    std::unique_ptr<ResponseBody> body;
    std::vector<std::string> headers;
    mutable std::mutex mutex;
    Status status;
};

}  // namespace engine
