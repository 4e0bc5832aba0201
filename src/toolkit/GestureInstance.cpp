/*
 * Checks a gesture's trigger against an animator by name alone, without asking for the parameter's
 * type, and describes the gesture's fields.
 */
#include "toolkit/GestureInstance.h"

#include "platform/engine/TypeBuilder.h"
#include "platform/engine/animation/AnimationClip.h"
#include "platform/engine/animation/Animator.h"

bool GestureInstance::IsValid(const engine::Animator& animator) const { return animator.HasParameter(triggerName); }

void GestureInstance::Describe(engine::TypeBuilder<GestureInstance>& t) { PAGELUME_FIELDS(t, gesture, clip, triggerName); }
