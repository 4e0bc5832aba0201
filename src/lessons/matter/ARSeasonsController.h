#pragma once
// The seasons: the earth's orbit turns by itself and follows a drag; the tilted
// earth model follows the orbit point EarthPos without turning with it, and the
// labels tell each hemisphere's season, its area facing the sun and its length of
// day. The inset camera SeasonCam shows while the page runs, and the AR camera
// leaves the "Diagram" layer to it.
#include <string>

#include "lessons/common/ObjectSwitch.h"
#include "lessons/common/OrbitRevolution.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/engine/render/Camera.h"

class ARSeasonsController final : public OrbitRevolution {
public:
    ObjectRef EarthOrbit;
    ObjectRef EarthModel;
    ObjectRef EarthPos;
    ObjectRef NLabel;
    ObjectRef SLabel;
    ObjectRef SeasonCam;

    void OnDisable() override;
    /// A page lost before it was ever enabled still gives the AR camera its layers back.
    void OnDestroy() override { ShowDiagramToARCamera(); }

    /// The northern and southern labels at the orbit angle theta (0..360 degrees).
    struct Labels {
        std::string north;
        std::string south;
    };
    static Labels LabelsAt(float theta);

    static void Describe(engine::TypeBuilder<ARSeasonsController>& t) {
        PAGELUME_FIELDS(t, EarthOrbit, revolveSpeed, pauseOrbit, EarthModel, EarthPos, NLabel, SLabel, SeasonCam);
    }

protected:
    engine::Transform* Orbit() const override { return EarthOrbit ? &EarthOrbit->transform() : nullptr; }
    void Turned(float angle) override;
    void Begin() override;

private:
    void ShowDiagramToARCamera();
    /// The AR camera (the first camera when the page began) and its layers before the page hid the diagram from it.
    engine::Ref<engine::Camera> arCamera_;
    int arCameraMask_ = -1;
    bool diagramHidden_ = false;
};
