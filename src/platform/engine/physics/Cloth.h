#pragma once
// A cloth for a flag: a grid of points in the object's local XY plane hanging
// from its pinned edge (the column at x = 0, held to the pole), simulated every
// frame with gravity, an external acceleration (wind) and a random acceleration
// (gusts) that code can set. With a MeshFilter on the object the cloth writes
// its grid into the filter's mesh, so a MeshRenderer draws it.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"

namespace engine {

template <class T>
class TypeBuilder;
class Mesh;

class Cloth final : public Behaviour {
public:
    // Editor-set.
    /// Points along the width and the height (at least 2 each).
    int columns = 12;
    int rows = 8;
    /// Width along local +x and height along local -y from the top edge.
    Vector2 size{1.5f, 1.0f};
    /// World units per second squared on every free point.
    Vector3 externalAcceleration{0};
    /// Each free point gets up to this much more, in a random direction per axis, every step.
    Vector3 randomAcceleration{0};
    bool useGravity = true;
    /// Share of speed lost per second.
    float damping = 0.1f;
    /// 0..1: how firmly neighbouring points keep their distance.
    float stretchingStiffness = 1;

    /// The points in the object's local space, row by row from the top.
    std::vector<Vector3> vertices() const;
    /// Three point indices a triangle.
    const std::vector<std::uint32_t>& triangles() const { return triangles_; }

    void Start() override;
    void OnEnable() override;
    void LateUpdate() override;

    static void Describe(TypeBuilder<Cloth>& t);

private:
    struct Link {
        std::uint32_t a, b;
        float rest;
        /// Stretch links hold firmly; shear and bend links give (so the cloth drapes).
        float weight;
    };
    void Build();
    void Step(float dt);
    void WriteMesh();
    int Index(int column, int row) const { return row * columns_ + column; }

    int columns_ = 0, rows_ = 0;
    std::vector<Vector3> positions_, previous_;  // world space
    std::vector<Vector3> rest_;                  // local space
    std::vector<Link> links_;
    std::vector<std::uint32_t> triangles_;
    std::shared_ptr<Mesh> mesh_;
    float carry_ = 0;
};

}  // namespace engine
