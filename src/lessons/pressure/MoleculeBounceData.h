#pragma once
// The shared settings of one kind of gas molecule: its colour and its speed.
#include <string_view>

#include "platform/engine/Asset.h"
#include "platform/engine/Color.h"
#include "platform/engine/TypeBuilder.h"

struct MoleculeBounceData final : engine::Asset {
    engine::Color moleculeColor{0, 0, 0, 0};
    float baseSpeed = 1;

    std::string_view AssetType() const override { return StaticAssetType(); }
    static std::string_view StaticAssetType() { return "MoleculeBounceData"; }
    static void Describe(engine::TypeBuilder<MoleculeBounceData>& t) { PAGELUME_FIELDS(t, moleculeColor, baseSpeed); }
};
