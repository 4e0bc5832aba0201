#include "platform/text/TextComponents.h"

#include "platform/engine/TypeBuilder.h"
#include "platform/text/RichTextLabel.h"

namespace text {

void RegisterTextComponents(engine::TypeRegistry& registry) { registry.Register<RichTextLabel>("RichTextLabel"); }

}  // namespace text
