#pragma once
// Draws a line through points as a strip facing the camera, its width and
// colour blended from start to end; "Sprites/Default" unless materials are given.
#include <vector>

#include "platform/engine/render/Mesh.h"
#include "platform/engine/render/Renderer.h"

namespace engine {

class LineRenderer : public Renderer {
public:
    static void Describe(TypeBuilder<LineRenderer>& t);
    /// A line with the "Sprites/Default" material.
    LineRenderer();

    std::vector<Vector3> positions;
    /// Points are world positions; otherwise they are in the object's space.
    bool useWorldSpace = true;
    /// Joins the last point back to the first.
    bool loop = false;
    /// Widths in world units at the first and the last point.
    float startWidth = 1, endWidth = 1;
    /// Colours at the first and the last point.
    Color startColor = Color::White(), endColor = Color::White();

    /// Shortcuts on the points, width and colours.
    int positionCount() const { return static_cast<int>(positions.size()); }
    void SetPositionCount(int count) { positions.resize(static_cast<std::size_t>(std::max(count, 0))); }
    void SetPosition(int index, const Vector3& p);
    Vector3 GetPosition(int index) const;
    void SetPositions(std::vector<Vector3> points) { positions = std::move(points); }
    void SetWidth(float width) { startWidth = endWidth = width; }
    void SetColors(Color start, Color end) { startColor = start, endColor = end; }

    Vector3 SortCenter() const override;
    void DrawGeometry(Material& material, const CameraView& view, int pass) override;

private:
    Mesh strip_;
};

}  // namespace engine
