/*
 * Drives a panel and the part colours from one shared transition. The brightness flags hold only
 * the targets; materials change in Update while the transition runs. A script therefore sets the
 * flags with SetAllParts and Brighten, and ShowDescription restarts the transition that carries
 * them out.
 */
#include "lessons/common/PartExplorer.h"

#include "lessons/common/Billboard.h"
#include "lessons/common/LessonLabel.h"
#include "lessons/common/LessonTap.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/Renderer.h"

namespace {

/// The panel's scale: flat at the start, unfolded from a quarter of the transition on.
const engine::Vector3 kFolded(0.009f, 0, 0.009f);
const engine::Vector3 kUnfolded(0.009f, 0.009f, 0.009f);

engine::Material* MaterialOf(const ObjectRef& part) {
    engine::SceneObject* o = part.get();
    engine::Renderer* renderer = o ? o->GetComponent<engine::Renderer>() : nullptr;
    return renderer ? renderer->material() : nullptr;
}

}  // namespace

void PartExplorer::Awake() {
    mainCam = LessonTap::FirstCamera();
    SetAllParts(true);
    Finish();
}

// Also sizes the flags to the current part list, so it must run before Brighten, which skips
// indices without a flag.
void PartExplorer::SetAllParts(bool bright) { partsToggle.assign(partsList.size(), bright); }

void PartExplorer::Brighten(std::size_t first, std::size_t last) {
    for (std::size_t i = first; i <= last && i < partsToggle.size(); ++i) partsToggle[i] = true;
}

void PartExplorer::ShowDescription(const std::string& text) {
    LessonLabel::SetText(txtDesc.get(), text);
    Restart();
}

void PartExplorer::Update() {
    Billboard::FaceViewer(LabelDesc.get(), mainCam);
    if (Idle()) return;
    Tick(engine::Time::deltaTime());
    // The factor of 4 completes the unfolding at a quarter of the transition, while the colours
    // below use its full length.
    if (LabelDesc) LabelDesc->transform().SetLocalScale(glm::mix(kFolded, kUnfolded, Factor(4)));
    for (std::size_t i = 0; i < partsList.size() && i < partsToggle.size(); ++i) {
        engine::Material* material = MaterialOf(partsList[i]);
        if (!material) continue;
        const engine::Color target = partsToggle[i] ? engine::Color::White() : colorHide;
        // Blends from the colour the material has now, not from a stored start, so steps compound:
        // two factors of 0.5 leave a quarter of the difference.
        material->SetColor(engine::Color::Lerp(material->color(), target, Factor()));
    }
}
