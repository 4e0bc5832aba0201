#pragma once
// Where the built-in resources (shaders, fonts list) live.
#include <string>

namespace engine {

/// The built-in resources folder; PAGELUME_RESOURCES overrides the source tree's.
std::string ResourceDir();

}  // namespace engine
