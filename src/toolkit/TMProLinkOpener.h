#pragma once
// Opens the web link under the pointer when its rich-text label (on a screen
// canvas, or standing in the scene with a collider) is clicked.
#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/engine/ui/EventHandlers.h"

class TMProLinkOpener final : public engine::Behaviour, public engine::IPointerClickHandler {
public:
    static void Describe(engine::TypeBuilder<TMProLinkOpener>& t);

    /// Whether it equipped the camera for pointer hits on scene objects. The
    /// engine sends collider taps to every camera's scene by itself, so nothing
    /// is added and this stays false.
    bool addedRaycaster = false;

    /// Opens the link under a screen point, if any (http and https only).
    void OpenLinkAt(engine::Vector2 screenPoint);

    void OnPointerClick(engine::PointerEventData& eventData) override;
    void OnMouseDown() override;
};
