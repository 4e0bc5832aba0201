#pragma once
// Solar and lunar eclipses: the page starts on the solar eclipse; a touch turns
// the moon along its orbit to the other eclipse (one degree a frame) and shows
// that eclipse's sunlight, umbra and penumbra. The umbra and penumbra labels of
// the screen follow their marker points while the moon stands still.
#include "lessons/common/ObjectSwitch.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/FrameTask.h"
#include "platform/engine/TypeBuilder.h"

class EclipseToggle final : public engine::Behaviour {
public:
    ObjectRef moonOrbit;
    ObjectRef solarSunlight, moonUmbra, moonPenumbra;
    ObjectRef lunarSunlight, earthUmbra, earthPenumbra;
    /// Points in the scene where the labels of each eclipse stand.
    ObjectRef solarUmbraPoint, solarPenumbraPoint, lunarUmbraPoint, lunarPenumbraPoint;
    /// Screen labels "Umbra" and "Penumbra", and the title.
    ObjectRef umbraLabel, penumbraLabel, eclipseText;
    float POIScaleMultiplier = 1;
    bool isSolar = true;
    bool isRevolving = false;

    void Start() override;
    void Update() override;

    /// True when a moon orbit at angle (0..360, read before a step) has reached
    /// the eclipse: past 178 on the solar side, past 358 on the lunar one.
    static bool Reached(bool solar, float angle);

    static void Describe(engine::TypeBuilder<EclipseToggle>& t) {
        PAGELUME_FIELDS(t, moonOrbit, solarSunlight, moonUmbra, moonPenumbra, lunarSunlight, earthUmbra, earthPenumbra,
                        solarUmbraPoint, solarPenumbraPoint, lunarUmbraPoint, lunarPenumbraPoint, umbraLabel,
                        penumbraLabel, eclipseText, POIScaleMultiplier);
    }

private:
    void ShowEclipse();
    engine::FrameTask Switch();
    void PlaceLabels();
};
