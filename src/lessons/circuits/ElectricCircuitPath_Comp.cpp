/*
 * Turns the object's children into path points, reading the battery's direction from the circuit
 * controller's static flag.
 */
#include "lessons/circuits/ElectricCircuitPath_Comp.h"

#include <algorithm>
#include <vector>

#include "lessons/circuits/ElectricCircuitController.h"
#include "platform/engine/Transform.h"

void ElectricCircuitPath_Comp::RebuildPath() {
    const engine::Transform& self = transform();
    std::vector<engine::Transform*> children = self.children();
    if (children.size() < 2) return;
    // Reverses a local copy, leaving the scene's child order alone, and does so before positions
    // and ups are gathered so they stay paired.
    if (ElectricCircuitController::isBatteryOnOrigPos) std::reverse(children.begin(), children.end());
    std::vector<glm::vec3> positions, ups;
    for (const engine::Transform* child : children) {
        positions.push_back(child->localPosition());
        ups.push_back(self.InverseTransformDirection(child->up()));
    }
    path_.SetPoints(std::move(positions), std::move(ups), isCircuit);
}
