/*
 * Lists a book's four text fields for the type builder.
 */
#include "core/records/PublicationInfo.h"

#include "platform/engine/TypeBuilder.h"

void PublicationInfo::Describe(engine::TypeBuilder<PublicationInfo>& t) { PAGELUME_FIELDS(t, name, category, id, description); }
