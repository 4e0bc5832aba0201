#pragma once
// The main AR behaviour on the AR camera object: enabled, it starts the camera and
// tracking; disabled, it stops them. Target objects are placed relative to its object.
#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/engine/TypeBuilder.h"

namespace tracking {

/// Starts and stops AR with its enabled flag.
class ARBehaviour : public engine::Behaviour {
public:
    /// Registers the type (no editor-set fields).
    static void Describe(engine::TypeBuilder<ARBehaviour>&) {}

    /// The AR behaviour of the scene (the last one created), or nullptr.
    static ARBehaviour* Instance();

    void Awake() override;
    void OnDestroy() override;

    /// Starts the camera and the tracker; the started callbacks run at the start of the next frame.
    void OnEnable() override;

    /// Stops the tracker and the camera.
    void OnDisable() override;

    /// A projection matching the camera's intrinsics (see ProjectionFromIntrinsics).
    engine::Matrix4x4 ProjectionMatrix(float nearPlane, float farPlane) const;

    /// The camera's vertical field of view in degrees.
    float VerticalFieldOfView() const;
};

}  // namespace tracking
