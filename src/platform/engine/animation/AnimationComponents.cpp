/*
 * Makes the Animator component known to a type registry under the name "Animator".
 */
#include "platform/engine/animation/AnimationComponents.h"

#include "platform/engine/TypeBuilder.h"
#include "platform/engine/animation/Animator.h"

namespace engine {

void RegisterAnimationComponents(TypeRegistry& registry) { registry.Register<Animator>("Animator"); }

}  // namespace engine
