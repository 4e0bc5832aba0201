#pragma once
// An orbit that turns by itself and can be dragged: while no finger is on the
// screen the pivot turns about its local down axis at revolveSpeed degrees a
// second; the first touch pauses it, its horizontal movement turns it by hand,
// and lifting the finger lets it run again. After every turn the page labels
// the orbit's angle.
#include "platform/engine/Behaviour.h"
#include "platform/engine/Transform.h"

class OrbitRevolution : public engine::Behaviour {
public:
    /// Degrees a second of the automatic revolution.
    float revolveSpeed = 10;
    /// True while a finger is on the screen.
    bool pauseOrbit = false;

    /// When created and whenever enabled the page begins again (Begin).
    void Awake() override { Begin(); }
    void OnEnable() override { Begin(); }
    void Update() override;
    /// Turns the orbit back by d degrees (a drag of d pixels), wrapping into 0..360.
    void Revolve(float d);

protected:
    /// Not paused, the labels cleared, the inset view shown.
    virtual void Begin() = 0;
    /// The orbit pivot, or null.
    virtual engine::Transform* Orbit() const = 0;
    /// Called after every turn with the orbit's angle.
    virtual void Turned(float angle) = 0;
};
