#pragma once
// How a character's face looks for one viseme: blend-system values and bone
// poses, shown in proportion to the viseme's weight.
#include <vector>

#include "platform/lipsync/BlendableWeight.h"
#include "platform/lipsync/BonePose.h"
#include "platform/lipsync/Viseme.h"

namespace lipsync {

struct MouthPose {
    Viseme shape = Viseme::Rest;
    std::vector<BlendableWeight> blendables;
    std::vector<BonePose> bones;

    static void Describe(engine::TypeBuilder<MouthPose>& t);
};

}  // namespace lipsync
