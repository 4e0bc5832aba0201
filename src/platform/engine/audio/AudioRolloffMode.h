#pragma once

namespace engine {

// How a spatial source grows quieter with its distance from the listener.
enum class AudioRolloffMode {
    Logarithmic = 0,  // minDistance / distance beyond minDistance, held from maxDistance on
    Linear = 1,       // from full at minDistance down to silence at maxDistance
    Custom = 2,       // the source's custom curve over distance / maxDistance
};

}  // namespace engine
