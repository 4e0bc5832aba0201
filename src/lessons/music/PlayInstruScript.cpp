#include "lessons/music/PlayInstruScript.h"

#include "lessons/common/Instrument.h"
#include "lessons/common/LessonSound.h"
#include "platform/engine/Template.h"
#include "platform/engine/Transform.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/render/Mesh.h"
#include "platform/engine/render/MeshFilter.h"

namespace {

// The experience's root (the object its PrefabUnloader is on): the copy goes with
// the experience when the page is lost. Outside a placed experience, the top object.
engine::Transform* ExperienceRoot(engine::Transform& from) {
    for (engine::Transform* t = &from; t; t = t->parent())
        if (t->sceneObject().GetComponent("PrefabUnloader")) return t;
    return from.root();
}

}  // namespace

void PlayInstruScript::Start() {
    if (!musicNotes) return;
    engine::SceneObject* copy = engine::Instantiate(musicNotes->sceneObject(), ExperienceRoot(transform()));
    copy->transform().SetLocalRotation(engine::Quaternion(1, 0, 0, 0));
    copy->transform().SetLocalScale(engine::Vector3(particleScaleMultiplier));
    notes_ = copy->GetComponent<engine::ParticleSystem>();
}

void PlayInstruScript::Update() {
    TouchRayScript::Update();
    engine::ParticleSystem* notes = notes_.alive();
    engine::AudioSource* watched = watched_.alive();
    if (notes && notes->isEmitting() && !(watched && watched->isPlaying())) notes->Stop();
}

void PlayInstruScript::OnTapped(engine::SceneObject& hit) {
    const Instrument instrument = Instrument::Of(hit);
    if (!instrument.source) return;
    for (const auto& source : soundList) {
        if (!source) continue;
        source->Stop();
        if (auto* animator = source->sceneObject().GetComponent<engine::Animator>()) animator->SetEnabled(false);
    }
    if (instrument.animator) {
        instrument.animator->SetEnabled(true);
        instrument.TriggerPlay();
    }
    PlaceNotes(hit);
    // The clip sounds on the narration channel when there is one, else on the
    // instrument itself; the notes follow whichever plays it.
    if (engine::AudioSource* main = LessonSound::MainChannel(); main && instrument.source->clip) {
        LessonSound::PlayOnMain(instrument.source->clip);
        watched_ = main;
    } else {
        instrument.PlaySound();
        watched_ = instrument.source;
    }
}

void PlayInstruScript::PlaceNotes(engine::SceneObject& instrument) {
    engine::ParticleSystem* notes = notes_.alive();
    if (!notes) return;
    engine::Vector3 centre(0);
    if (auto* filter = instrument.GetComponent<engine::MeshFilter>(); filter && filter->sharedMesh)
        centre = (filter->sharedMesh->boundsMin + filter->sharedMesh->boundsMax) * 0.5f;
    notes->transform().SetParent(&instrument.transform());
    notes->transform().SetLocalPosition(centre);
    notes->Play();
}
