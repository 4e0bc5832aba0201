/*
 * Shows the children of imgList one at a time by fading their sprites in and out. Update derives
 * the fade from nIndex, so buttons and animation events only have to move the index. Awake records
 * the labels' authored places and hides the slides, then Start runs Begin, which starts the
 * narration, waits out the optional autoplay and opens the next button. currentSpriteSize is
 * shared by the frame and the labels and has to be recomputed before either is fitted to a new
 * picture.
 */
#include "toolkit/ARSlideshowController.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "toolkit/MainChannel.h"

namespace {
// Alpha gained or lost per update: a full fade takes about 20 updates, 1 / 0.05.
constexpr float kFadeStep = 0.05f;

// Begins with one empty piece, so the result is never empty and piece 0 can be read unchecked: ""
// gives one empty piece, "a;b" gives "a" and "b".
std::vector<std::string> SplitAtSemicolons(const std::string& text) {
    std::vector<std::string> pieces(1);
    for (char c : text) {
        if (c == ';') pieces.emplace_back();
        else pieces.back() += c;
    }
    return pieces;
}
}  // namespace

void ARSlideshowController::Describe(engine::TypeBuilder<ARSlideshowController>& t) {
    t.Field("enabled", &ARSlideshowController::enabled);
    PAGELUME_FIELDS(t, imgList, prevBtn, nextBtn, uiText, nIndex, slideFrame, bgmClip, anim, labelText, creditText,
                    isAnimated, isFrameAdaptive);
    PAGELUME_OPERATIONS(t, ChangeSlide, SetLabel, SetLabelWithCredit, SetLabelWithCreditByIndex, IncrementIndex,
                        SetIndex, AdaptLabelText, AdaptCreditText, SlideShowAnimation);
}

// A missing imgList counts as no slides, which makes the loops over the slides do nothing.
int ARSlideshowController::SlideCount() const { return imgList ? imgList->transform().childCount() : 0; }

// Null outside the list. Loops bounded by SlideCount may use the result unchecked; other callers
// have to test it.
engine::SceneObject* ARSlideshowController::Slide(int index) const {
    if (index < 0 || index >= SlideCount()) return nullptr;
    return &imgList->transform().GetChild(index)->sceneObject();
}

std::string ARSlideshowController::SlideName(int index) const {
    engine::SceneObject* slide = Slide(index);
    return slide ? slide->name : "";
}

void ARSlideshowController::Awake() {
    nIndex = 0;
    picOpacity = {1, 1, 1, 0};
    // The authored depth and width are kept before the first fit below. AdaptTextMesh starts from
    // them each time, so repeated fits do not add up.
    if (labelText) {
        initLabelTextPosZ = labelText->transform().localPosition().z;
        initLabelTextWidth = labelText->boxSize.x;
    }
    if (creditText) {
        initCreditTextPosZ = creditText->transform().localPosition().z;
        initCreditTextWidth = creditText->boxSize.x;
    }
    SetLabelWithCredit("");
    for (int i = 0; i < SlideCount(); ++i) {
        // Slides stay active but transparent; the fade in Update works on alpha alone and brings
        // the first one in from 0.
        Slide(i)->SetActive(true);
        if (auto* sprite = Slide(i)->GetComponent<engine::SpriteRenderer>()) sprite->color = {1, 1, 1, 0};
    }
    if (isAnimated && !anim) anim = sceneObject().GetComponent<engine::Animator>();
    // Must come before the frame and the labels are fitted, as both read currentSpriteSize.
    ComputeSpriteSize();
    if (isFrameAdaptive && slideFrame)
        slideFrame->transform().SetLocalScale(slideFrame->transform().localScale() * currentSpriteSize);
    else if (!slideFrame)
        engine::LogWarning("\"slideFrame\" reference is null");
    AdaptLabelText();
    AdaptCreditText();
}

void ARSlideshowController::Start() { StartTask(Begin()); }

// Runs once from Start. With autoplay the next button is opened only after the animation and
// narration are over; without it, right after the short wait.
engine::FrameTask ARSlideshowController::Begin() {
    co_await engine::RealSeconds(0.1f);
    if (bgmClip) PlayOnMainChannel(bgmClip);
    if (isAnimated) {
        if (uiText) uiText->text = "Autoplaying...";
        if (anim) {
            anim->SetEnabled(true);
            anim->SetTrigger("Play");
        }
        co_await SlideShowAnimation();
        // The animator is enabled for the autoplay only; from here on the buttons choose the
        // slide.
        if (anim) anim->SetEnabled(false);
    }
    if (nextBtn) nextBtn->interactable = true;
    if (uiText) uiText->text = "1 / " + std::to_string(SlideCount());
    SetLabelWithCredit(SlideName(nIndex));
}

engine::FrameTask ARSlideshowController::SlideShowAnimation() {
    // Without an animator there is nothing to play through: only the narration is waited for.
    auto playedThrough = [this] {
        // A normalizedTime above 1 means the state on layer 0 has run its whole length once. Both
        // conditions must hold, so the longer of animation and narration sets the wait.
        return (!anim || anim->GetCurrentAnimatorStateInfo(0).normalizedTime > 1) && !MainChannelPlaying();
    };
    co_await engine::Until(playedThrough);
    // Events may have left the index on a later slide; browsing starts at the first, matching the
    // "1 / n" counter written by Begin.
    nIndex = 0;
}

