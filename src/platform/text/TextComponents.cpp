/*
 * Enters the canvas and scene label components in a type registry, each under its class name as a
 * string.
 */
#include "platform/text/TextComponents.h"

#include "platform/engine/TypeBuilder.h"
#include "platform/text/RichTextLabel.h"
#include "platform/text/RichTextLabel3D.h"

namespace text {

void RegisterTextComponents(engine::TypeRegistry& registry) {
    registry.Register<RichTextLabel>("RichTextLabel");
    registry.Register<RichTextLabel3D>("RichTextLabel3D");
}

}  // namespace text
