#pragma once
// Animation clips from glTF 2.0 files (.gltf with its buffers, or .glb). Each
// animation becomes one clip. A track's path is the node names from a root node
// of the file down to the animated node ("Armature/Hip/Leg"), so an animator on
// the object holding the model's root nodes drives them. Translation, rotation
// and scale become localPosition, localRotation and localScale; morph target
// weights become "blendShape.<target name>" (the mesh's extras.targetNames, or
// "shape<index>"), as 0..100. Like the model reader, x is mirrored into the
// engine's left-handed space and unnamed nodes are "node<index>".
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Result.h"
#include "platform/engine/animation/AnimationClip.h"
#include "platform/engine/render/GltfReader.h"

namespace engine {

class GltfAnimationLoader {
public:
    using Clips = std::vector<std::shared_ptr<AnimationClip>>;
    /// Reads a file; the error names the file and what is wrong.
    static Result<Clips> Load(const std::string& path);
    /// Reads a .glb from memory.
    static Result<Clips> LoadBinary(const std::vector<unsigned char>& bytes, const std::string& name);
    /// Reads a .glb or .gltf held in memory (a bundle's asset).
    static Result<Clips> FromMemory(const GltfInput& input);
};

}  // namespace engine
