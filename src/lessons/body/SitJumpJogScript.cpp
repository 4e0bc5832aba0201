/*
 * Drops a press made outside Idle or during a transition, so triggers do not pile up.
 */
#include "lessons/body/SitJumpJogScript.h"

#include "lessons/common/AnimationWait.h"

void SitJumpJogScript::StartCharacterAnimation(std::string activity) {
    if (InState(anim.get(), "Idle") && !anim->IsInTransition(0)) anim->SetTrigger(activity);
}
