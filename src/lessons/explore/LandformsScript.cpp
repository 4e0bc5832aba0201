/*
 * Searches upwards from the tapped object, so hitting a child of a marker counts as well; without
 * a marker both labels keep their text.
 */
#include "lessons/explore/LandformsScript.h"

#include "lessons/common/LessonLabel.h"
#include "lessons/explore/LandformIndicatorScript.h"

void LandformsScript::OnTapped(engine::SceneObject& hit) {
    const auto* marker = hit.GetComponentInParent<LandformIndicatorScript>();
    if (!marker) return;
    LessonLabel::SetText(nameLabel.get(), marker->landformName);
    LessonLabel::SetText(descLabel.get(), marker->landformDesc);
}
