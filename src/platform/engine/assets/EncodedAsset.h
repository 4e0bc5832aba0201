#pragma once
// An asset kept as its file's bytes: what a bundle or the resources hand out for
// a type no loader is registered for (pictures, sounds, models or video before
// their decoders register).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Asset.h"

namespace engine {

class EncodedAsset final : public Asset {
public:
    EncodedAsset(std::string assetName, std::string assetType, std::vector<std::uint8_t> fileBytes)
        : type_(std::move(assetType)), bytes_(std::move(fileBytes)) {
        name = std::move(assetName);
    }
    /// The type the bundle or resource gave the asset.
    std::string_view AssetType() const override { return type_; }
    /// The file's bytes as stored.
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }

private:
    std::string type_;
    std::vector<std::uint8_t> bytes_;
};

}  // namespace engine
