/*
 * Halts and releases one molecule by switching its sphere collider and its bounce script's speed
 * together. Of takes the snapshot, and RevertToInitialState returns to it by way of
 * ResumeMoleculeActivity. A part that is absent, be it the object, the collider or the script, is
 * skipped.
 */
#include "lessons/pressure/GasMolecule.h"

#include "lessons/pressure/MoleculeBounceScript.h"
#include "platform/engine/Transform.h"
#include "platform/engine/physics/SphereCollider.h"

using namespace engine;

namespace {
MoleculeBounceScript* BounceOf(const Ref<SceneObject>& molecule) {
    return molecule ? molecule->GetComponent<MoleculeBounceScript>() : nullptr;
}

void SetColliderEnabled(const Ref<SceneObject>& molecule, bool enabled) {
    if (auto* collider = molecule ? molecule->GetComponent<SphereCollider>() : nullptr) collider->SetEnabled(enabled);
}
}  // namespace

GasMolecule GasMolecule::Of(SceneObject& molecule) {
    GasMolecule record;
    record.gameObject = &molecule;
    record.startingPos = molecule.transform().position();
    // The bounce script fills baseSpeed from its settings in Awake, so a record made earlier
    // misses that value. Without the script the speed stays 1.
    if (auto* bounce = molecule.GetComponent<MoleculeBounceScript>()) record.startingSpeed = bounce->baseSpeed;
    return record;
}

void GasMolecule::StopMoleculeActivity() {
    SetColliderEnabled(gameObject, false);
    // This overwrites the script's baseSpeed with 0, so resuming needs the speed passed in.
    if (auto* bounce = BounceOf(gameObject)) bounce->ChangeSpeed(0);
}

void GasMolecule::ResumeMoleculeActivity(float newSpeed) {
    SetColliderEnabled(gameObject, true);
    if (auto* bounce = BounceOf(gameObject)) {
        bounce->ChangeSpeed(newSpeed);
        // ChangeSpeed leaves a body at rest where it is, so a stopped molecule moves again only
        // through this new velocity.
        bounce->SetRandomVelocity();
    }
}

void GasMolecule::RevertToInitialState() {
    if (gameObject) gameObject->transform().SetPosition(startingPos);
    isDissolved = false;
    ResumeMoleculeActivity(startingSpeed);
}

Vector3 GasMolecule::localPosition() const { return gameObject ? gameObject->transform().localPosition() : Vector3(0); }

void GasMolecule::SetLocalPosition(const Vector3& position) {
    if (gameObject) gameObject->transform().SetLocalPosition(position);
}
