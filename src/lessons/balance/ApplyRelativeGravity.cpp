#include "lessons/balance/ApplyRelativeGravity.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/physics/Rigidbody.h"

using namespace engine;

// Undoing the local rotation expresses the parent's down in the body's frame, so the body's own
// turning never bends the pull. A gravityDiminisher of 2 gives 4.905.
void ApplyRelativeGravity::FixedUpdate() {
    auto* body = sceneObject().GetComponent<Rigidbody>();
    if (!body || body->isKinematic) return;
    const float diminisher = gravityDiminisher > 0 ? gravityDiminisher : 1;
    const Vector3 localDown = glm::inverse(transform().localRotation()) * Vector3(0, -1, 0);
    body->AddRelativeForce(localDown * 9.81f / diminisher, ForceMode::Acceleration);
}
