/*
 * Starts the particle systems under messagesHolder together, but only when none of them is
 * playing; a press before that is dropped, not queued.
 */
#include "lessons/body/NeuronMessageTransimissionScript.h"

#include <algorithm>

#include "platform/engine/particles/ParticleSystem.h"

void NeuronMessageTransimissionScript::StartTransmission() {
    if (!messagesHolder) return;
    const auto messages = messagesHolder->GetComponentsInChildren<engine::ParticleSystem>(true);
    if (std::ranges::any_of(messages, [](const engine::ParticleSystem* m) { return m->isPlaying(); })) return;
    for (engine::ParticleSystem* message : messages) message->Play(false);
}
