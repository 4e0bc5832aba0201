#pragma once
// The plunger's record of one gas molecule: where and how fast it started, and
// whether it is dissolved in the liquid. Stopping takes its collider and speed
// away while it moves between gas and liquid; resuming gives them back.
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"

struct GasMolecule {
    engine::Ref<engine::SceneObject> gameObject;
    engine::Vector3 startingPos{0};
    float startingSpeed = 1;
    bool isDissolved = false;

    /// A record of the molecule as it is now.
    static GasMolecule Of(engine::SceneObject& molecule);

    void StopMoleculeActivity();
    void ResumeMoleculeActivity(float newSpeed);
    /// Back to the starting position, not dissolved, at the starting speed.
    void RevertToInitialState();
    engine::Vector3 localPosition() const;
    void SetLocalPosition(const engine::Vector3& position);
};
