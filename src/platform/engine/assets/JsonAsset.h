#pragma once
// A JSON document held as an asset: animation clips, animator graphs and
// materials before their own types register, and any other data document.
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/engine/Asset.h"

namespace engine {

using Json = nlohmann::ordered_json;

class JsonAsset final : public Asset {
public:
    JsonAsset(std::string assetName, std::string assetType, const Json& document);
    ~JsonAsset() override;
    /// The type the bundle or resource gave the document.
    std::string_view AssetType() const override { return type_; }
    /// The parsed document.
    const Json& document() const { return *document_; }

private:
    std::string type_;
    std::unique_ptr<Json> document_;
};

}  // namespace engine
