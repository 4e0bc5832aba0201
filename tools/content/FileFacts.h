#pragma once
// What the manifest says about a file: its SHA-256 in hex and its size in
// megabytes as text.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tools {

/// The SHA-256 of a file's bytes, 64 lower-case hex digits; nothing when unreadable.
std::optional<std::string> Sha256OfFile(const std::filesystem::path& file);
/// The SHA-256 of some bytes.
std::string Sha256(std::string_view bytes);
/// A size in megabytes (1 MB = 1048576 bytes) with two decimals and "." as the
/// separator, rounded up so that a small file never reads as "0.00".
std::string MegabytesText(std::uintmax_t bytes);

}  // namespace tools
