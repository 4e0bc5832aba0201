/*
 * Computes SHA-256 hashes as lower-case hex with OpenSSL, and formats sizes in megabytes.
 */
#include "content/FileFacts.h"

#include <openssl/evp.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <memory>

namespace tools {
namespace {

// Feeds bytes to a SHA-256 digest, chunk by chunk.
class Digest {
public:
    Digest() : context_(EVP_MD_CTX_new(), EVP_MD_CTX_free) { EVP_DigestInit_ex(context_.get(), EVP_sha256(), nullptr); }
    void Add(const void* data, size_t size) { EVP_DigestUpdate(context_.get(), data, size); }
    // Finishes the digest, so it may be called once, with no Add after it.
    std::string Hex() {
        std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
        unsigned int length = 0;
        EVP_DigestFinal_ex(context_.get(), digest.data(), &length);
        static const char* digits = "0123456789abcdef";
        std::string hex;
        for (unsigned int i = 0; i < length; ++i) {
            // High half first: the byte 0xA7 gives "a", then "7".
            hex += digits[digest[i] >> 4];
            hex += digits[digest[i] & 15];
        }
        return hex;
    }

private:
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context_;
};

}  // namespace

std::optional<std::string> Sha256OfFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    Digest digest;
    // The last read usually falls short and fails, but gcount() still counts its bytes: 70000
    // bytes arrive as 65536 and 4464.
    std::array<char, 1 << 16> chunk;
    while (in.read(chunk.data(), chunk.size()) || in.gcount() > 0) digest.Add(chunk.data(), static_cast<size_t>(in.gcount()));
    // Reaching the end also fails the stream; only bad() tells a real read error apart.
    if (in.bad()) return std::nullopt;
    return digest.Hex();
}

std::string Sha256(std::string_view bytes) {
    Digest digest;
    digest.Add(bytes.data(), bytes.size());
    return digest.Hex();
}

std::string MegabytesText(std::uintmax_t bytes) {
    // Rounds up to the next hundredth, so 1 byte shows as 0.01 and only 0 bytes as 0.00; 1572864
    // bytes give exactly 1.50.
    const std::uintmax_t hundredths = (bytes * 100 + 1048575) / 1048576;
    char text[32];
    std::snprintf(text, sizeof text, "%ju.%02ju", hundredths / 100, hundredths % 100);
    return text;
}

}  // namespace tools
