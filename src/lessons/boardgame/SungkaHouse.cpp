/*
 * Keeps a pit's pebbles as a stack and reports the new count after each change. Adding or taking
 * changes the stack alone; SpawnAtHole also places the pebble.
 */
#include "lessons/boardgame/SungkaHouse.h"

#include "platform/engine/Random.h"
#include "platform/engine/physics/Rigidbody.h"

using namespace engine;

void SungkaHouse::AddPebble(SceneObject* pebble) {
    pebbleStack.emplace_back(pebble);
    RaiseCountChanged();
}

SceneObject* SungkaHouse::TakeOnePebble() {
    if (pebbleStack.empty()) return nullptr;
    SceneObject* top = pebbleStack.back().get();
    pebbleStack.pop_back();
    RaiseCountChanged();
    return top;
}

std::vector<SceneObject*> SungkaHouse::TakeAllPebbles() {
    std::vector<SceneObject*> taken;
    // Walks from the back so the top pebble comes first in the result.
    for (auto it = pebbleStack.rbegin(); it != pebbleStack.rend(); ++it) taken.push_back(it->get());
    pebbleStack.clear();
    RaiseCountChanged();
    return taken;
}

void SungkaHouse::SpawnAtHole(SceneObject* pebble) {
    AddPebble(pebble);
    pebble->transform().SetPosition(PointAbove(0.02f) + Random::insideUnitSphere() * 0.01f);
    // The raised threshold lets the pebble fall asleep while still moving slightly. It multiplies
    // the current value, so a second call would compound it.
    if (auto* body = pebble->GetComponent<Rigidbody>()) body->sleepThreshold *= 10000;
}

Vector3 SungkaHouse::PointAbove(float height) const {
    return hole ? hole->TransformPoint(Vector3(0, height, 0)) : Vector3(0, height, 0);
}
