#pragma once
// Bases of the scripts that act on a tap: each frame they look for their idiom's
// tap and hand it to the script. Scripts of the touch-ray idiom keep the camera
// chosen when they were created (mainCam).
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/render/Camera.h"

/// Tap anywhere: OnTap runs on every frame the first touch begins.
class TapAnywhereScript : public engine::Behaviour {
public:
    void Update() override;

protected:
    virtual void OnTap() = 0;
};

/// Pointer ray: OnTapped runs with the object hit from the main camera when the
/// primary pointer goes down (a touch counts); a press hitting nothing does nothing.
class PointerTapScript : public engine::Behaviour {
public:
    void Update() override;

protected:
    virtual void OnTapped(engine::SceneObject& hit) = 0;
    /// The camera to cast from; the main camera at the moment of the tap when null.
    virtual const engine::Camera* RayCamera() const { return nullptr; }
};

/// Touch ray: OnTapped runs with the object hit from mainCam on a tap-anywhere frame.
class TouchRayScript : public engine::Behaviour {
public:
    /// The script camera (the first enabled camera when it was created).
    engine::Ref<engine::Camera> mainCam;

    void Awake() override;
    void Update() override;

protected:
    virtual void OnTapped(engine::SceneObject& hit) = 0;
    /// The camera to cast from: mainCam unless a script says otherwise.
    virtual const engine::Camera* RayCamera() const { return mainCam.get(); }
};
