/*
 * Labels both hemispheres with a season chosen from the earth's orbit angle, and keeps the diagram
 * layer out of the AR camera's picture meanwhile. Begin saves that camera's culling mask and
 * changes it; ShowDiagramToARCamera puts it back, from OnDisable or OnDestroy, whichever comes
 * first. The flag diagramHidden_ pairs the two, so a saved mask is restored once. Turned moves the
 * earth model and refreshes the labels.
 */
#include "lessons/matter/ARSeasonsController.h"

#include "lessons/common/LessonLabel.h"
#include "lessons/common/LessonTap.h"
#include "platform/engine/LayerNames.h"
#include "platform/engine/render/Camera.h"

using namespace engine;

namespace {

struct Season {
    const char* name;
    const char* area;
    const char* day;
};

constexpr Season kSummer{"<b><color=#FFFF87FF>Summer</color></b>", "<color=#FFFF87FF>Larger</color>",
                         "Day <b><color=#FFFF00FF>></color></b> Night"};
constexpr Season kWinter{"<b><color=#87FAFFFF>Winter</color></b>", "<color=#87FAFFFF>Smaller</color>",
                         "Day <b><color=#FFFF00FF><</color></b> Night"};
constexpr Season kSpring{"<b><color=#FFB9F5FF>Spring</color></b>", "Equal", "Day <b><color=#FFFF00FF>=</color></b> Night"};
constexpr Season kAutumn{"<b><color=#E1AA28FF>Autumn</color></b>", "Equal", "Day <b><color=#FFFF00FF>=</color></b> Night"};

std::string Text(const Season& season) {
    return std::string("Current Season: ") + season.name + "\nArea facing the sun: " + season.area +
           "\nLength of day: " + season.day;
}

}  // namespace

void ARSeasonsController::Begin() {
    pauseOrbit = false;
    if (!arCamera_) arCamera_ = LessonTap::FirstCamera();
    // The flag keeps a repeated Begin from saving the already reduced mask as the original one.
    if (Camera* ar = arCamera_.get(); ar && !diagramHidden_) {
        arCameraMask_ = ar->cullingMask;
        // A negative index means the layer does not exist; the mask then stays as it is, since
        // shifting by a negative count is undefined.
        if (const int diagram = LayerNames::NameToLayer("Diagram"); diagram >= 0) ar->cullingMask = ~(1 << diagram);
        diagramHidden_ = true;
    }
    LessonLabel::SetText(NLabel.get(), "");
    LessonLabel::SetText(SLabel.get(), "");
    ObjectSwitch::SetShown(SeasonCam, true);
}

void ARSeasonsController::OnDisable() {
    ObjectSwitch::SetShown(SeasonCam, false);
    ShowDiagramToARCamera();
}

void ARSeasonsController::ShowDiagramToARCamera() {
    // The AR camera gets back the layers it drew before the page.
    if (Camera* ar = arCamera_.get(); ar && diagramHidden_) ar->cullingMask = arCameraMask_;
    diagramHidden_ = false;
}

void ARSeasonsController::Turned(float angle) {
    // Copies the position alone, so the model's tilt keeps its direction in space while the orbit
    // turns.
    if (EarthModel && EarthPos) EarthModel->transform().SetPosition(EarthPos->transform().position());
    const Labels labels = LabelsAt(angle);
    LessonLabel::SetText(NLabel.get(), labels.north);
    LessonLabel::SetText(SLabel.get(), labels.south);
}

// Four bands of 90 degrees, with the south given the opposite season. Summer in the north spans
// zero, so its test joins two ranges with "or": 300 and 10 both match, while exactly 290 is still
// autumn.
ARSeasonsController::Labels ARSeasonsController::LabelsAt(float theta) {
    if (theta > 290 || theta <= 20) return {Text(kSummer), Text(kWinter)};
    if (theta <= 110) return {Text(kSpring), Text(kAutumn)};
    if (theta <= 200) return {Text(kWinter), Text(kSummer)};
    return {Text(kAutumn), Text(kSpring)};
}
