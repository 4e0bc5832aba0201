#pragma once
// An instrument of a music page: the tapped object, its own audio source and the
// animator that plays along (either may be missing).
#include <vector>

#include "platform/engine/Ref.h"

namespace engine {
class Animator;
class AudioSource;
class SceneObject;
}  // namespace engine

struct Instrument {
    engine::SceneObject* object = nullptr;
    engine::Animator* animator = nullptr;
    engine::AudioSource* source = nullptr;

    /// The instrument on a tapped object.
    static Instrument Of(engine::SceneObject& object);
    /// Triggers "Play" on its animator, when it has one.
    void TriggerPlay() const;
    /// Plays its own audio source from the start, when it has one.
    void PlaySound() const;
    /// Stops every source of a page's instruments.
    static void StopAll(const std::vector<engine::Ref<engine::AudioSource>>& sources);
};
