/*
 * A tap is answered by the name of the object hit: the table pairs each name with a text, and the
 * row's position also picks the focus effect. OnTapped silences all ripples and effects before it
 * looks the name up, so an object with another name still ends them but leaves the text as it was.
 */
#include "lessons/explore/PersonalDev_P124_Script.h"

#include <array>

#include "lessons/common/LessonLabel.h"
#include "lessons/common/ParticleSwitch.h"

namespace {

struct Appeal {
    const char* name;
    const char* description;
};

// The row order must match focusEffects: "pathos" in row 1 plays focusEffects[1].
constexpr std::array<Appeal, 3> kAppeals = {{
    {"ethos", "<color=yellow><b>Ethos</b></color> is the appeal to character: the speaker earns the listeners' trust."},
    {"pathos", "<color=yellow><b>Pathos</b></color> is the appeal to emotion: the speaker moves the listeners' feelings."},
    {"logos", "<color=yellow><b>Logos</b></color> is the appeal to reason: the speaker convinces with facts and sound arguments."},
}};

}  // namespace

void PersonalDev_P124_Script::Start() {
    LessonLabel::SetText(txtDesc.get(), "Tap the objects to read up on <color=yellow><b>Aristotle's Persuasive Appeals</b></color>!");
    for (const ObjectRef& ripple : touchRipples) ParticleSwitch::Play(ripple);
}

void PersonalDev_P124_Script::OnTapped(engine::SceneObject& hit) {
    for (const ObjectRef& ripple : touchRipples) ParticleSwitch::StopAndClear(ripple);
    for (const ObjectRef& focus : focusEffects) ParticleSwitch::StopAndClear(focus);
    for (std::size_t k = 0; k < kAppeals.size(); ++k) {
        if (hit.name != kAppeals[k].name) continue;
        // With fewer effects than rows, the text still shows without one.
        if (k < focusEffects.size()) ParticleSwitch::Play(focusEffects[k]);
        LessonLabel::SetText(txtDesc.get(), kAppeals[k].description);
    }
}
