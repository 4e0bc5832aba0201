#pragma once
// A colour gradient: colour keys and alpha keys over 0..1, blended linearly.
#include <vector>

#include "platform/engine/Color.h"

namespace engine {

template <class T>
class TypeBuilder;

struct GradientColorKey {
    Color color;
    float time = 0;
    static void Describe(TypeBuilder<GradientColorKey>& t);
};

struct GradientAlphaKey {
    float alpha = 1;
    float time = 0;
    static void Describe(TypeBuilder<GradientAlphaKey>& t);
};

class Gradient {
public:
    /// The colour at time t (0..1); white and opaque where no keys are given.
    Color Evaluate(float t) const;

    std::vector<GradientColorKey> colorKeys;
    std::vector<GradientAlphaKey> alphaKeys;

    static void Describe(TypeBuilder<Gradient>& t);
};

}  // namespace engine
