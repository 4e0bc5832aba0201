#pragma once
// Registers the lip-sync components with a type registry.
namespace engine {
class TypeRegistry;
}

namespace lipsync {

/// Registers BlendSystem (the base, for derived systems), BlendShapeBlendSystem and LipSync.
void RegisterLipSyncComponents(engine::TypeRegistry& registry);

}  // namespace lipsync
