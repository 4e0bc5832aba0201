#pragma once
// The path of a circuit's current, on the current's particle object: its points
// are the object's children (their local positions and up axes in the object's
// space), in order, or in reverse order while the battery is turned round, so
// reversing the battery reverses the flow.
#include "platform/engine/Behaviour.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/paths/Path.h"

class ElectricCircuitPath_Comp final : public engine::Behaviour {
public:
    /// Follow a Catmull-Rom spline through the points (true) or straight lines.
    bool isSmooth = true;
    /// The last point joins the first.
    bool isCircuit = false;
    /// The size of the path's drawing in the editor only.
    float gizmoLineSize = 1;

    /// The path as last rebuilt.
    const paths::Path& path() const { return path_; }
    /// Takes the points from the children again; with fewer than two the path stays as it was.
    void RebuildPath();

    void Awake() override { RebuildPath(); }
    static void Describe(engine::TypeBuilder<ElectricCircuitPath_Comp>& t) {
        PAGELUME_FIELDS(t, isSmooth, isCircuit, gizmoLineSize);
    }

private:
    paths::Path path_;
};
