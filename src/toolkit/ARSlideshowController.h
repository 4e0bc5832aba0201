#pragma once
// A slideshow of sprite pictures that cross-fade: a counter, previous and next
// buttons, a caption and a credit line taken from each slide's name ("caption;
// source"), a frame that follows each picture's proportions, and an optional
// autoplay driven by an authored animation with narration.
#include <memory>
#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Color.h"
#include "platform/engine/FrameTask.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"
#include "platform/text/RichTextLabel3D.h"

class ARSlideshowController final : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<ARSlideshowController>& t);

    // Editor-set.
    /// Its children, in order, are the slides; a child's name is its caption[;credit].
    engine::Ref<engine::SceneObject> imgList;
    engine::Ref<engine::Button> prevBtn, nextBtn;
    /// The counter, or "Autoplaying...".
    engine::Ref<engine::Text> uiText;
    /// The current slide, from 0.
    int nIndex = 0;
    engine::Ref<engine::SceneObject> slideFrame;
    std::shared_ptr<engine::AudioClip> bgmClip;
    engine::Ref<engine::Animator> anim;
    engine::Ref<text::RichTextLabel3D> labelText, creditText;
    bool isAnimated = false;
    bool isFrameAdaptive = false;

    // Run time.
    /// What every slide is tinted with (its alpha is not used).
    engine::Color picOpacity{1, 1, 1, 0};
    /// The current picture's width and height over its larger side, and 1.
    engine::Vector3 currentSpriteSize{0, 0, 0};
    float initLabelTextPosZ = 0, initLabelTextWidth = 0, initCreditTextPosZ = 0, initCreditTextWidth = 0;

    /// "next" or "back" (other words only refresh); bound to the buttons.
    void ChangeSlide(std::string sDir);
    /// Caption := newText; the credit line is emptied.
    void SetLabel(std::string newText);
    /// Caption and "© " credit from "caption;credit".
    void SetLabelWithCredit(std::string newText);
    void SetLabelWithCreditByIndex();
    /// For the autoplay animation's events: the next slide, or a given one.
    void IncrementIndex();
    void SetIndex(int newIndex);
    /// A slide picture's pixel size over its larger side; (1, 1) without a picture.
    engine::Vector2 GetSpriteBounds(engine::SceneObject* slide) const;
    engine::Vector2 GetCurrentSpriteBounds() const;
    /// Re-fits a label to the current picture's proportions (when frame-adaptive).
    void AdaptTextMesh(text::RichTextLabel3D* label, float initPosZ, float initWidth);
    void AdaptLabelText();
    void AdaptCreditText();
    /// The autoplay wait: the animation played through and the narration over.
    engine::FrameTask SlideShowAnimation();

    int SlideCount() const;

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    engine::FrameTask Begin();
    engine::SceneObject* Slide(int index) const;
    std::string SlideName(int index) const;
    void ComputeSpriteSize();
    void UpdateButtons();
};
