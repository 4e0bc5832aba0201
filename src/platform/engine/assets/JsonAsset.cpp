/*
 * Gives the asset its own copy of the document, so the caller's one may change or go.
 */
#include "platform/engine/assets/JsonAsset.h"

#include <nlohmann/json.hpp>

namespace engine {

JsonAsset::JsonAsset(std::string assetName, std::string assetType, const Json& document)
    : type_(std::move(assetType)), document_(std::make_unique<Json>(document)) {
    name = std::move(assetName);
}

// Defined here because the header only declares Json, and the unique_ptr needs the complete type
// to delete it.
JsonAsset::~JsonAsset() = default;

}  // namespace engine
