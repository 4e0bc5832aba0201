#pragma once
// Every new touch of the screen fades its picture in or out and, once the fade
// is done, shows the caption for the new state.
#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/FrameTask.h"
#include "platform/engine/Ref.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/text/RichTextLabel3D.h"

class ToggleFade final : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<ToggleFade>& t);

    /// Editor-set: the caption and its texts for the shown (first) and hidden (second) picture.
    engine::Ref<text::RichTextLabel3D> caption;
    std::string firstText, secondText;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    bool isFading = false;

    void Start() override;
    void Update() override;

private:
    engine::FrameTask Fade();
};
