/*
 * Hands the single settings field to the engine's type builder.
 */
#include "core/Settings.h"

#include "platform/engine/TypeBuilder.h"

void Settings::Describe(engine::TypeBuilder<Settings>& t) { PAGELUME_FIELDS(t, disablePointerTrailFx); }
