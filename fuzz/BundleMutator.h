#pragma once
// A structure-aware mutator for bundle files. Byte mutations of a whole archive
// almost always break an entry's checksum, so the reader stops before the index
// and the assets: this one opens the archive, mutates what is inside (an entry's
// bytes, mostly the index; an entry dropped, copied or renamed) and writes a sound
// archive around it, so the fuzzer reaches the code behind the checksum.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace fuzz {

/// One file of an archive.
struct ArchiveFile {
    std::string name;
    std::vector<std::uint8_t> bytes;
};

/// The files of an archive held in memory; none when it does not open.
std::optional<std::vector<ArchiveFile>> ReadArchive(const std::uint8_t* data, std::size_t size);
/// An archive of these files (stored, so later byte mutations stay readable).
std::vector<std::uint8_t> WriteArchive(const std::vector<ArchiveFile>& files);

/// Mutates bytes in place within capacity, returning the new size (libFuzzer's LLVMFuzzerMutate).
using ByteMutator = std::size_t (*)(std::uint8_t* data, std::size_t size, std::size_t capacity);

/// Mutates an archive in place (data holds up to maxSize bytes); the new size.
/// Input that is not an archive gets byte mutations only.
std::size_t MutateBundle(std::uint8_t* data, std::size_t size, std::size_t maxSize, unsigned seed, ByteMutator mutate);

}  // namespace fuzz
