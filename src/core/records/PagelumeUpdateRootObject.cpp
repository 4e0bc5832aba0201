/*
 * Lists the manifest's eight fields for the type builder, the last being the nested bundle
 * entries.
 */
#include "core/records/PagelumeUpdateRootObject.h"

#include "platform/engine/TypeBuilder.h"

void PagelumeUpdateRootObject::Describe(engine::TypeBuilder<PagelumeUpdateRootObject>& t) {
    PAGELUME_FIELDS(t, creationDate, platformManifest, appVersion, assetBundleListHash, dataSetHash, count,
                    bundleVersionCode, assetbundles);
}
