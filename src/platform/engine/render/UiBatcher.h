#pragma once
// Batches the screen UI's draws. While screen canvases are drawn, meshes drawn
// with a UI shader and only a "_MainTex" override (pictures, text quads) are collected; at Flush those
// with the same material, texture and clip go out as one mesh each, an item moving
// forward to an earlier batch of its kind only when nothing drawn between covers
// it, so what shows is as if each had been drawn in order.
#include <optional>

#include <glm/vec4.hpp>

#include "platform/engine/Math.h"

namespace engine {

class Material;
class Mesh;
class ShaderProperties;

class UiBatcher {
public:
    /// Starts collecting (screen space: pixels, no depth test).
    static void Begin();
    /// Draws what was collected and stops collecting.
    static void End();
    static bool collecting();
    /// The clip rectangle of the items added next (the masks' rectangle in pixels).
    static void SetClip(std::optional<glm::ivec4> clip);
    /// Takes a draw into the batches; false when it cannot be batched (the caller
    /// draws it itself, after Flush).
    static bool Add(const Mesh& mesh, const Matrix4x4& model, Material& material, const ShaderProperties* overrides);
    /// Draws what was collected so far, in order; collecting goes on.
    static void Flush();
};

}  // namespace engine
