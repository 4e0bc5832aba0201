#pragma once

#include "platform/engine/Behaviour.h"

namespace engine {

template <class T>
class TypeBuilder;

// Where spatial sounds are heard from (usually on the camera). The first
// enabled listener counts; without one every sound is heard at full volume.
class AudioListener : public Behaviour {
public:
    void OnEnable() override;
    void OnDisable() override;

    static void Describe(TypeBuilder<AudioListener>& t);
};

}  // namespace engine
