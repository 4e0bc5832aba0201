/*
 * Fades a sprite between shown and hidden when the first finger touches down anywhere on the
 * screen. Update starts a Fade task for each such touch, and isFading makes a task started during
 * a running fade end at once. The caption is hidden for the length of the fade.
 */
#include "toolkit/ToggleFade.h"

#include <cmath>

#include "platform/engine/SceneObject.h"
#include "platform/engine/input/Input.h"

void ToggleFade::Describe(engine::TypeBuilder<ToggleFade>& t) {
    t.Field("enabled", &ToggleFade::enabled);
    PAGELUME_FIELDS(t, caption, firstText, secondText);
}

void ToggleFade::Start() { spriteRenderer = sceneObject().GetComponent<engine::SpriteRenderer>(); }

void ToggleFade::Update() {
    if (engine::Input::touchCount() > 0 && engine::Input::GetTouch(0).phase == engine::TouchPhase::Began)
        StartTask(Fade());
}

engine::FrameTask ToggleFade::Fade() {
    if (isFading || !spriteRenderer) co_return;
    isFading = true;
    if (caption) caption->sceneObject().SetActive(false);
    // The direction comes from the present alpha, so no separate shown state is kept.
    const float target = spriteRenderer->color.a > 0.5f ? 0.0f : 1.0f;
    while (spriteRenderer) {
        float alpha = spriteRenderer->color.a;
        // Each step covers 2.5% of the remaining distance and never quite arrives, hence the
        // tolerance: from 1 to 0 takes about 182 frames, whatever their length.
        if (std::abs(alpha - target) <= 0.01f) {
            if (caption) {
                caption->text = target == 1 ? firstText : secondText;
                caption->sceneObject().SetActive(true);
            }
            isFading = false;
            co_return;
        }
        alpha = std::lerp(alpha, target, 0.025f);
        // Any tint set on the sprite is replaced by white.
        spriteRenderer->color = {1, 1, 1, alpha};
        co_await engine::NextFrame();
    }
}
