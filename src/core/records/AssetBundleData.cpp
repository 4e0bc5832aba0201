/*
 * Lists the six fields of a bundle entry for the type builder.
 */
#include "core/records/AssetBundleData.h"

#include "platform/engine/TypeBuilder.h"

void AssetBundleData::Describe(engine::TypeBuilder<AssetBundleData>& t) {
    PAGELUME_FIELDS(t, file, hash, name, size, dependees, dependencies);
}
