#pragma once
// A pick-the-object activity: tapping the rosary, the shawl or the toy car shows
// its feedback object (and it stays shown).
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

namespace engine {
class Camera;
class SceneObject;
template <class T>
class TypeBuilder;
}  // namespace engine

class ARChoicePickController : public engine::Behaviour {
public:
    /// The feedback of "spriteRosary", "spriteShawl" and "spriteToyCar", in that order.
    std::vector<engine::Ref<engine::SceneObject>> feedbackObj;
    /// The camera rays are cast from.
    engine::Ref<engine::Camera> mainCam;

    /// mainCam := the first camera of the scene.
    void SetCamera();
    /// Shows the feedback of the object tapped, if it has one.
    void TouchCheck();

    /// Takes the camera and hides the feedback.
    void Awake() override;
    /// A touch beginning is a pick.
    void Update() override;
    static void Describe(engine::TypeBuilder<ARChoicePickController>& t);
};
