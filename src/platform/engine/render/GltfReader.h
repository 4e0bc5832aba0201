#pragma once
// Reading a glTF 2.0 file held in memory (a bundle's): a .glb whole, or a .gltf
// document whose buffers and pictures are read beside it through a callback
// (which refuses unsafe paths). Pictures are decoded by the engine's one picture
// decoder, with its limits, or kept undecoded where no one draws them.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tinygltf {
class Model;
}

namespace engine {

/// Reads a file beside the document by its relative path; nothing when missing or unsafe.
using ReadBeside = std::function<std::optional<std::vector<std::uint8_t>>(const std::string& relative)>;

struct GltfInput {
    /// For messages.
    std::string name;
    std::vector<std::uint8_t> bytes;
    /// .glb (true) or .gltf.
    bool binary = false;
    ReadBeside readFile;
    /// Decode pictures (models) or keep their bytes (animations).
    bool decodeImages = true;
};

/// Parses the input into out; false and the reason when it cannot.
bool ReadGltf(const GltfInput& input, tinygltf::Model& out, std::string& error);

}  // namespace engine
