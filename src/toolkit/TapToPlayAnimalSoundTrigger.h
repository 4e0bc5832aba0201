#pragma once
// An animal on the page: a tap plays its sound, writes the sound out on the
// controller's label above it and bursts its particles; the group's other
// animals stop theirs.
#include <memory>
#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

namespace engine {
class AudioClip;
class ParticleSystem;
template <class T>
class TypeBuilder;
}  // namespace engine

class TapToPlayAnimalSoundTrigger : public engine::Behaviour {
public:
    std::shared_ptr<engine::AudioClip> audioClip;
    /// Optional.
    engine::Ref<engine::ParticleSystem> particle;
    /// The sound written out.
    std::string animalSound;
    /// Run time: the last animal of its group tapped.
    bool isClicked = false;

    /// Reached by broadcast: a clicked animal stops its particles and is no longer clicked.
    void ChangeClickedState();

    /// A tap: the sound, its text and the burst.
    void OnMouseDown() override;
    static void Describe(engine::TypeBuilder<TapToPlayAnimalSoundTrigger>& t);

private:
    void StopParticle();
};
