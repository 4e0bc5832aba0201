#pragma once
// A find-the-toys activity: tap the cabinet, then each of eight toys in a
// random order as the prompt names it; only the object asked for can be tapped,
// and after each find a pause passes before the next prompt.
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

class ARToyCabinetController : public engine::Behaviour {
public:
    /// Index 0 the cabinet, 1 to 8 the toys.
    std::vector<engine::Ref<engine::SceneObject>> objList;
    /// The prompt box and its text.
    engine::Ref<engine::SceneObject> labelDir;
    engine::Ref<engine::Text> dirText;
    /// Marks the cabinet as the thing to tap.
    engine::Ref<engine::ParticleSystem> partTouch;
    /// Seconds of pause after each tap before the next prompt.
    float fInputWait = 1;
    /// The animator played by the next tap.
    engine::Ref<engine::Animator> toyAni;
    /// The toys in the order they are asked for.
    std::vector<int> itemList = {1, 2, 3, 4, 5, 6, 7, 8};
    /// The next position in itemList.
    int nItem = 0;
    /// Seconds since the last tap; fInputWait while input is open.
    float fTimer = 0;
    /// The camera rays are cast from.
    engine::Ref<engine::Camera> mainCam;

    /// mainCam := the first camera of the scene.
    void SetCamera();
    /// A uniform shuffle.
    static void ShuffleItems(std::vector<int>& list);
    /// Plays the tapped object's animation and closes input for the pause.
    void TouchCheck();
    /// Asks for the next toy, or closes the game.
    void LoadItem();

    /// Shuffles the toys and asks for the cabinet.
    void Awake() override;
    /// Takes a tap while input is open; ends the pause after a find.
    void Update() override;
    static void Describe(engine::TypeBuilder<ARToyCabinetController>& t);

private:
    void SetColliderEnabled(int index, bool value) const;
    /// True from a tap until the pause after it has passed.
    bool paused_ = false;
};
