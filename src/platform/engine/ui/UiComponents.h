#pragma once
// Registers the screen-UI component types with a type registry.
namespace engine {

class TypeRegistry;

/// Registers RectTransform, Canvas, CanvasScaler, CanvasGroup, the graphics, the
/// controls, the layout components and RectMask2D.
void RegisterUiComponents(TypeRegistry& registry);

}  // namespace engine
