/*
 * Runs the frog as a state machine fed from two sides. Update spawns flies, prunes the list and
 * moves the frog from idle to walk and from wait back to idle, while EatFly, called as flies stay
 * in the capture zones, moves it from walk to wait and from wait to eat. The timed Eat task then
 * returns it to wait. Apart from the log, the fly list matters only to the idle check.
 */
#include "lessons/minigames/ARFrogEatController.h"

#include <algorithm>

#include "lessons/common/LessonTap.h"
#include "lessons/common/PagePoint.h"
#include "lessons/minigames/FlyMovement.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Template.h"
#include "platform/engine/Time.h"

using namespace engine;

void ARFrogEatController::Awake() {
    TouchRayScript::Awake();
    ResetField();
}

void ARFrogEatController::ResetField() {
    // A pending Eat would otherwise put the frog back to "wait" after this reset.
    StopAllTasks();
    flyList.clear();
    SetState("idle");
}

void ARFrogEatController::SpawnFly(Vector3 hitPoint) {
    if (!flyPrefab) return;
    const Vector3 p = PagePoint(transform(), hitPoint);
    SceneObject* fly = Instantiate(*flyPrefab, transform().parent());
    fly->transform().SetLocalPosition(Vector3(p.x, Random::Range(0.15f, 0.25f), p.z));
    fly->transform().SetLocalRotation(Quaternion(1, 0, 0, 0));
    fly->SetActive(true);
    if (auto* movement = fly->GetComponent<FlyMovement>()) movement->objAnchor = frogObj;
    flyList.emplace_back(fly);
}

void ARFrogEatController::Update() {
    if (const auto hit = LessonTap::TouchRay(mainCam.get())) SpawnFly(hit->point);
    // Empty references go before the idle check, since one left behind would start the frog
    // walking.
    std::erase_if(flyList, [](const ObjectRef& fly) { return !fly; });
    if (frogState == "idle") {
        if (!flyList.empty()) {
            isRightTurn = Random::value() >= 0.5f;
            if (frogAni) frogAni->SetBool("isWalking", true);
            SetState("walk");
        }
        frogActionTimer = 0;
    } else if (frogState == "walk") {
        if (frogObj) frogObj->transform().Rotate(Vector3(0, 1, 0), (isRightTurn ? 1 : -1) * frogTurnSpeed * Time::deltaTime());
    } else if (frogState == "wait") {
        frogActionTimer += Time::deltaTime();
        if (frogActionTimer >= frogBehaviorTime) SetState("idle");
    }
}

void ARFrogEatController::EatFly(SceneObject&, const std::string& direction) {
    // While turning, only the front zone stops the frog; the side zones count once it waits.
    if (frogState == "walk" && direction == "EatFront") {
        if (frogAni) frogAni->SetBool("isWalking", false);
        frogActionTimer = 0;
        SetState("wait");
    } else if (frogState == "wait") {
        // Leaving "wait" here makes further calls do nothing while the fly stays in the zone, so
        // one snap starts one Eat task.
        SetState("eat");
        if (frogAni) frogAni->SetTrigger(direction);
        StartTask(Eat());
    }
}

FrameTask ARFrogEatController::Eat() {
    co_await Seconds{1};
    // The wait starts again from zero, so the frog can snap again for up to frogBehaviorTime
    // before going idle.
    frogActionTimer = 0;
    SetState("wait");
}

void ARFrogEatController::RemoveFly(SceneObject& fly) {
    std::erase_if(flyList, [&](const ObjectRef& f) { return !f || f.get() == &fly; });
    Destroy(&fly);
    Log("Flies Remaining: " + std::to_string(flyList.size()));
}

void ARFrogEatController::SetState(std::string state) {
    frogState = std::move(state);
    Log("Flies Remaining: " + std::to_string(flyList.size()));
    Log("Frog State: " + frogState);
}
