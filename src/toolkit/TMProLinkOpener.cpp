/*
 * Two kinds of click, a canvas pointer click and a collider tap, both end in OpenLinkAt, which
 * asks the label on this object for a link at that screen point and opens what it finds.
 */
#include "toolkit/TMProLinkOpener.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/ui/PointerEventData.h"
#include "platform/text/RichTextLabel.h"
#include "platform/text/RichTextLabel3D.h"
#include "toolkit/WebAddress.h"

namespace {
// The main camera, else the first active one.
engine::Camera* ViewingCamera() {
    if (engine::Camera* main = engine::Camera::main()) return main;
    const auto cameras = engine::Camera::allCameras();
    return cameras.empty() ? nullptr : cameras.front();
}
}  // namespace

void TMProLinkOpener::Describe(engine::TypeBuilder<TMProLinkOpener>& t) {
    t.Field("enabled", &TMProLinkOpener::enabled);
}

void TMProLinkOpener::OpenLinkAt(engine::Vector2 screenPoint) {
    std::string link;
    // A canvas label takes precedence; the 3D label is tried only without one, and it also needs a
    // camera for the lookup.
    if (auto* label = sceneObject().GetComponent<text::RichTextLabel>()) link = label->FindLinkUnderPointer(screenPoint);
    else if (auto* label3D = sceneObject().GetComponent<text::RichTextLabel3D>())
        if (engine::Camera* camera = ViewingCamera()) link = label3D->FindLinkUnderPointer(screenPoint, camera);
    // Still empty when there is no label, no camera or no link at the point.
    if (!link.empty()) OpenWebAddress(link);
}

void TMProLinkOpener::OnPointerClick(engine::PointerEventData& eventData) {
    // Checked by the click handlers, as OpenLinkAt itself works regardless of the enabled state.
    if (IsActiveAndEnabled()) OpenLinkAt(eventData.position);
}

void TMProLinkOpener::OnMouseDown() {
    if (!IsActiveAndEnabled()) return;
    OpenLinkAt(engine::Input::touchCount() > 0 ? engine::Input::GetTouch(0).position : engine::Input::mousePosition());
}
