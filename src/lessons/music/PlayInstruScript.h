#pragma once
// Native instruments: a tapped instrument silences the others, plays along and
// sounds its clip on the narration channel, with music notes rising from it while
// its sound lasts.
#include <vector>

#include "lessons/common/TapScripts.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/particles/ParticleSystem.h"

class PlayInstruScript final : public TouchRayScript {
public:
    /// The audio sources of every instrument; their animators rest while another plays.
    std::vector<engine::Ref<engine::AudioSource>> soundList;
    /// The music-note particles copied for the page.
    engine::Ref<engine::ParticleSystem> musicNotes;
    float particleScaleMultiplier = 1;

    void Start() override;
    void Update() override;
    static void Describe(engine::TypeBuilder<PlayInstruScript>& t) {
        PAGELUME_FIELDS(t, soundList, musicNotes, particleScaleMultiplier);
    }

protected:
    void OnTapped(engine::SceneObject& hit) override;
    const engine::Camera* RayCamera() const override { return engine::Camera::main(); }

private:
    void PlaceNotes(engine::SceneObject& instrument);

    engine::Ref<engine::ParticleSystem> notes_;
    /// The channel the tapped instrument's sound plays on.
    engine::Ref<engine::AudioSource> watched_;
};
