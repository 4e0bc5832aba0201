#pragma once
// Triangles with per-vertex positions, normals, texture coordinates and colours,
// optional bone weights and blend shapes. Built at run time or read from glTF;
// uploaded to the GPU when first drawn after a change.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "platform/engine/Asset.h"
#include "platform/engine/Color.h"
#include "platform/engine/Math.h"

namespace engine {

class Mesh : public Asset {
public:
    std::string_view AssetType() const override { return "Mesh"; }

    Mesh() = default;
    /// Copies the CPU data; the copy makes its own GPU buffers.
    Mesh(const Mesh& other);
    Mesh& operator=(const Mesh&) = delete;
    ~Mesh();

    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;   ///< empty or one per vertex
    std::vector<Vector2> uv;        ///< empty or one per vertex
    std::vector<Color> colors;      ///< empty (white) or one per vertex
    std::vector<std::uint32_t> triangles;  ///< three vertex indices a triangle

    /// Up to four bones a vertex, with weights summing to one.
    std::vector<glm::ivec4> boneIndices;
    std::vector<Vector4> boneWeights;
    /// Inverse bind matrix of each bone.
    std::vector<Matrix4x4> bindposes;

    /// A named shape the vertices move toward with its weight (0..100).
    struct BlendShape {
        std::string name;
        std::vector<Vector3> deltaVertices;
        std::vector<Vector3> deltaNormals;  ///< may be empty
    };
    std::vector<BlendShape> blendShapes;
    /// Index of the blend shape of that name, or -1.
    int GetBlendShapeIndex(const std::string& shapeName) const;

    /// Smooth normals from the triangles.
    void RecalculateNormals();
    /// Recomputes boundsMin/boundsMax from the vertices.
    void RecalculateBounds();
    Vector3 boundsMin{0}, boundsMax{0};
    /// The box around the bounds once placed by a matrix (lowest, highest corner).
    std::array<Vector3, 2> WorldBounds(const Matrix4x4& localToWorld) const;
    /// Marks the arrays changed so the next draw uploads them (and the bounds follow).
    void MarkChanged();

    /// Draws the triangles with the bound program (uploading first when needed).
    void Draw();

    /// A unit quad in the XY plane facing -Z (towards a default camera), uv 0..1.
    static std::shared_ptr<Mesh> Quad();
    /// A unit cube centred on the origin.
    static std::shared_ptr<Mesh> Cube();

private:
    void Upload();

    unsigned vao_ = 0, vbo_ = 0, ibo_ = 0, generation_ = 0;
    bool dirty_ = true;
};

}  // namespace engine
