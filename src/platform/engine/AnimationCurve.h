#pragma once
// A float curve: keys with tangents, evaluated as cubic Hermite segments and held
// at the first and last key's values outside them.
#include <vector>

namespace engine {

template <class T>
class TypeBuilder;

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
    static void Describe(TypeBuilder<Keyframe>& t);
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keyframes);
    /// A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    /// A smooth S-curve from (t0, v0) to (t1, v1) with flat ends.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

    float Evaluate(float time) const;
    /// Keys sorted by time (the document's order is kept when already sorted).
    std::vector<Keyframe> keys;

    static void Describe(TypeBuilder<AnimationCurve>& t);
};

}  // namespace engine
