#pragma once
// Settings assets: plain records made in content (for example one record of
// colour and speed per kind of molecule) that components name as assets. The
// type derives from Asset and describes its fields; its document is the record.
//
//   struct MoleculeBounceData : engine::Asset {
//       engine::Color32 moleculeColor; float baseSpeed = 1;
//       std::string_view AssetType() const override { return StaticAssetType(); }
//       static std::string_view StaticAssetType() { return "MoleculeBounceData"; }
//       static void Describe(engine::TypeBuilder<MoleculeBounceData>& t) { PAGELUME_FIELDS(t, moleculeColor, baseSpeed); }
//   };
//   engine::RegisterSettingsAsset<MoleculeBounceData>(engine::AssetLoaders::Global());
#include <memory>
#include <string>

#include "platform/engine/TypeBuilder.h"
#include "platform/engine/assets/AssetLoaders.h"

namespace engine {

/// Registers the loader of a settings asset type under its StaticAssetType():
/// the record's fields read from the JSON document as plain records are.
template <class T>
void RegisterSettingsAsset(AssetLoaders& loaders) {
    loaders.Register(std::string(T::StaticAssetType()), [](const AssetFile& file) -> Result<std::shared_ptr<Asset>> {
        using R = Result<std::shared_ptr<Asset>>;
        Json document = Json::parse(file.text(), nullptr, false);
        if (document.is_discarded()) return R::Fail("not valid JSON");
        auto asset = std::make_shared<T>();
        LoadContext context;
        context.document = file.path;
        context.strictFields = false;
        context.assets = file.assets.get();
        if (!ReadFields(RecordInfo<T>(), asset.get(), document, context)) return R::Fail(context.errors.front());
        return R::Ok(asset);
    });
}

}  // namespace engine
