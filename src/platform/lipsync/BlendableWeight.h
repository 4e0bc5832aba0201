#pragma once
// One value of a blend system in a mouth pose: its name and its weight there.
#include <string>

namespace engine {
template <class T>
class TypeBuilder;
}

namespace lipsync {

struct BlendableWeight {
    /// The blendable's name in the blend system (a blend shape's name).
    std::string blendable;
    /// 0 to 100 at the pose's full intensity.
    float weight = 100;

    static void Describe(engine::TypeBuilder<BlendableWeight>& t);
};

}  // namespace lipsync
