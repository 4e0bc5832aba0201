/*
 * Builds the Bullet shape of a triangle mesh, either as the exact triangles or as the convex hull
 * of its vertices. CreateShape picks the exact form only for a collider that is neither convex nor
 * moving and whose index list is usable; otherwise it falls back to the hull. SetMesh stores new
 * geometry and raises a version number, which the shape key carries so that a replaced mesh is
 * noticed.
 */
#include "platform/engine/physics/MeshCollider.h"

#include <algorithm>

#include "platform/engine/Log.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/engine/physics/PhysicsInternals.h"

namespace engine {

namespace {

// A triangle shape that owns its triangles (Bullet's shape only points at them).
struct MeshHolder {
    std::unique_ptr<btTriangleMesh> mesh;
};
struct OwningTriangleShape : MeshHolder, btBvhTriangleMeshShape {
    // Base classes are constructed in the order listed, so MeshHolder has the mesh before the
    // Bullet base reads it, and it is destroyed after that base.
    explicit OwningTriangleShape(std::unique_ptr<btTriangleMesh> m)
        : MeshHolder{std::move(m)}, btBvhTriangleMeshShape(mesh.get(), true) {}
};

}  // namespace

void MeshCollider::Describe(TypeBuilder<MeshCollider>& t) {
    t.Base<Collider>();
    PAGELUME_FIELDS(t, convex);
    t.Field("vertices", &MeshCollider::vertices_);
    t.Field("triangles", &MeshCollider::triangles_);
}

void MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<std::uint32_t> triangles) {
    vertices_ = std::move(vertices);
    triangles_ = std::move(triangles);
    // The counts in the key would miss a new mesh of the same size; the version tells them apart.
    ++version_;
}

std::unique_ptr<btCollisionShape> MeshCollider::CreateShape(const Vector3& scale, bool moving) const {
    // Usable means whole triples whose indices all name a vertex. With four vertices, {0, 1, 2, 0,
    // 2, 3} passes, while an index of 4 does not.
    const bool validTriangles = triangles_.size() >= 3 && triangles_.size() % 3 == 0 &&
                                std::all_of(triangles_.begin(), triangles_.end(),
                                            [&](std::uint32_t i) { return i < vertices_.size(); });
    if (!convex && !moving && validTriangles) {
        auto mesh = std::make_unique<btTriangleMesh>();
        for (size_t i = 0; i < triangles_.size(); i += 3)
            mesh->addTriangle(physics_detail::ToBt(vertices_[triangles_[i]] * scale),
                              physics_detail::ToBt(vertices_[triangles_[i + 1]] * scale),
                              physics_detail::ToBt(vertices_[triangles_[i + 2]] * scale));
        return std::make_unique<OwningTriangleShape>(std::move(mesh));
    }
    // An empty triangle list takes the hull without a warning; only a list that is present but
    // unusable is logged.
    if (!convex && !validTriangles && !triangles_.empty())
        LogWarning("the mesh collider of '" + name() + "' has broken triangles; its convex hull is used");
    auto hull = std::make_unique<btConvexHullShape>();
    Vector3 lo(0), hi(0);
    for (const Vector3& v : vertices_) {
        // Passing false puts off the bounding box update, which is done once after the loop.
        hull->addPoint(physics_detail::ToBt(v * scale), false);
        lo = glm::min(lo, v * scale);
        hi = glm::max(hi, v * scale);
    }
    hull->recalcLocalAabb();
    const Vector3 extent = hi - lo;
    // The margin is 2% of the thinnest side, kept within 0.0001 and 0.04. A unit cube centred on
    // the origin gets 0.02, a flat mesh the lower bound, and a side of 3 would give 0.06 and is
    // cut to 0.04.
    hull->setMargin(std::clamp(0.02f * std::min({extent.x, extent.y, extent.z}), 1e-4f, 0.04f));
    return hull;
}

void MeshCollider::AppendShapeKey(std::vector<float>& key) const {
    key.insert(key.end(), {3, convex ? 1.0f : 0.0f, static_cast<float>(version_), static_cast<float>(vertices_.size()),
                           static_cast<float>(triangles_.size())});
}

}  // namespace engine
