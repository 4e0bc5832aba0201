#pragma once

namespace engine {

class TypeRegistry;

// Registers the video components (VideoPlayer).
void RegisterVideoComponents(TypeRegistry& registry);

}  // namespace engine
