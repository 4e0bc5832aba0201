/*
 * Turns the tapped object's name into a number that decides its role: panel, picture or neither. A
 * panel tap stores the selection, a picture tap passes it to Answer, and the last match starts
 * Finish.
 */
#include "lessons/minigames/ComicCompareController.h"

#include <charconv>

#include "platform/engine/Transform.h"

using namespace engine;

namespace {
/// The number an object is named with, or 0.
int NumberOf(const std::string& name) {
    int number = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), number);
    // The whole name must be a number: "7" gives 7, while "7a" or an empty name gives 0, which
    // neither range in OnTapped accepts.
    return error == std::errc() && end == name.data() + name.size() ? number : 0;
}

void PlayAt(ParticleSystem* effect, const SceneObject& object) {
    if (!effect) return;
    effect->transform().SetPosition(object.transform().position());
    effect->Play();
}
}  // namespace

void ComicCompareController::OnTapped(SceneObject& hit) {
    const int number = NumberOf(hit.name);
    if (number >= 1 && number <= 5) {
        selectedPanel = number;
        selected_ = &hit;
        PlayAt(selectEffect.get(), hit);
    } else if (number >= 6 && number <= 10 && selectedPanel != 0) {
        Answer(hit, number);
    }
}

void ComicCompareController::Answer(SceneObject& picture, int number) {
    // With panel 2 selected, picture 7 matches and picture 8 does not.
    const bool match = number == selectedPanel + 5;
    // Set before the effect plays, because a start colour applies only to particles emitted
    // afterwards.
    if (answerEffect) answerEffect->settings.startColor = MinMaxColor(match ? Color::Green() : Color::Red());
    PlayAt(answerEffect.get(), picture);
    if (match) {
        ObjectSwitch::SetShown({selected_, ObjectRef(&picture)}, false);
        if (--pairsLeft == 0) StartTask(Finish());
    }
    // Right or wrong, an answer uses up the selection, so a panel must be tapped before the next
    // picture counts.
    selectedPanel = 0;
    selected_ = nullptr;
}

FrameTask ComicCompareController::Finish() {
    co_await RealSeconds{0.5f};
    if (comic) {
        Transform& shape = comic->transform();
        shape.SetLocalScale(shape.localScale() * 1.5f);
        shape.SetLocalPosition(Vector3(0, shape.localPosition().y, 0));
    }
    ObjectSwitch::SetShown(finishedText, true);
}
