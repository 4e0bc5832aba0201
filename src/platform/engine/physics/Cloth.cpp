/*
 * Simulates a grid of points with Verlet steps: a point's velocity is not stored but follows from
 * the difference between positions_ and previous_. Build lays out the grid, the links and the
 * triangles from the editor values. LateUpdate turns frame time into fixed steps; each Step moves
 * the free points, puts the pinned column back on the transform and then relaxes the links.
 * WriteMesh converts the world-space result to local space for the MeshFilter.
 */
#include "platform/engine/physics/Cloth.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Random.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/engine/physics/PhysicsWorld.h"
#include "platform/engine/render/MeshFilter.h"

namespace engine {

namespace {

// The simulation runs at a fixed rate whatever the frame rate, for stability.
constexpr float kStep = 1.0f / 120.0f;
constexpr int kIterations = 6;
constexpr int kMaxStepsPerFrame = 12;

}  // namespace

void Cloth::Describe(TypeBuilder<Cloth>& t) {
    PAGELUME_FIELDS(t, columns, rows, size, externalAcceleration, randomAcceleration, useGravity, damping,
                    stretchingStiffness);
}

void Cloth::OnEnable() { Build(); }

void Cloth::Start() { WriteMesh(); }

void Cloth::Build() {
    // At least two points each way keeps the divisions by columns_ - 1 and rows_ - 1 here and in
    // WriteMesh away from zero.
    columns_ = std::max(columns, 2);
    rows_ = std::max(rows, 2);
    const float dx = size.x / (columns_ - 1), dy = size.y / (rows_ - 1);
    rest_.clear();
    for (int r = 0; r < rows_; ++r)
        for (int c = 0; c < columns_; ++c) rest_.emplace_back(c * dx, -r * dy, 0);
    positions_.clear();
    for (const Vector3& p : rest_) positions_.push_back(transform().TransformPoint(p));
    // Equal positions mean zero velocity, so the cloth starts at rest.
    previous_ = positions_;
    links_.clear();
    auto link = [&](int c0, int r0, int c1, int r1, float weight) {
        // Links reaching past the right or bottom edge are dropped, so the loops below needn't
        // treat the border specially.
        if (c0 < 0 || c0 >= columns_ || c1 < 0 || c1 >= columns_ || r1 < 0 || r1 >= rows_) return;
        const auto a = static_cast<std::uint32_t>(Index(c0, r0)), b = static_cast<std::uint32_t>(Index(c1, r1));
        // Rest lengths are measured in world space, so they include the object's scale at the time
        // of building.
        links_.push_back({a, b, glm::distance(positions_[a], positions_[b]), weight});
    };
    for (int r = 0; r < rows_; ++r)
        for (int c = 0; c < columns_; ++c) {
            link(c, r, c + 1, r, 1);  // stretch
            link(c, r, c, r + 1, 1);
            link(c, r, c + 1, r + 1, 0.05f);  // shear
            link(c + 1, r, c, r + 1, 0.05f);
            link(c, r, c + 2, r, 0.05f);  // bend
            link(c, r, c, r + 2, 0.05f);
        }
    triangles_.clear();
    for (int r = 0; r + 1 < rows_; ++r)
        for (int c = 0; c + 1 < columns_; ++c) {
            const auto i = static_cast<std::uint32_t>(Index(c, r));
            const auto w = static_cast<std::uint32_t>(columns_);
            // With 12 columns the first cell gives 0, 12, 1 and 1, 12, 13.
            triangles_.insert(triangles_.end(), {i, i + w, i + 1, i + 1, i + w, i + w + 1});
        }
    carry_ = 0;
}

std::vector<Vector3> Cloth::vertices() const {
    std::vector<Vector3> local;
    local.reserve(positions_.size());
    for (const Vector3& p : positions_) local.push_back(transform().InverseTransformPoint(p));
    return local;
}

void Cloth::LateUpdate() {
    if (columns_ != std::max(columns, 2) || rows_ != std::max(rows, 2)) Build();
    carry_ += Time::deltaTime();
    int steps = 0;
    // Time short of a full step stays in carry_ for the next frame. Twelve steps cover 0.1
    // seconds, so a longer frame can't pile up ever more work.
    while (carry_ >= kStep && steps < kMaxStepsPerFrame) {
        Step(kStep);
        carry_ -= kStep;
        ++steps;
    }
    if (steps == kMaxStepsPerFrame) carry_ = 0;  // fell behind: drop the backlog
    if (steps > 0) WriteMesh();
}

void Cloth::Step(float dt) {
    const Vector3 gravity = useGravity ? PhysicsWorld::Current().gravity() : Vector3(0);
    const float keep = std::clamp(1.0f - damping * dt, 0.0f, 1.0f);
    for (size_t i = 0; i < positions_.size(); ++i) {
        if (i % columns_ == 0) continue;  // pinned
        const Vector3 gust(Random::Range(-1.0f, 1.0f) * randomAcceleration.x, Random::Range(-1.0f, 1.0f) * randomAcceleration.y,
                           Random::Range(-1.0f, 1.0f) * randomAcceleration.z);
        // This is displacement per step, not per second, which is why the acceleration below is
        // multiplied by dt twice.
        const Vector3 velocity = (positions_[i] - previous_[i]) * keep;
        previous_[i] = positions_[i];
        positions_[i] += velocity + (gravity + externalAcceleration + gust) * dt * dt;
    }
    // The pinned column follows the pole.
    for (int r = 0; r < rows_; ++r) {
        const int i = Index(0, r);
        // Setting both arrays leaves pinned points no velocity. Doing it before the links are
        // relaxed lets the cloth be pulled towards the pole's new place in the same step.
        positions_[i] = previous_[i] = transform().TransformPoint(rest_[i]);
    }
    const float stiffness = std::clamp(stretchingStiffness, 0.0f, 1.0f);
    // Each link reads positions already moved by earlier links, and fixing one disturbs its
    // neighbours, so several passes are needed to settle.
    for (int k = 0; k < kIterations; ++k)
        for (const Link& l : links_) {
            Vector3& a = positions_[l.a];
            Vector3& b = positions_[l.b];
            const Vector3 d = b - a;
            const float length = glm::length(d);
            // Coinciding points give no direction to push in, and the division below would be by
            // zero.
            if (length < 1e-9f) continue;
            // At full stiffness and weight, a link of length 1.2 and rest 1 gives a correction 0.2
            // long. Two free ends move 0.1 each; beside a pinned end the free one moves the whole
            // 0.2.
            const Vector3 correction = d * ((length - l.rest) / length * stiffness * l.weight);
            const bool pinnedA = l.a % columns_ == 0, pinnedB = l.b % columns_ == 0;
            if (pinnedA && pinnedB) continue;
            if (pinnedA) b -= correction;
            else if (pinnedB) a += correction;
            else {
                a += correction * 0.5f;
                b -= correction * 0.5f;
            }
        }
}

void Cloth::WriteMesh() {
    auto* filter = sceneObject().GetComponent<MeshFilter>();
    if (!filter) return;
    // Texture coordinates and triangles are written only when a mesh is created, here when the
    // filter holds another mesh or the number of points differs. Vertices and normals are
    // refreshed on every call.
    if (!mesh_ || filter->sharedMesh != mesh_ || mesh_->uv.size() != positions_.size()) {
        mesh_ = std::make_shared<Mesh>();
        mesh_->name = name() + " (cloth)";
        for (int r = 0; r < rows_; ++r)
            for (int c = 0; c < columns_; ++c)
                mesh_->uv.emplace_back(static_cast<float>(c) / (columns_ - 1), 1.0f - static_cast<float>(r) / (rows_ - 1));
        mesh_->triangles = triangles_;
        filter->sharedMesh = mesh_;
    }
    mesh_->vertices = vertices();
    mesh_->RecalculateNormals();
    mesh_->MarkChanged();
}

}  // namespace engine
