/*
 * Matches a tapped object's name to a label by position in the name list. The base Update handles
 * the tap first, so a label shown by it is turned to the viewer in the same frame.
 */
#include "lessons/common/PartLabelTaps.h"

#include <algorithm>

#include "lessons/common/Billboard.h"

void PartLabelTaps::Update() {
    TouchRayScript::Update();
    Billboard::FaceViewer(LabelList, mainCam.get());
}

std::optional<std::size_t> PartLabelTaps::PartIndex(const std::string& name) const {
    const auto found = std::find(partNames_.begin(), partNames_.end(), name);
    if (found == partNames_.end()) return std::nullopt;
    return static_cast<std::size_t>(found - partNames_.begin());
}

void PartLabelTaps::OnTapped(engine::SceneObject& hit) {
    ObjectSwitch::SetShown(LabelList, false);
    const std::optional<std::size_t> part = PartIndex(hit.name);
    if (part && *part < LabelList.size()) ObjectSwitch::SetShown(LabelList[*part], true);
    // Runs even for an unknown name or a part without a label.
    OnPart(part, hit);
}
