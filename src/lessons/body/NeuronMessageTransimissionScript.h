#pragma once
// A neuron: a button sends its messages (every particle effect under
// messagesHolder) once the last ones have finished.
#include "lessons/common/ObjectSwitch.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/TypeBuilder.h"

class NeuronMessageTransimissionScript final : public engine::Behaviour {
public:
    ObjectRef messagesHolder;

    void StartTransmission();
    static void Describe(engine::TypeBuilder<NeuronMessageTransimissionScript>& t) {
        PAGELUME_FIELDS(t, messagesHolder);
        PAGELUME_OPERATIONS(t, StartTransmission);
    }
};
