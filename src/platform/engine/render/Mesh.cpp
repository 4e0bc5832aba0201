/*
 * Keeps triangle data in CPU arrays and copies it to GPU buffers on demand. Code edits the arrays
 * and calls MarkChanged, which refreshes the bounds and sets dirty_. The next Draw makes buffers
 * if there are none for the current GPU generation, lets Upload interleave the arrays, and draws.
 * RecalculateNormals sets dirty_ too, but RecalculateBounds does not, since bounds are not
 * uploaded. Upload and Draw need a current GL context.
 */
#include "platform/engine/render/Mesh.h"

#include <algorithm>

#include <epoxy/gl.h>

#include "platform/engine/render/GraphicsContext.h"

namespace engine {
namespace {

// The interleaved vertex the shaders read: position, normal, uv, colour.
struct GpuVertex {
    float position[3];
    float normal[3];
    float uv[2];
    float color[4];
};

}  // namespace

// The GPU names, generation and dirty flag keep their defaults; copied names would be deleted by
// both destructors. A new data field has to be added to this list by hand.
Mesh::Mesh(const Mesh& other)
    : Asset(other), vertices(other.vertices), normals(other.normals), uv(other.uv), colors(other.colors),
      triangles(other.triangles), boneIndices(other.boneIndices), boneWeights(other.boneWeights),
      bindposes(other.bindposes), blendShapes(other.blendShapes), boundsMin(other.boundsMin),
      boundsMax(other.boundsMax) {}

Mesh::~Mesh() {
    // GL names are plain numbers, so they are deleted only while the generation they were made in
    // is still current.
    if (vao_ && generation_ == GpuGeneration()) {
        glDeleteVertexArrays(1, &vao_);
        glDeleteBuffers(1, &vbo_);
        glDeleteBuffers(1, &ibo_);
    }
}

int Mesh::GetBlendShapeIndex(const std::string& shapeName) const {
    for (std::size_t i = 0; i < blendShapes.size(); ++i)
        if (blendShapes[i].name == shapeName) return static_cast<int>(i);
    return -1;
}

void Mesh::RecalculateNormals() {
    normals.assign(vertices.size(), Vector3(0));
    for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
        const auto a = triangles[t], b = triangles[t + 1], c = triangles[t + 2];
        if (a >= vertices.size() || b >= vertices.size() || c >= vertices.size()) continue;
        // The cross product's length is twice the triangle's area, so larger triangles weigh more
        // in the sum. Corners (0,0,0), (2,0,0), (0,3,0) add (0,0,6) to each of their vertices.
        const Vector3 n = glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    // A vertex without triangles, or with only flat ones, has a zero sum that cannot be
    // normalised, so it gets -Z.
    for (auto& n : normals) n = glm::length(n) > 0 ? glm::normalize(n) : Vector3(0, 0, -1);
    dirty_ = true;
}

void Mesh::RecalculateBounds() {
    if (vertices.empty()) {
        boundsMin = boundsMax = Vector3(0);
        return;
    }
    boundsMin = boundsMax = vertices[0];
    for (const auto& v : vertices) {
        boundsMin = glm::min(boundsMin, v);
        boundsMax = glm::max(boundsMax, v);
    }
}

std::array<Vector3, 2> Mesh::WorldBounds(const Matrix4x4& localToWorld) const {
    Vector3 lo(0), hi(0);
    for (int i = 0; i < 8; ++i) {
        // Bits 0, 1 and 2 of i choose the high side of x, y and z: i = 5 takes high x, low y, high
        // z. Eight corners are needed because a rotation can make a different one the extreme on
        // each axis.
        const Vector3 corner(i & 1 ? boundsMax.x : boundsMin.x, i & 2 ? boundsMax.y : boundsMin.y,
                             i & 4 ? boundsMax.z : boundsMin.z);
        const Vector3 p(localToWorld * Vector4(corner, 1));
        lo = i == 0 ? p : glm::min(lo, p);
        hi = i == 0 ? p : glm::max(hi, p);
    }
    return {lo, hi};
}

void Mesh::MarkChanged() {
    dirty_ = true;
    RecalculateBounds();
}

void Mesh::Upload() {
    std::vector<GpuVertex> data(vertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        // Normals, uv and colours may be shorter than the vertices; the gaps are filled with -Z,
        // zero and white.
        const Vector3 n = i < normals.size() ? normals[i] : Vector3(0, 0, -1);
        const Vector2 t = i < uv.size() ? uv[i] : Vector2(0);
        const Color c = i < colors.size() ? colors[i] : Color::White();
        data[i] = {{vertices[i].x, vertices[i].y, vertices[i].z}, {n.x, n.y, n.z}, {t.x, t.y}, {c.r, c.g, c.b, c.a}};
    }
    std::vector<std::uint32_t> indices;
    indices.reserve(triangles.size());
    for (auto index : triangles)  // an index past the vertices would read outside the buffer
        indices.push_back(index < vertices.size() ? index : 0);
    // Drops an incomplete last triangle, so 7 indices become 6, the same rounding Draw uses for
    // its count.
    indices.resize(indices.size() / 3 * 3);
    // The vertex array must be bound before the index buffer, because it records that binding.
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(GpuVertex)), data.data(),
                 GL_DYNAMIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_DYNAMIC_DRAW);
    dirty_ = false;
}

void Mesh::Draw() {
    if (GpuGeneration() == 0 || vertices.empty() || triangles.size() < 3) return;
    if (generation_ != GpuGeneration() || !vao_) {
        generation_ = GpuGeneration();
        glGenVertexArrays(1, &vao_);
        glGenBuffers(1, &vbo_);
        glGenBuffers(1, &ibo_);
        glBindVertexArray(vao_);
        // Each attribute pointer below captures the buffer bound at that moment, so the vertex
        // buffer has to be bound first.
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
        const auto stride = static_cast<GLsizei>(sizeof(GpuVertex));
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GpuVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GpuVertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GpuVertex, uv)));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GpuVertex, color)));
        // The new buffers are empty, and it is Upload that attaches the index buffer to this
        // vertex array.
        dirty_ = true;
    }
    glBindVertexArray(vao_);
    if (dirty_) Upload();
    // The count comes from the live array, so it matches the uploaded buffer only if the mesh was
    // marked changed after each edit of the triangles.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(triangles.size() / 3 * 3), GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
}

std::shared_ptr<Mesh> Mesh::Quad() {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "Quad";
    mesh->vertices = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}};
    mesh->uv = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    mesh->normals.assign(4, Vector3(0, 0, -1));
    mesh->triangles = {0, 2, 1, 0, 3, 2};
    mesh->MarkChanged();
    return mesh;
}

std::shared_ptr<Mesh> Mesh::Cube() {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "Cube";
    const Vector3 axes[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const Vector3& n : axes) {
        // u must not be parallel to n, or the cross product below would be zero; faces along y
        // therefore use x.
        const Vector3 u = std::abs(n.y) > 0 ? Vector3(1, 0, 0) : Vector3(0, 1, 0);
        const Vector3 v = glm::cross(n, u);
        const auto base = static_cast<std::uint32_t>(mesh->vertices.size());
        const Vector2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (const Vector2& c : corners) {
            // For n = (1,0,0) and corner (-1,-1), u is y and v is z, which gives (0.5, -0.5,
            // -0.5).
            mesh->vertices.push_back((n + u * c.x + v * c.y) * 0.5f);
            mesh->normals.push_back(n);
            mesh->uv.push_back((c + Vector2(1)) * 0.5f);
        }
        mesh->triangles.insert(mesh->triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    mesh->MarkChanged();
    return mesh;
}

}  // namespace engine
