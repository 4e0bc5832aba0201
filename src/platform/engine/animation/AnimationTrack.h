#pragma once
// One animated property of a clip: key times and values on a target below the
// animated object.
//
// Properties: "localPosition", "localScale", "localEulerAngles" (degrees) with
// three values a key, "localRotation" (a quaternion x, y, z, w), "active" (the
// target object's active flag: on at 0.5 and above), a renderer's material
// value ("material._Glossiness", "material._Color"), a skinned mesh's blend
// shape weight ("blendShape.Smile"), or an editor-set field of a component (the
// one named by `component`, else the first that has the field: a sprite's
// "color", a lesson script's float). A suffix picks channels of a vector:
// "localPosition.y", "material._Color.a".
#include <string>
#include <vector>

#include "platform/engine/Math.h"

namespace engine {

enum class Interpolation { Step, Linear, CubicSpline };

struct AnimationTrack {
    /// Names from the animated object down to the target ("Arm/Hand"); "" is the object itself.
    std::string path;
    /// A component type name, to pick one component among several.
    std::string component;
    /// The property, without a channel suffix.
    std::string property;
    /// The first channel the values go to, and how many values a key has (1 to 4).
    int firstChannel = 0;
    int channels = 1;
    Interpolation interpolation = Interpolation::Linear;
    /// Key times in seconds, ascending, and each key's values.
    std::vector<float> times;
    std::vector<Vector4> values;
    /// CubicSpline only: the tangents at each key.
    std::vector<Vector4> inTangents, outTangents;

    bool IsRotation() const { return property == "localRotation"; }
    /// The value at a time, held at the first and last keys outside them.
    Vector4 Sample(float time) const;
};

}  // namespace engine
