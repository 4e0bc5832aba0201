/*
 * Deforms a mesh on the CPU into the scratch mesh baked_, then draws it or copies it out. Deform
 * starts from the source vertices, adds the weighted blend shapes and then applies the bones, so
 * the shapes act on the bind pose. Its result tells which space baked_ is in, world after skinning
 * and local otherwise, and both DrawGeometry and BakeMesh pick their matrix by it.
 */
#include "platform/engine/render/SkinnedMeshRenderer.h"

#include "platform/engine/render/Graphics.h"

namespace engine {

void SkinnedMeshRenderer::Describe(TypeBuilder<SkinnedMeshRenderer>& t) {
    t.Base<Renderer>();
    t.Field("mesh", &SkinnedMeshRenderer::sharedMesh);
    t.Field("bones", &SkinnedMeshRenderer::bones);
}

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const {
    // weights_ stays empty until a weight is accepted, so unset shapes read as 0.
    return index >= 0 && static_cast<std::size_t>(index) < weights_.size() ? weights_[index] : 0;
}

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight) {
    if (!sharedMesh || index < 0 || static_cast<std::size_t>(index) >= sharedMesh->blendShapes.size()) return;
    if (weights_.size() < sharedMesh->blendShapes.size()) weights_.resize(sharedMesh->blendShapes.size(), 0);
    weights_[index] = weight;
}

bool SkinnedMeshRenderer::Deform() {
    // Callers check sharedMesh first; a null one would be dereferenced here.
    const Mesh& source = *sharedMesh;
    // Copied afresh because the last call changed them in place; otherwise deltas and bone moves
    // would pile up.
    baked_.vertices = source.vertices;
    baked_.normals = source.normals;
    if (baked_.uv.size() != source.uv.size() || baked_.triangles.size() != source.triangles.size()) {
        baked_.uv = source.uv;
        baked_.colors = source.colors;
        baked_.triangles = source.triangles;
    }
    for (std::size_t s = 0; s < source.blendShapes.size() && s < weights_.size(); ++s) {
        // A weight of 25 becomes 0.25, so a delta of (0, 4, 0) lifts the vertex by 1.
        const float w = weights_[s] / 100;
        if (w == 0) continue;
        const auto& shape = source.blendShapes[s];
        for (std::size_t v = 0; v < baked_.vertices.size() && v < shape.deltaVertices.size(); ++v)
            baked_.vertices[v] += shape.deltaVertices[v] * w;
        for (std::size_t v = 0; v < baked_.normals.size() && v < shape.deltaNormals.size(); ++v)
            baked_.normals[v] += shape.deltaNormals[v] * w;
    }
    // Each vertex needs its own weights and indices; if the counts differ, skinning is skipped and
    // the result stays local.
    const bool skinned = !bones.empty() && source.boneWeights.size() == source.vertices.size() &&
                         source.boneIndices.size() == source.vertices.size();
    if (skinned) {
        // A bind pose takes a vertex from mesh space into its bone's space, and the bone's matrix
        // takes it on to the world.
        std::vector<Matrix4x4> pose(bones.size(), Matrix4x4(1));
        for (std::size_t b = 0; b < bones.size(); ++b)
            if (bones[b] && b < source.bindposes.size()) pose[b] = bones[b]->localToWorldMatrix() * source.bindposes[b];
        for (std::size_t v = 0; v < baked_.vertices.size(); ++v) {
            // Blends up to four bone matrices; indices out of range add nothing. Weights 0.75 and
            // 0.25 on bones that shift x by 0 and 4 move the vertex by 1.
            Matrix4x4 m(0);
            for (int k = 0; k < 4; ++k) {
                const int b = source.boneIndices[v][k];
                if (b >= 0 && static_cast<std::size_t>(b) < pose.size()) m += pose[b] * source.boneWeights[v][k];
            }
            baked_.vertices[v] = Vector3(m * Vector4(baked_.vertices[v], 1));
            // The 3x3 part leaves out translation, and normalising restores the length that
            // blending or scale changed.
            if (v < baked_.normals.size()) baked_.normals[v] = glm::normalize(glm::mat3(m) * baked_.normals[v]);
        }
    }
    baked_.MarkChanged();
    return skinned;
}

void SkinnedMeshRenderer::BakeMesh(Mesh& out) {
    if (!sharedMesh) return;
    const bool world = Deform();
    out.vertices = baked_.vertices;
    out.normals = baked_.normals;
    if (world) {
        // Skinned results are in world space, so they are brought back to give out local
        // coordinates in both cases.
        const Matrix4x4 toLocal = transform().worldToLocalMatrix();
        for (auto& v : out.vertices) v = Vector3(toLocal * Vector4(v, 1));
        for (auto& n : out.normals) n = glm::normalize(glm::mat3(toLocal) * n);
    }
    out.uv = baked_.uv;
    out.colors = baked_.colors;
    out.triangles = baked_.triangles;
    out.MarkChanged();
}

Vector3 SkinnedMeshRenderer::SortCenter() const {
    if (!sharedMesh) return transform().position();
    return transform().TransformPoint((sharedMesh->boundsMin + sharedMesh->boundsMax) * 0.5f);
}

std::optional<std::array<Vector3, 2>> SkinnedMeshRenderer::WorldBounds() const {
    if (!sharedMesh || sharedMesh->vertices.empty()) return std::nullopt;
    return sharedMesh->WorldBounds(transform().localToWorldMatrix());
}

void SkinnedMeshRenderer::DrawGeometry(Material& material, const CameraView&, int pass) {
    if (!sharedMesh) return;
    const bool world = Deform();
    // Skinned vertices already include the world placement; the object's matrix would apply it
    // twice.
    Graphics::DrawMesh(baked_, world ? Matrix4x4(1) : transform().localToWorldMatrix(), material, &propertyBlock, pass);
}

}  // namespace engine
