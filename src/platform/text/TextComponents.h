#pragma once
// Registers the rich-text components with a type registry.
namespace engine {
class TypeRegistry;
}

namespace text {

/// Registers RichTextLabel (on canvases) and RichTextLabel3D (in the scene).
void RegisterTextComponents(engine::TypeRegistry& registry);

}  // namespace text
