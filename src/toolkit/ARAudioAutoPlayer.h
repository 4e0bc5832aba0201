#pragma once
// Narration by name at the experience start, with particle effects while it lasts.
#include <memory>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/FrameTask.h"
#include "platform/engine/Ref.h"

namespace engine {
class AudioClip;
class ParticleSystem;
template <class T>
class TypeBuilder;
}  // namespace engine

class ARAudioAutoPlayer : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::ParticleSystem>> particleList;
    /// Played by its name from the loaded bundles.
    std::shared_ptr<engine::AudioClip> soundClip;

    /// Clears the effects, then after 2 s plays the narration with them running.
    void Start() override;
    static void Describe(engine::TypeBuilder<ARAudioAutoPlayer>& t);

private:
    engine::FrameTask Narrate();
    void StopParticles(bool clear);
};
