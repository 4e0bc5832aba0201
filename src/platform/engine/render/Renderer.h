#pragma once
// Base of everything a camera draws: its materials (shared, until code asks for
// this renderer's own copies), a sorting order among transparent things, and a
// drawing step each subclass gives.
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/engine/render/CameraView.h"
#include "platform/engine/render/Material.h"

namespace engine {

class Renderer : public Behaviour {
public:
    static void Describe(TypeBuilder<Renderer>& t);

    /// The materials as content set them, shared with other renderers.
    std::vector<std::shared_ptr<Material>> sharedMaterials;
    /// Among transparent renderers of one queue, higher orders draw later (on top).
    int sortingOrder = 0;
    /// Values that win over the materials' for this renderer only.
    ShaderProperties propertyBlock;
    /// Whether it darkens what lies behind it from a shadow-casting light
    /// (opaque renderers with a size only), and whether it shows such shadows.
    bool castShadows = true;
    bool receiveShadows = true;

    std::shared_ptr<Material> sharedMaterial() const;
    /// Replaces the first shared material (dropping this renderer's copies).
    void SetSharedMaterial(std::shared_ptr<Material> material);
    /// This renderer's own copy of its first material, made on first use, so a
    /// change shows on this renderer only; null without materials.
    Material* material();
    /// Own copies of every material.
    std::vector<std::shared_ptr<Material>>& materials();

    /// The render queue it draws in (its first material's).
    int renderQueue() const;
    /// World-space centre, for sorting transparent renderers back to front.
    virtual Vector3 SortCenter() const;
    /// The world-space box around its geometry (lowest, highest corner), when it has one.
    virtual std::optional<std::array<Vector3, 2>> WorldBounds() const { return std::nullopt; }
    /// Draws with each of its materials, the current view being that camera's.
    void Draw(const CameraView& view);
    /// Draws its geometry once with a material (command lists use other materials).
    virtual void DrawGeometry(Material& material, const CameraView& view, int pass) = 0;

    /// The materials in use: own copies when made, else the shared ones.
    const std::vector<std::shared_ptr<Material>>& activeMaterials() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<std::shared_ptr<Material>> instances_;
    bool instanced_ = false;
};

}  // namespace engine
