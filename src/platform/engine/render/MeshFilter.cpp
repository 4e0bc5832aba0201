/*
 * Gives an object its own mesh on first request, copying the shared one or starting empty, and
 * keeps it afterwards.
 */
#include "platform/engine/render/MeshFilter.h"

namespace engine {

void MeshFilter::Describe(TypeBuilder<MeshFilter>& t) { t.Field("mesh", &MeshFilter::sharedMesh); }

Mesh* MeshFilter::mesh() {
    if (!ownCopy_) {
        sharedMesh = sharedMesh ? std::make_shared<Mesh>(*sharedMesh) : std::make_shared<Mesh>();
        ownCopy_ = true;
    }
    return sharedMesh.get();
}

}  // namespace engine
