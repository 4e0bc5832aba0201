#pragma once
// A search activity: find the eggplant, the squash and the string beans; each
// found plays its animation and particles once, and finding all three praises.
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

namespace engine {
class Animator;
class Camera;
class ParticleSystem;
class SceneObject;
class Text;
template <class T>
class TypeBuilder;
}  // namespace engine

class ARSearchPickController : public engine::Behaviour {
public:
    /// Index 0 the eggplant, 1 the squash, 2 the string beans.
    std::vector<engine::Ref<engine::SceneObject>> pickObj;
    std::vector<engine::Ref<engine::Animator>> pickAni;
    std::vector<engine::Ref<engine::ParticleSystem>> prtlCorrect;
    /// The prompt.
    engine::Ref<engine::Text> feedTxt;
    /// The camera rays are cast from.
    engine::Ref<engine::Camera> mainCam;
    /// Vegetables found.
    int numCorrect = 0;

    /// mainCam := the first camera of the scene.
    void SetCamera();
    /// Counts the vegetable tapped, once each.
    void TouchCheck();

    /// Takes the camera, writes the prompt and stops the particles.
    void Awake() override;
    /// A touch beginning is a pick.
    void Update() override;
    static void Describe(engine::TypeBuilder<ARSearchPickController>& t);
};
