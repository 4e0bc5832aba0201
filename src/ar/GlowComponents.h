#pragma once
// Registers the glow highlight's components with a type registry.
namespace engine {
class TypeRegistry;
}

/// Registers AddGlowModuleToARCam, GlowController, GlowComposite, GlowObjectCmd,
/// GlowObject and GlowPrePass.
void RegisterGlowComponents(engine::TypeRegistry& registry);
