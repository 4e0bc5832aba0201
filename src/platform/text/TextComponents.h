#pragma once
// Registers the rich-text components with a type registry.
namespace engine {
class TypeRegistry;
}

namespace text {

/// Registers RichTextLabel.
void RegisterTextComponents(engine::TypeRegistry& registry);

}  // namespace text
