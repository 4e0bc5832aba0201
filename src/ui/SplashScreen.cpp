/*
 * Fades the splash in and passes text and progress to its widgets. InitializedDefaults sets the
 * opacity to 0, and StartAnimation, run as a task, raises it to 1 frame by frame. Each method
 * checks that its widget is alive first, so calls without one change nothing and the getters
 * return false or 0.
 */
#include "ui/SplashScreen.h"

#include <algorithm>

#include "ui/FloatTolerance.h"
#include "platform/engine/Time.h"
#include "platform/engine/TypeBuilder.h"

void SplashScreen::Describe(engine::TypeBuilder<SplashScreen>& t) {
    t.Base<Menu<>>();
    PAGELUME_FIELDS(t, loadingBar, text);
    PAGELUME_OPERATIONS(t, StartAnimation);
}

void SplashScreen::SetStartText(const std::string& value) {
    SplashScreen* splash = LiveInstance();
    if (engine::Text* label = splash ? splash->text.alive() : nullptr) label->text = value;
}

engine::FrameTask SplashScreen::StartAnimation() {
    float t = 0;
    // Looked up again every frame, because the group may be destroyed while the task waits.
    while (engine::CanvasGroup* group = canvasGroup.alive()) {
        if (FloatTolerance::Approximately(group->alpha, 1)) break;
        t += engine::Time::deltaTime();
        // Closes a share t/2 of the remaining gap, which reaches the whole gap at t = 2. At t =
        // 0.5 with alpha 0.2 the share is 0.25, giving 0.4.
        group->alpha = group->alpha + (1 - group->alpha) * std::clamp(t * 0.5f, 0.0f, 1.0f);
        co_await engine::NextFrame();
    }
    if (engine::CanvasGroup* group = canvasGroup.alive()) group->alpha = 1;
}

bool SplashScreen::loadingBarVisibility() const {
    const engine::Scrollbar* bar = loadingBar.alive();
    return bar && bar->sceneObject().activeSelf();
}

void SplashScreen::SetLoadingBarVisibility(bool visible) {
    if (engine::Scrollbar* bar = loadingBar.alive()) bar->sceneObject().SetActive(visible);
}

float SplashScreen::loadingBarSize() const {
    const engine::Scrollbar* bar = loadingBar.alive();
    return bar ? bar->size() : 0;
}

void SplashScreen::SetLoadingBarSize(float size) {
    if (engine::Scrollbar* bar = loadingBar.alive()) bar->SetSize(size);
}

void SplashScreen::InitializedDefaults() {
    if (engine::CanvasGroup* group = canvasGroup.alive()) group->alpha = 0;
}
