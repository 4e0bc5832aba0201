/*
 * Lists a target's four per-entry fields for the type builder, without the static resource name.
 */
#include "core/records/PagelumeTrackable.h"

#include "platform/engine/TypeBuilder.h"

void PagelumeTrackable::Describe(engine::TypeBuilder<PagelumeTrackable>& t) {
    PAGELUME_FIELDS(t, trackableName, assetBundleName, experiencetitle, expSizeMultiplier);
}
