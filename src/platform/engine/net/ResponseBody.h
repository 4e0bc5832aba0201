#pragma once
// Where the body of a web response goes while it arrives.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace engine {

/// What the final response's headers said, as a body needs it.
struct ResponseHead {
    long status = 0;                          ///< as reported: 200 for a file read and for a resumed answer
    std::optional<std::uint64_t> rangeStart;  ///< a 206 answer: the offset its bytes start at
    std::string validator;                    ///< the strong ETag, else Last-Modified; empty when none
};

/// Where an interrupted body may go on: the bytes already kept and the validator
/// the server gave for them (sent back as If-Range).
struct ResumePoint {
    std::uint64_t offset = 0;
    std::string validator;
};

/// Receives one response body on the web worker thread. The worker calls Prepare
/// once before the request goes out, then Begin once, then Write for each piece,
/// then End; a false return from Begin or Write cancels the transfer. The main
/// thread reads the body only after the transfer has finished.
class ResponseBody {
public:
    virtual ~ResponseBody() = default;

    /// Before the request is sent: where a body kept from an earlier attempt ends,
    /// so that only the rest is asked for. Nothing by default.
    virtual std::optional<ResumePoint> Prepare() { return std::nullopt; }

    /// The final response's status is known (200 for a file read) and its body begins.
    virtual bool Begin(const ResponseHead& head) = 0;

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
