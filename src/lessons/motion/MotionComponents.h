#pragma once
// Registers the motion, drawing and physics effects (and their animator-state behaviours).
namespace engine {
class TypeRegistry;
}

void RegisterMotionComponents(engine::TypeRegistry& registry);
