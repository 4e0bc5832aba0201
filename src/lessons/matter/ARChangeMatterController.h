#pragma once
// Physical changes: four things to change by hand, one at a time. A tap on one
// puts the shown thing away and brings it out; then drags stretch the garter
// (it springs back when let go), flatten the clay and roll it round again, and
// stretch the paper until it tears (a whole one comes back); presses on the
// chocolate break it piece by piece until a new bar comes. Input rests for a
// second after every choice and every break.
#include <string>

#include "lessons/common/InputGate.h"
#include "lessons/common/ObjectSwitch.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/FrameTask.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/engine/render/Camera.h"

class ARChangeMatterController final : public engine::Behaviour {
public:
    /// Each with an animator and a skinned model; named "garter", "clay", "paper", "choco".
    ObjectRef garter, clay, paper, choco;
    float returnSpeed = 50;
    engine::Ref<engine::Camera> mainCam;

    /// The name of the thing out, "" at first.
    std::string activeObject;
    bool pressOnObject = false;
    bool clayFlat = false;
    bool paperTorn = false;
    float paperStretch = 0;
    int breakLevel = 0;
    InputGate gate;

    void Awake() override;
    void Update() override;

    static void Describe(engine::TypeBuilder<ARChangeMatterController>& t) {
        PAGELUME_FIELDS(t, garter, clay, paper, choco, returnSpeed);
    }

private:
    void Began(engine::Vector2 screenPoint);
    void Moved(float verticalMovement);
    void Ended();
    void Choose(const std::string& name);
    void BreakChocolate();
    void PutAway();
    engine::FrameTask NewPaper();
    /// The known thing of that name, or null.
    engine::SceneObject* Thing(const std::string& name) const;
    void Trigger(const std::string& thing, const std::string& trigger) const;
    float Shape(const ObjectRef& thing, int index) const;
    void SetShape(const ObjectRef& thing, int index, float weight) const;
    void SetPaperShapes(float stretch) const;
};
