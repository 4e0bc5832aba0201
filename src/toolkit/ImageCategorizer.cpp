/*
 * Collects the children of imagesParent, draws one at random and takes both its label and the
 * category that answers are judged against from its name. CheckAnswer starts one of two timed
 * tasks, which show a mark and lock the buttons while it stands. After a right answer the picture
 * leaves the list through ChangeImage, or the finished panel opens if it was the last.
 */
#include "toolkit/ImageCategorizer.h"

#include "platform/engine/Random.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/engine/ui/Button.h"
#include "platform/text/RichTextLabel3D.h"
#include "toolkit/CategorizedName.h"

namespace {

void SetActive(const engine::Ref<engine::SceneObject>& object, bool value) {
    if (object) object->SetActive(value);
}

}  // namespace

void ImageCategorizer::Awake() {
    SetActive(finishedPanel, false);
    SetActive(check, false);
    SetActive(cross, false);
    if (imagesParent)
        for (engine::Transform* child : imagesParent->transform().children()) {
            child->sceneObject().SetActive(false);
            images.push_back(&child->sceneObject());
        }
    Show(engine::Random::Range(0, static_cast<int>(images.size())));
}

engine::SceneObject* ImageCategorizer::Current() const {
    // The index can be out of range once the list is empty; the null returned then means that no
    // picture is left to judge.
    const bool valid = currentSelectedIndex >= 0 && currentSelectedIndex < static_cast<int>(images.size());
    return valid ? images[currentSelectedIndex].get() : nullptr;
}

void ImageCategorizer::Show(int index) {
    currentSelectedIndex = index;
    engine::SceneObject* picture = Current();
    if (!picture) return;
    picture->SetActive(true);
    if (nameTM) nameTM->text = CategorizedName::Label(picture->name);
}

void ImageCategorizer::CheckAnswer(std::string answer) {
    engine::SceneObject* picture = Current();
    if (!picture) return;  // every picture is sorted
    if (answer == CategorizedName::Category(picture->name)) {
        StartTask(CorrectAnswer());
    } else {
        // Ends a wrong mark still being timed, which would otherwise hide the new cross early and
        // unlock the buttons.
        StopAllTasks();
        StartTask(WrongAnswer());
    }
}

engine::FrameTask ImageCategorizer::CorrectAnswer() {
    SetActive(check, true);
    SetButtonsInteractable(false);
    co_await engine::RealSeconds(1);
    SetActive(check, false);
    if (images.size() == 1) {
        if (engine::SceneObject* last = Current()) last->SetActive(false);
        // Emptying the list makes Current() null, so later answers are ignored. The buttons stay
        // locked on this path.
        images.clear();
        SetActive(finishedPanel, true);
        if (nameTM) nameTM->sceneObject().SetActive(false);
    } else {
        ChangeImage();
        // Unlocked after the change, so that a press can't be judged against the picture just
        // sorted.
        SetButtonsInteractable(true);
    }
}

engine::FrameTask ImageCategorizer::WrongAnswer() {
    SetActive(cross, true);
    SetButtonsInteractable(false);
    co_await engine::RealSeconds(0.5f);
    SetActive(cross, false);
    SetButtonsInteractable(true);
}

void ImageCategorizer::ChangeImage() {
    // Hidden before the erase, after which the same index names the next picture or none.
    if (engine::SceneObject* picture = Current()) picture->SetActive(false);
    if (Current()) images.erase(images.begin() + currentSelectedIndex);
    // The last picture of the list is never drawn while two or more remain.
    Show(engine::Random::Range(0, static_cast<int>(images.size()) - 1));
}

void ImageCategorizer::SetButtonsInteractable(bool value) {
    for (const auto& button : buttons)
        if (button) button->interactable = value;
}

void ImageCategorizer::Describe(engine::TypeBuilder<ImageCategorizer>& t) {
    PAGELUME_FIELDS(t, imagesParent, nameTM, cross, check, finishedPanel, buttons);
    PAGELUME_OPERATIONS(t, CheckAnswer, ChangeImage, SetButtonsInteractable);
}
