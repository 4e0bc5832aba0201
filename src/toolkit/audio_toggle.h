#pragma once
// A row of notes: the first plays at the start, buttons play the others.
#include <memory>
#include <vector>

#include "platform/engine/Behaviour.h"

namespace engine {
class AudioClip;
template <class T>
class TypeBuilder;
}  // namespace engine

class audio_toggle : public engine::Behaviour {
public:
    std::vector<std::shared_ptr<engine::AudioClip>> audioList;

    /// Plays note nIndex on the narration channel; an index outside the list plays nothing.
    void PlayNote(int nIndex);

    /// Plays the first note.
    void Start() override;
    static void Describe(engine::TypeBuilder<audio_toggle>& t);
};
