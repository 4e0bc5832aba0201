#pragma once
// Where the body of a web response goes while it arrives.
#include <cstddef>
#include <string>

namespace engine {

/// Receives one response body on the web worker thread. The worker calls Begin
/// once, then Write for each piece, then End; a false return from Begin or Write
/// cancels the transfer. The main thread reads the body only after the transfer
/// has finished.
class ResponseBody {
public:
    virtual ~ResponseBody() = default;

    /// The final response's status is known (200 for a file read) and its body begins.
    virtual bool Begin(long status) = 0;

    /// The next piece of the body.
    virtual bool Write(const char* data, std::size_t size) = 0;

    /// The transfer ended; `complete` when it ended without a transport error.
    /// Returns false when the body could not be finished (Failure() tells why).
    virtual bool End(bool complete, long status) = 0;

    /// Why Begin, Write or End failed; empty when they did not.
    const std::string& Failure() const { return failure; }

protected:
    std::string failure;
};

}  // namespace engine
