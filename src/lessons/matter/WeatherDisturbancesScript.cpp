/*
 * Steps through a list of weather scenes, one playing at a time. OnTap works out the next index
 * and Show does the change: it stops the scene at current, stores the new index, then plays that
 * scene and fills the labels. At turns a bad index into null, which Stop and Play accept.
 */
#include "lessons/matter/WeatherDisturbancesScript.h"

#include "lessons/common/LessonLabel.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/particles/ParticleSystem.h"

using namespace engine;

namespace {

SceneObject* At(const std::vector<ObjectRef>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(index)].get() : nullptr;
}

// Stops the disturbance's sound and effects; wind arrows are cleared as well,
// other effects only stop emitting and let their particles fade.
void Stop(SceneObject* disturbance) {
    if (!disturbance) return;
    if (auto* audio = disturbance->GetComponent<AudioSource>()) audio->Stop();
    for (ParticleSystem* effect : disturbance->GetComponentsInChildren<ParticleSystem>(true)) {
        // The component is looked up by name, so this code does not need the class itself.
        const bool windArrow = effect->sceneObject().GetComponent("WindArrowColorScript") != nullptr;
        effect->Stop(false);
        if (windArrow) effect->Clear(false);
    }
}

void Play(SceneObject* disturbance) {
    if (!disturbance) return;
    if (auto* audio = disturbance->GetComponent<AudioSource>()) audio->Play();
    for (ParticleSystem* effect : disturbance->GetComponentsInChildren<ParticleSystem>()) effect->Play(false);
}

}  // namespace

void WeatherDisturbancesScript::OnTap() {
    // An empty list would make the remainder below divide by zero.
    if (disturbances.empty()) return;
    // With three disturbances, index 2 is followed by 0.
    Show((current + 1) % static_cast<int>(disturbances.size()));
}

void WeatherDisturbancesScript::Show(int index) {
    Stop(At(disturbances, current));
    // Stored before the null check, so an empty slot does not hold up the sequence: the next tap
    // goes on from it, while the labels keep their last text.
    current = index;
    SceneObject* disturbance = At(disturbances, index);
    if (!disturbance) return;
    Play(disturbance);
    LessonLabel::SetText(nameTM.get(), disturbance->name);
    const std::size_t i = static_cast<std::size_t>(index);
    // A disturbance without a text of its own shows just the tab, which clears the previous
    // description.
    LessonLabel::SetText(descTM.get(), "\t" + (i < disturbancesDescription.size() ? disturbancesDescription[i] : ""));
}
