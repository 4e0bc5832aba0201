#pragma once
// A collider of triangles. Static ones keep every triangle; convex ones (needed
// on moving bodies) take the hull of the vertices.
#include <cstdint>

#include "platform/engine/physics/Collider.h"

namespace engine {

class MeshCollider final : public Collider {
public:
    /// Use the convex hull; moving rigid bodies always do.
    bool convex = false;

    /// The triangles, in the object's local space (three indices a triangle).
    void SetMesh(std::vector<Vector3> vertices, std::vector<std::uint32_t> triangles);
    const std::vector<Vector3>& vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& triangles() const { return triangles_; }

    std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale, bool moving) const override;
    void AppendShapeKey(std::vector<float>& key) const override;

    static void Describe(TypeBuilder<MeshCollider>& t);

private:
    std::vector<Vector3> vertices_;
    std::vector<std::uint32_t> triangles_;
    int version_ = 0;
};

}  // namespace engine
