/*
 * Lays down two rings of vertices, each preceded by its centre, then joins them segment by segment
 * with two wall triangles and one triangle for each end. The index arithmetic depends on that
 * vertex order, so the lower ring has to be added first.
 */
#include "platform/engine/render/TruncatedConeMesh.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

namespace {

void AddRing(Mesh& mesh, int sides, float diameter, float height, Vector2 offset) {
    // Whole-number division: 7 sides give steps of 51 degrees, so the last vertex stands at 306
    // and the closing segment spans 54.
    const int stepDegrees = 360 / sides;
    mesh.vertices.emplace_back(offset.x, height, offset.y);
    for (int k = 0; k < sides; ++k) {
        const float angle = glm::radians(static_cast<float>(k * stepDegrees));
        mesh.vertices.emplace_back(offset.x + std::cos(angle) * diameter / 2, height,
                                   offset.y + std::sin(angle) * diameter / 2);
    }
}

}  // namespace

std::shared_ptr<Mesh> BuildTruncatedConeMesh(const TruncatedCone& cone) {
    const int sides = std::max(cone.sides, 3);
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "TruncatedCone";
    AddRing(*mesh, sides, cone.lowerDiameter, 0, cone.lowerOffset);
    AddRing(*mesh, sides, cone.upperDiameter, cone.height, cone.upperOffset);
    // With 24 sides the lower ring is 1 to 24, the upper centre 25 and the upper ring 26 to 49.
    const auto lowerCentre = 0u, upperCentre = static_cast<std::uint32_t>(sides + 1);
    for (int k = 0; k < sides; ++k) {
        // The modulo joins the last segment back to the ring's first vertex.
        const auto lower = static_cast<std::uint32_t>(1 + k), lowerNext = static_cast<std::uint32_t>(1 + (k + 1) % sides);
        const auto upper = upperCentre + 1 + static_cast<std::uint32_t>(k);
        const auto upperNext = upperCentre + 1 + static_cast<std::uint32_t>((k + 1) % sides);
        // In all four triangles the cross product of the first two edges points out of the cone;
        // reordering the indices would turn a face inward.
        mesh->triangles.insert(mesh->triangles.end(), {lower, upper, lowerNext, lowerNext, upper, upperNext});
        mesh->triangles.insert(mesh->triangles.end(), {lowerCentre, lower, lowerNext});
        mesh->triangles.insert(mesh->triangles.end(), {upperCentre, upperNext, upper});
    }
    mesh->RecalculateNormals();
    mesh->MarkChanged();
    return mesh;
}

}  // namespace engine
