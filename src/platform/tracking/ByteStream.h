#pragma once
// Little-endian binary writing and bounds-checked reading for the dataset database.
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

namespace tracking {

/// Thrown by ByteReader when the data ends early or holds an impossible value.
struct ByteStreamError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// Appends plain values to a growing byte buffer.
class ByteWriter {
public:
    /// Appends a trivially copyable value as its bytes (the machine is little-endian).
    template <typename T>
    void Put(const T& value) {
        const auto* p = reinterpret_cast<const std::uint8_t*>(&value);
        bytes.insert(bytes.end(), p, p + sizeof(T));
    }
    /// Appends raw bytes.
    void PutBytes(const void* data, std::size_t size) {
        const auto* p = static_cast<const std::uint8_t*>(data);
        bytes.insert(bytes.end(), p, p + size);
    }
    /// Appends a length-prefixed string.
    void PutString(const std::string& s) {
        Put(static_cast<std::uint32_t>(s.size()));
        PutBytes(s.data(), s.size());
    }
    std::vector<std::uint8_t> bytes;  ///< Everything written so far.
};

/// Reads values back, throwing ByteStreamError instead of reading past the end.
class ByteReader {
public:
    /// Reads from `size` bytes at `data` (not owned).
    ByteReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    /// Reads one trivially copyable value.
    template <typename T>
    T Get() {
        T value;
        std::memcpy(&value, Take(sizeof(T)), sizeof(T));
        return value;
    }
    /// Returns a pointer to the next `size` bytes and moves past them.
    const std::uint8_t* Take(std::size_t size) {
        if (size > size_ - pos_) throw ByteStreamError("data ends early");
        const std::uint8_t* p = data_ + pos_;
        pos_ += size;
        return p;
    }
    /// Reads a count and checks that `count * minBytesEach` bytes can still follow.
    std::uint32_t GetCount(std::size_t minBytesEach) {
        auto n = Get<std::uint32_t>();
        if (minBytesEach > 0 && n > (size_ - pos_) / minBytesEach) throw ByteStreamError("count too large");
        return n;
    }
    /// Reads a length-prefixed string.
    std::string GetString() {
        auto n = GetCount(1);
        const auto* p = Take(n);
        return std::string(reinterpret_cast<const char*>(p), n);
    }
    /// True when every byte has been read.
    bool AtEnd() const { return pos_ == size_; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

}  // namespace tracking
