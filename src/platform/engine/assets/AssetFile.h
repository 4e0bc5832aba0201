#pragma once
// What an asset loader is given: the asset's name and type, its file's bytes,
// the other files beside it, and the assets it may name.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/engine/Asset.h"
#include "platform/engine/Result.h"

namespace engine {

struct AssetFile {
    std::string name;
    std::string type;
    /// The file's path inside its bundle or under the resources folder.
    std::string path;
    std::vector<std::uint8_t> bytes;
    /// Reads a file beside this one (a model's buffers and pictures), by a path
    /// relative to this file's folder; nothing when it is missing or unsafe.
    std::function<std::optional<std::vector<std::uint8_t>>(const std::string& relative)> readFile;
    /// Finds the assets this one names (a material's textures, a template's
    /// clips); kept by assets that resolve names later, as templates do.
    std::shared_ptr<AssetSource> assets;

    /// The bytes as text (documents).
    std::string_view text() const { return {reinterpret_cast<const char*>(bytes.data()), bytes.size()}; }
    /// The bytes as std::byte (decoders that take them so).
    std::span<const std::byte> data() const { return std::as_bytes(std::span(bytes)); }
};

/// Makes an asset of one type from its file; a failure says why.
using AssetLoader = std::function<Result<std::shared_ptr<Asset>>(const AssetFile& file)>;

}  // namespace engine
