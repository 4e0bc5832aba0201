#pragma once
// Pushing clouds: while a finger is down, the touch block (a collider that pushes
// the cloud particles) stands where the finger's ray meets the page; it goes when
// the finger lifts.
#include "lessons/common/ObjectSwitch.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/engine/render/Camera.h"

class CloudTouch final : public engine::Behaviour {
public:
    engine::Ref<engine::Camera> mainCam;
    ObjectRef TouchBlock;

    void Awake() override;
    void Update() override;
    static void Describe(engine::TypeBuilder<CloudTouch>& t) { PAGELUME_FIELDS(t, TouchBlock); }
};
