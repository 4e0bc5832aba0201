/*
 * Shows one food group at a time and grows it in. ToggleGroup shows the chosen group and restarts
 * the inherited timer; Update scales that group by Factor until the timer is idle.
 */
#include "lessons/explore/ARGoGrowGlowController.h"

#include <array>

#include "lessons/common/Billboard.h"
#include "lessons/common/LessonLabel.h"
#include "lessons/common/LessonTap.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

void ARGoGrowGlowController::Awake() {
    mainCam = LessonTap::FirstCamera();
    ToggleGroup(0);
}

void ARGoGrowGlowController::ToggleGroup(int i) {
    static constexpr std::array kLabels = {"Bread, Cereal, Corn, Pasta, Rice, Sweets", "Cheese, Eggs, Fish, Meat,  Milk, Nuts",
                                           "Fruits and Vegetables"};
    if (i < 0 || i >= static_cast<int>(kLabels.size())) return;
    // The chosen group is shrunk too, so it does not flash at full size when shown below; choosing
    // the same group again replays its growth.
    for (const ObjectRef& food : foodGroups)
        if (food) food->transform().SetLocalScale(engine::Vector3(0));
    ObjectSwitch::SetShown(foodGroups, false);
    group = i;
    LessonLabel::SetText(txtLabel.get(), kLabels[static_cast<std::size_t>(i)]);
    if (static_cast<std::size_t>(i) < foodGroups.size()) ObjectSwitch::SetShown(foodGroups[static_cast<std::size_t>(i)], true);
    Restart();
}

void ARGoGrowGlowController::Update() {
    Billboard::FaceViewer(txtLabel.get(), mainCam);
    if (Idle()) return;
    // Ticking before scaling lets the last step use factor 1, so the group ends at full size.
    Tick(engine::Time::deltaTime());
    if (static_cast<std::size_t>(group) < foodGroups.size() && foodGroups[static_cast<std::size_t>(group)])
        foodGroups[static_cast<std::size_t>(group)]->transform().SetLocalScale(engine::Vector3(Factor()));
}
