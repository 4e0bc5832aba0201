/*
 * Appends each piece to one string whatever the status, so the text of an error page is kept too.
 */
#include "platform/engine/net/MemoryBody.h"

namespace engine {

bool MemoryBody::Begin(const ResponseHead&) { return true; }

bool MemoryBody::Write(const char* data, std::size_t size) {
    bytes.append(data, size);
    return true;
}

bool MemoryBody::End(bool, long) { return true; }

// Swapping with a temporary also gives up the capacity, which clear() may keep.
void MemoryBody::Clear() { std::string().swap(bytes); }

}  // namespace engine
