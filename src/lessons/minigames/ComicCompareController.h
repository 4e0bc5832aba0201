#pragma once
// Matching comic panels to their pictures: tapping a panel ("1".."5") selects it;
// tapping a picture ("6".."10") then answers: panel k matches picture k + 5, which
// hides both (the answer effect green), anything else shows the effect red. With
// every pair matched the comic grows and the finished text shows.
#include "lessons/common/ObjectSwitch.h"
#include "lessons/common/TapScripts.h"
#include "platform/engine/FrameTask.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/engine/particles/ParticleSystem.h"

class ComicCompareController final : public TouchRayScript {
public:
    engine::Ref<engine::ParticleSystem> selectEffect, answerEffect;
    ObjectRef comic, finishedText;
    /// The panel selected (0: none) and the pairs still to match.
    int selectedPanel = 0;
    int pairsLeft = 5;

    static void Describe(engine::TypeBuilder<ComicCompareController>& t) {
        PAGELUME_FIELDS(t, selectEffect, answerEffect, comic, finishedText);
    }

protected:
    void OnTapped(engine::SceneObject& hit) override;

private:
    void Answer(engine::SceneObject& picture, int number);
    engine::FrameTask Finish();
    ObjectRef selected_;
};
