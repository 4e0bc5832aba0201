/*
 * Collects small UI meshes between Begin and End and draws them merged. Add moves each mesh's
 * vertices to their final place and appends them to a compatible batch, or opens a new one; Flush
 * draws the batches in the order they were opened and empties them. All calls share one static
 * state, including the current clip, which is recorded with each batch. When Add returns false the
 * caller has to flush before drawing the item itself, or earlier items would appear over it.
 */
#include "platform/engine/render/UiBatcher.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <vector>

#include "platform/engine/render/Graphics.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/Mesh.h"
#include "platform/engine/render/Shader.h"
#include "platform/engine/render/Texture.h"

namespace engine {
namespace {

// Larger meshes are drawn as they are: copying them would cost more than a draw.
constexpr std::size_t kMaxBatchedVertices = 4096;

struct Box {
    Vector2 lo{0}, hi{0};
    // The comparisons are strict, so boxes that merely share an edge do not overlap and
    // neighbouring items can still be batched.
    bool Overlaps(const Box& o) const { return lo.x < o.hi.x && o.lo.x < hi.x && lo.y < o.hi.y && o.lo.y < hi.y; }
    void Grow(const Box& o) {
        lo = glm::min(lo, o.lo);
        hi = glm::max(hi, o.hi);
    }
};

struct Batch {
    // Not owned: the material has to live until the next Flush, whereas the texture is kept alive
    // by its shared pointer.
    Material* material;
    std::shared_ptr<Texture> texture;
    std::optional<glm::ivec4> clip;
    Box box;
    std::shared_ptr<Mesh> mesh = std::make_shared<Mesh>();
    bool SameKind(const Material* m, const Texture* t, const std::optional<glm::ivec4>& c) const {
        return material == m && texture.get() == t && clip == c;
    }
};

struct State {
    bool collecting = false;
    // Set while Flush draws, which makes collecting() false, so a draw made by Flush cannot be
    // added to the list it is walking.
    bool flushing = false;
    std::optional<glm::ivec4> clip;
    std::vector<Batch> batches;
    std::vector<std::shared_ptr<Mesh>> spare;  // meshes of earlier batches, reused
};

State& Current() {
    static State state;
    return state;
}

// Where a mesh lands on the screen.
Box BoundsOf(const Mesh& mesh, const Matrix4x4& model) {
    // Starts inside out so that the first vertex sets both corners; a mesh without vertices keeps
    // a box that overlaps nothing.
    Box box{Vector2(std::numeric_limits<float>::max()), Vector2(std::numeric_limits<float>::lowest())};
    for (const Vector3& v : mesh.vertices) {
        const Vector2 p(model * Vector4(v, 1));
        box.lo = glm::min(box.lo, p);
        box.hi = glm::max(box.hi, p);
    }
    return box;
}

// Appends a mesh's vertices, placed on the screen, to a batch's mesh.
void Append(Mesh& into, const Mesh& mesh, const Matrix4x4& model) {
    const auto first = static_cast<std::uint32_t>(into.vertices.size());
    for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
        into.vertices.emplace_back(model * Vector4(mesh.vertices[i], 1));
        // Missing uvs and colours are filled in so the arrays stay the same length; otherwise the
        // next mesh's values would slide onto this one's vertices.
        into.uv.push_back(i < mesh.uv.size() ? mesh.uv[i] : Vector2(0));
        into.colors.push_back(i < mesh.colors.size() ? mesh.colors[i] : Color::White());
    }
    // One or two indices left over at the end are dropped, since they would shift the triangles of
    // every mesh appended later.
    for (std::size_t i = 0; i + 2 < mesh.triangles.size(); i += 3)
        for (std::size_t k = 0; k < 3; ++k) {
            const std::uint32_t index = mesh.triangles[i + k];
            // Indices are shifted past the vertices already there: with 8 present, index 2 becomes
            // 10. One beyond the mesh's own vertices is replaced by first, as it could otherwise
            // reach into the next item.
            into.triangles.push_back(index < mesh.vertices.size() ? first + index : first);
        }
}

// Only the UI shaders: they use the model matrix for placing vertices alone, so
// vertices placed beforehand draw the same.
bool Batchable(const Material& material) {
    return material.shader && std::string_view(material.shader->name).starts_with("UI/");
}

}  // namespace

void UiBatcher::Begin() {
    Current().collecting = true;
    Current().clip.reset();
}

void UiBatcher::End() {
    Flush();
    Current().collecting = false;
}

bool UiBatcher::collecting() { return Current().collecting && !Current().flushing; }

void UiBatcher::SetClip(std::optional<glm::ivec4> clip) { Current().clip = clip; }

bool UiBatcher::Add(const Mesh& mesh, const Matrix4x4& model, Material& material, const ShaderProperties* overrides) {
    State& s = Current();
    if (!collecting() || !Batchable(material) || mesh.vertices.size() > kMaxBatchedVertices || mesh.triangles.size() < 3)
        return false;
    // Flush passes on a texture and nothing else, so a draw with other overrides would lose them
    // in a batch.
    if (!overrides || overrides->size() != 1 || !overrides->Has("_MainTex")) return false;
    const std::shared_ptr<Texture> texture = overrides->GetTexture("_MainTex");  // none: white
    // The latest batch of the same kind that nothing drawn after it overlaps.
    const Box box = BoundsOf(mesh, model);
    Batch* into = nullptr;
    // Searches from the newest batch back. Given text A, picture B and text C of A's kind, C joins
    // A if it is clear of B; if it overlaps B the search stops and C opens a new batch, staying on
    // top. The kind is tested before the overlap because items within one batch keep their order
    // anyway.
    for (auto it = s.batches.rbegin(); it != s.batches.rend(); ++it) {
        if (it->SameKind(&material, texture.get(), s.clip)) {
            into = &*it;
            break;
        }
        if (it->box.Overlaps(box)) break;
    }
    if (into) {
        // The box covers the whole batch, gaps included, so it may prevent a merge that was
        // possible but does not allow a wrong one.
        into->box.Grow(box);
    } else {
        s.batches.push_back({&material, texture, s.clip, box});
        into = &s.batches.back();
        if (!s.spare.empty()) {
            into->mesh = std::move(s.spare.back());
            s.spare.pop_back();
        }
    }
    Append(*into->mesh, mesh, model);
    return true;
}

void UiBatcher::Flush() {
    State& s = Current();
    if (s.batches.empty()) return;
    s.flushing = true;
    ShaderProperties page;
    for (Batch& batch : s.batches) {
        Graphics::SetScissor(batch.clip);
        page.SetTexture("_MainTex", batch.texture);
        batch.mesh->MarkChanged();
        // The vertices were transformed in Append, hence the identity matrix.
        Graphics::DrawMesh(*batch.mesh, Matrix4x4(1), *batch.material, &page);
        Mesh& m = *batch.mesh;
        // Clearing a vector keeps its storage, so a mesh taken from spare can be refilled with
        // fewer allocations.
        m.vertices.clear();
        m.uv.clear();
        m.colors.clear();
        m.triangles.clear();
        s.spare.push_back(std::move(batch.mesh));
    }
    s.batches.clear();
    Graphics::SetScissor(s.clip);  // what is drawn next, unbatched, keeps its own clip
    s.flushing = false;
}

}  // namespace engine
