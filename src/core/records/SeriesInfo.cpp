/*
 * Lists a series' name and id for the type builder.
 */
#include "core/records/SeriesInfo.h"

#include "platform/engine/TypeBuilder.h"

void SeriesInfo::Describe(engine::TypeBuilder<SeriesInfo>& t) { PAGELUME_FIELDS(t, name, id); }
