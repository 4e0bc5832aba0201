/*
 * Turns digit keys into pages held before the synthetic camera, and shows a hint strip for as long
 * as AR runs. Awake publishes the panel through the static pointer and builds the hint hidden.
 * Update then polls the tracking system, switches the hint to match and, once AR has started,
 * passes key presses on to the shared camera. Key presses before that have no effect.
 */
#include "platform/tracking/scene/SyntheticCameraPanel.h"

#include <string>

#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasScaler.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "platform/tracking/scene/TrackingSystem.h"

namespace tracking {

SyntheticCameraPanel* SyntheticCameraPanel::Instance = nullptr;

namespace {

// Over every screen of the app.
constexpr int kHintSortingOrder = 1000;

// A rectangle along the bottom edge of its parent, `height` canvas units tall.
engine::RectTransform& BottomStrip(engine::SceneObject& object, float height) {
    // The anchors run from x 0 to 1 at y 0, so a width delta of 0 means the parent's full width.
    // The pivot on the lower edge makes the height grow upward from the bottom.
    auto* rect = object.AddComponent<engine::RectTransform>();
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 0});
    rect->SetPivot({0.5f, 0});
    rect->SetSizeDelta({0, height});
    return *rect;
}

}  // namespace

void SyntheticCameraPanel::Awake() {
    Instance = this;
    BuildHint();
}

void SyntheticCameraPanel::OnDestroy() {
    // Another panel may have replaced this one in its Awake, so the pointer is cleared only while
    // it still refers to this panel.
    if (Instance == this) Instance = nullptr;
}

void SyntheticCameraPanel::BuildHint() {
    engine::SceneObject& root = engine::CreateObject("SyntheticCameraHint", &transform());
    root.AddComponent<engine::RectTransform>();
    root.AddComponent<engine::Canvas>()->sortingOrder = kHintSortingOrder;
    auto* scaler = root.AddComponent<engine::CanvasScaler>();
    scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1080, 1920};
    scaler->matchWidthOrHeight = 0.5f;

    engine::SceneObject& strip = engine::CreateObject("Strip", &root.transform());
    BottomStrip(strip, 64);
    auto* shade = strip.AddComponent<engine::Image>();
    shade->color = {0, 0, 0, 0.6f};
    // Neither the shade nor the text is a raycast target, so the strip does not catch touches
    // meant for what lies beneath it.
    shade->raycastTarget = false;

    engine::SceneObject& line = engine::CreateObject("Hint", &strip.transform());
    BottomStrip(line, 64);
    auto* label = line.AddComponent<engine::Text>();
    label->text = kHint;
    label->fontSize = 30;
    label->alignment = engine::TextAlignment::Center;
    label->raycastTarget = false;
    root.SetActive(false);
    hint_ = &root;
}

void SyntheticCameraPanel::Update() {
    const bool arRuns = engine::World::Current().System<TrackingSystem>().IsStarted();
    // The hint is switched only when its state differs from AR's, and skipped when the reference
    // no longer gives an object.
    if (engine::SceneObject* hint = hint_.get(); hint && hint->activeSelf() != arRuns) hint->SetActive(arRuns);
    if (!arRuns) return;
    // Key 0 is tested first and returns, so it wins over a digit pressed in the same frame.
    if (engine::Input::GetKeyDown(engine::KeyCode::Alpha0)) return camera->HidePage();
    const auto pages = SyntheticCamera::Pages();
    for (int n = 1; n <= 9; ++n) {
        // Relies on the digit key codes being consecutive: Alpha0 + 3 has to be key 3.
        if (!engine::Input::GetKeyDown(static_cast<engine::KeyCode>(static_cast<int>(engine::KeyCode::Alpha0) + n)))
            continue;
        // Page numbers start at 1 and the list at 0: with four pages, key 4 shows pages[3] and key
        // 5 only logs this warning. The lowest digit pressed in a frame decides, as both outcomes
        // return.
        if (n > static_cast<int>(pages.size())) return engine::LogWarning("the dataset has no page " + std::to_string(n));
        std::string error;
        if (!camera->ShowPage(pages[n - 1].name, SyntheticCamera::kDefaultCoverage, 0, error))
            engine::LogWarning(error);
        return;
    }
}

}  // namespace tracking
