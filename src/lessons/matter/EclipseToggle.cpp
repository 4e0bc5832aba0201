/*
 * Switches between two eclipse scenes by turning the moon's orbit. Update places the labels and
 * waits for a tap, which starts Switch. Switch flips isSolar, hides both scenes, turns the orbit
 * until Reached agrees, and lets ShowEclipse reveal the new scene. While isRevolving is set,
 * Update does nothing, so one switch runs at a time.
 */
#include "lessons/matter/EclipseToggle.h"

#include "lessons/common/LessonLabel.h"
#include "lessons/common/LessonTap.h"
#include "platform/engine/Transform.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/Screen.h"

using namespace engine;

namespace {

// Stands a screen label where a scene point shows, sized for the screen's width.
void PlaceAt(const ObjectRef& label, const ObjectRef& point, const Camera& camera, float scale) {
    if (!label || !point) return;
    const Vector3 screen = camera.WorldToScreenPoint(point->transform().position());
    // The projected depth is dropped; the label needs only its place on the screen.
    label->transform().SetPosition(Vector3(screen.x, screen.y, 0));
    label->transform().SetLocalScale(Vector3(scale));
}

}  // namespace

void EclipseToggle::Start() { ShowEclipse(); }

void EclipseToggle::Update() {
    if (isRevolving) return;
    PlaceLabels();
    if (LessonTap::TapAnywhere()) StartTask(Switch());
}

// Shows one set of objects and hides the other by the same flag, so the two eclipses are never
// mixed. It also brings back the labels that Switch hid.
void EclipseToggle::ShowEclipse() {
    ObjectSwitch::SetShown({solarSunlight, moonUmbra, moonPenumbra}, isSolar);
    ObjectSwitch::SetShown({lunarSunlight, earthUmbra, earthPenumbra}, !isSolar);
    ObjectSwitch::SetShown({umbraLabel, penumbraLabel}, true);
    LessonLabel::SetText(eclipseText.get(), isSolar ? "A <b>Solar</b> Eclipse" : "A <b>Lunar</b> Eclipse");
}

void EclipseToggle::PlaceLabels() {
    const Camera* camera = LessonTap::FirstCamera();
    if (!camera) return;
    // The multiplier applies unchanged at a width of 1280; a screen 1920 wide enlarges the labels
    // 1.5 times.
    const float scale = POIScaleMultiplier * static_cast<float>(Screen::width()) / 1280;
    PlaceAt(umbraLabel, isSolar ? solarUmbraPoint : lunarUmbraPoint, *camera, scale);
    PlaceAt(penumbraLabel, isSolar ? solarPenumbraPoint : lunarPenumbraPoint, *camera, scale);
}

FrameTask EclipseToggle::Switch() {
    isRevolving = true;
    // Flipped before the turn, because Reached must be asked about the destination and not the
    // eclipse being left.
    isSolar = !isSolar;
    ObjectSwitch::SetShown({solarSunlight, moonUmbra, moonPenumbra, lunarSunlight, earthUmbra, earthPenumbra,
                            umbraLabel, penumbraLabel},
                           false);
    // The angle is tested before each step: a moon at 179 heading for the lunar stop takes 180
    // steps and rests at 359. Without an orbit object the scenes change at once.
    while (moonOrbit && !Reached(isSolar, moonOrbit->transform().localEulerAngles().y)) {
        moonOrbit->transform().Rotate(Vector3(0, 1, 0));
        co_await NextFrame();
    }
    ShowEclipse();
    isRevolving = false;
}

bool EclipseToggle::Reached(bool solar, float angle) {
    // The solar stop lies past 178 but short of the lunar one: a moon that stands
    // at the lunar eclipse (past 358) still turns on round to the solar side.
    return solar ? angle > 178 && angle <= 358 : angle > 358;
}