void ARSlideshowController::Update() {
    for (int i = 0; i < SlideCount(); ++i) {
        auto* sprite = Slide(i)->GetComponent<engine::SpriteRenderer>();
        if (!sprite) continue;
        float alpha = sprite->color.a;
        // The slide at nIndex gains alpha while the others lose it, which gives the cross-fade. A
        // step may overshoot 0 or 1 slightly; the next update sets the exact limit.
        if (i == nIndex)
            alpha = alpha < 1 ? alpha + kFadeStep : 1;
        else
            alpha = alpha > 0 ? alpha - kFadeStep : 0;
        sprite->color = {picOpacity.r, picOpacity.g, picOpacity.b, alpha};
    }
    if (isFrameAdaptive && slideFrame) {
        engine::Transform& frame = slideFrame->transform();
        // Closes a quarter of the remaining gap per update, so a gap of 0.4 becomes 0.3, then
        // 0.225. Within 0.001 the frame is left alone.
        if (glm::distance(frame.localScale(), currentSpriteSize) > 0.001f)
            frame.SetLocalScale(glm::mix(frame.localScale(), currentSpriteSize, 0.25f));
    }
}

// Moves the index first, because the buttons, sizes, counter and caption below are all derived
// from it. The inner max keeps the clamp's upper bound at 0 or more when there are no slides.
void ARSlideshowController::ChangeSlide(std::string sDir) {
    if (sDir == "next") ++nIndex;
    if (sDir == "back") --nIndex;
    nIndex = std::clamp(nIndex, 0, std::max(SlideCount() - 1, 0));  // a stray press never leaves the list
    UpdateButtons();
    if (isFrameAdaptive) {
        ComputeSpriteSize();
        AdaptLabelText();
        AdaptCreditText();
    }
    if (uiText) uiText->text = std::to_string(nIndex + 1) + " / " + std::to_string(SlideCount());
    SetLabelWithCredit(SlideName(nIndex));
}

void ARSlideshowController::UpdateButtons() {
    auto set = [](const engine::Ref<engine::Button>& button, bool on) {
        if (button) button->interactable = on;
    };
    set(prevBtn, true);
    set(nextBtn, true);
    if (nIndex == 0) set(prevBtn, false), set(nextBtn, true);
    if (nIndex + 1 == SlideCount()) set(prevBtn, true), set(nextBtn, false);
}

void ARSlideshowController::SetLabel(std::string newText) {
    if (labelText) labelText->text = newText;
    if (creditText && !creditText->text.empty()) creditText->text.clear();
}

// Pieces after the second are dropped. Without a credit label the caption takes the whole text,
// semicolons included.
void ARSlideshowController::SetLabelWithCredit(std::string newText) {
    const std::vector<std::string> pieces = SplitAtSemicolons(newText);
    if (labelText) labelText->text = creditText ? pieces[0] : newText;
    if (creditText) creditText->text = pieces.size() == 1 ? "" : "© " + pieces[1];
}

void ARSlideshowController::SetLabelWithCreditByIndex() { SetLabelWithCredit(SlideName(nIndex)); }

// Stops at the last slide instead of wrapping. The caption and counter are left as they are.
void ARSlideshowController::IncrementIndex() {
    nIndex = std::min(nIndex + 1, std::max(SlideCount() - 1, 0));
    ComputeSpriteSize();
    AdaptLabelText();
    AdaptCreditText();
}

// Out-of-range values are pulled to the nearest slide; the fade follows in the next Update.
void ARSlideshowController::SetIndex(int newIndex) { nIndex = std::clamp(newIndex, 0, std::max(SlideCount() - 1, 0)); }

// Dividing by the larger side keeps both results at 1 or below: 800 by 600 pixels gives (1, 0.75).
// An empty rect falls back to (1, 1) rather than dividing by zero.
engine::Vector2 ARSlideshowController::GetSpriteBounds(engine::SceneObject* slide) const {
    auto* sprite = slide ? slide->GetComponent<engine::SpriteRenderer>() : nullptr;
    if (!sprite || !sprite->sprite) return {1, 1};
    const float width = sprite->sprite->rect.z, height = sprite->sprite->rect.w;
    const float larger = std::max(width, height);
    return larger > 0 ? engine::Vector2(width / larger, height / larger) : engine::Vector2(1, 1);
}

engine::Vector2 ARSlideshowController::GetCurrentSpriteBounds() const { return GetSpriteBounds(Slide(nIndex)); }

void ARSlideshowController::ComputeSpriteSize() { currentSpriteSize = engine::Vector3(GetCurrentSpriteBounds(), 1); }

void ARSlideshowController::AdaptTextMesh(text::RichTextLabel3D* label, float initPosZ, float initWidth) {
    if (!label || !isFrameAdaptive) return;
    // The side of the origin the label was authored on, so that the shift below moves it inwards
    // from either side.
    const float s = initPosZ >= 0 ? 1.0f : -1.0f;
    engine::Vector3 position = label->transform().localPosition();
    // Moves the label in by half the height the picture lacks from 1. With initPosZ 0.6 and a
    // height of 0.5 the result is 0.6 - 0.5 + 0.25 = 0.35; at height 1 the authored position
    // returns.
    position.z = initPosZ - 0.5f * s + 0.5f * s * currentSpriteSize.y;
    label->transform().SetLocalPosition(position);
    label->boxSize.x = currentSpriteSize.x * initWidth;
}

void ARSlideshowController::AdaptLabelText() { AdaptTextMesh(labelText.get(), initLabelTextPosZ, initLabelTextWidth); }
void ARSlideshowController::AdaptCreditText() {
    AdaptTextMesh(creditText.get(), initCreditTextPosZ, initCreditTextWidth);
}
