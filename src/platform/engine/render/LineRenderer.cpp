/*
 * Builds a ribbon of triangles along the points and rebuilds it on each draw, because its sides
 * depend on the camera. Points are brought into world space first, so the strip is drawn with an
 * identity matrix.
 */
#include "platform/engine/render/LineRenderer.h"

#include "platform/engine/render/Graphics.h"

namespace engine {

void LineRenderer::Describe(TypeBuilder<LineRenderer>& t) {
    t.Base<Renderer>();
    PAGELUME_FIELDS(t, positions, useWorldSpace, loop, startWidth, endWidth, startColor, endColor);
}

LineRenderer::LineRenderer() { sharedMaterials.push_back(std::make_shared<Material>("Sprites/Default")); }

void LineRenderer::SetPosition(int index, const Vector3& p) {
    if (index >= 0 && index < positionCount()) positions[static_cast<std::size_t>(index)] = p;
}

Vector3 LineRenderer::GetPosition(int index) const {
    return index >= 0 && index < positionCount() ? positions[static_cast<std::size_t>(index)] : Vector3(0);
}

Vector3 LineRenderer::SortCenter() const {
    if (positions.empty()) return transform().position();
    Vector3 sum(0);
    for (const auto& p : positions) sum += p;
    const Vector3 centre = sum / static_cast<float>(positions.size());
    return useWorldSpace ? centre : transform().TransformPoint(centre);
}

void LineRenderer::DrawGeometry(Material& material, const CameraView& view, int pass) {
    std::vector<Vector3> points;
    for (const auto& p : positions) points.push_back(useWorldSpace ? p : transform().TransformPoint(p));
    // Two points already make a whole line, so closing needs three. The repeated first point takes
    // the end width and colour.
    if (loop && points.size() > 2) points.push_back(points.front());
    if (points.size() < 2) return;
    strip_.vertices.clear();
    strip_.colors.clear();
    strip_.uv.clear();
    strip_.triangles.clear();
    const std::size_t n = points.size();
    for (std::size_t i = 0; i < n; ++i) {
        // The blend follows the point index, not the distance: five points give 0, 0.25, 0.5, 0.75
        // and 1. The early return above keeps n - 1 from being zero.
        const float t = static_cast<float>(i) / static_cast<float>(n - 1);
        const Vector3 tangent = points[std::min(i + 1, n - 1)] - points[i > 0 ? i - 1 : 0];
        const Vector3 toCamera = view.orthographic ? -view.forward : view.position - points[i];
        Vector3 side = glm::cross(tangent, toCamera);
        // A line running straight at the camera gives a cross product near zero, which cannot be
        // normalised.
        side = glm::length(side) > 1e-8f ? glm::normalize(side) : view.up;
        const float half = (startWidth + (endWidth - startWidth) * t) / 2;
        const Color c = Color::Lerp(startColor, endColor, t);
        strip_.vertices.insert(strip_.vertices.end(), {points[i] - side * half, points[i] + side * half});
        strip_.colors.insert(strip_.colors.end(), {c, c});
        strip_.uv.insert(strip_.uv.end(), {{t, 0}, {t, 1}});
        if (i + 1 < n) {
            const auto b = static_cast<std::uint32_t>(2 * i);
            // Point i owns vertices 2i and 2i + 1, so segment 1 makes triangles 2, 4, 3 and 3, 4,
            // 5.
            strip_.triangles.insert(strip_.triangles.end(), {b, b + 2, b + 1, b + 1, b + 2, b + 3});
        }
    }
    strip_.normals.assign(strip_.vertices.size(), -view.forward);
    strip_.MarkChanged();
    Graphics::DrawMesh(strip_, Matrix4x4(1), material, &propertyBlock, pass);
}

}  // namespace engine
