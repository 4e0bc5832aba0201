/*
 * A press on the globe starts a drag, which Update follows until both mouse button and touches are
 * gone. The axis choice is static, while dragging belongs to each globe.
 */
#include "lessons/motion/rotate_globe.h"

#include "platform/engine/Transform.h"
#include "platform/engine/input/Input.h"

namespace {
// With rotSpeed 500, a movement of 1 turns the globe about 8.7 degrees.
constexpr float kDegreesPerUnit = 0.017453292f;
}

// Clears the shared choice, so a globe starting later resets it for all.
void rotate_globe::Start() { xAxis_ = yAxis_ = false; }

void rotate_globe::xAxisBool() {
    xAxis_ = true;
    yAxis_ = false;
}

void rotate_globe::yAxisBool() {
    xAxis_ = false;
    yAxis_ = true;
}

void rotate_globe::Update() {
    // The press itself is no movement: the pointer may have jumped to the globe.
    if (!dragging_ || engine::Input::GetMouseButtonDown(0)) return;
    if (!engine::Input::GetMouseButton(0) && engine::Input::touchCount() == 0) {
        dragging_ = false;
        return;
    }
    if (xAxis_)
        transform().Rotate(engine::Vector3(0, 1, 0), -(engine::Input::GetAxis("Mouse X") * rotSpeed * kDegreesPerUnit));
    if (yAxis_)
        transform().Rotate(engine::Vector3(1, 0, 0), engine::Input::GetAxis("Mouse Y") * rotSpeed2 * kDegreesPerUnit);
}
