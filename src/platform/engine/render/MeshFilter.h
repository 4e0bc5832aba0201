#pragma once
// Holds the mesh a MeshRenderer on the same object draws.
#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/engine/render/Mesh.h"

namespace engine {

class MeshFilter : public Component {
public:
    static void Describe(TypeBuilder<MeshFilter>& t);

    /// The mesh as content set it, possibly shared with other objects.
    std::shared_ptr<Mesh> sharedMesh;
    /// This object's own copy of the mesh, made on first use, to change freely.
    Mesh* mesh();

private:
    bool ownCopy_ = false;
};

}  // namespace engine
