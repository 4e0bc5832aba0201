#pragma once
// A response body kept whole in memory (text and byte requests).
#include <string>

#include "platform/engine/net/ResponseBody.h"

namespace engine {

/// Collects the body bytes of a response in memory.
class MemoryBody : public ResponseBody {
public:
    bool Begin(const ResponseHead& head) override;
    bool Write(const char* data, std::size_t size) override;
    bool End(bool complete, long status) override;

    /// The bytes received so far (read after the transfer finished).
    const std::string& Bytes() const { return bytes; }

    /// Frees the bytes.
    void Clear();

protected:
    std::string bytes;
};

}  // namespace engine
