#pragma once
// Registers the tap-to-explore scripts.
namespace engine {
class TypeRegistry;
}

void RegisterExploreComponents(engine::TypeRegistry& registry);
