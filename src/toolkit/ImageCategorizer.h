#pragma once
// A sorting game of pictures and category buttons: one picture shows with its
// label; the button of its category marks it right and brings the next, any
// other marks it wrong for a moment.
#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/FrameTask.h"
#include "platform/engine/Ref.h"

namespace engine {
class Button;
class SceneObject;
template <class T>
class TypeBuilder;
}  // namespace engine
namespace text {
class RichTextLabel3D;
}

class ImageCategorizer : public engine::Behaviour {
public:
    /// Its children carry the pictures, named "Category_Label".
    engine::Ref<engine::SceneObject> imagesParent;
    /// Shows the current picture's label.
    engine::Ref<text::RichTextLabel3D> nameTM;
    /// The wrong and right marks.
    engine::Ref<engine::SceneObject> cross;
    engine::Ref<engine::SceneObject> check;
    /// Shown when every picture is sorted.
    engine::Ref<engine::SceneObject> finishedPanel;
    /// The category buttons; each calls CheckAnswer with its category.
    std::vector<engine::Ref<engine::Button>> buttons;
    /// Run time: the pictures not yet sorted, in child order, and the one shown.
    std::vector<engine::Ref<engine::SceneObject>> images;
    int currentSelectedIndex = 0;

    /// Judges the category pressed for the picture shown.
    void CheckAnswer(std::string answer);
    /// Hides and drops the picture shown and shows another.
    void ChangeImage();
    /// Makes every category button (non-)interactable.
    void SetButtonsInteractable(bool value);
    /// The right mark for 1 s, then the next picture or the finished panel.
    engine::FrameTask CorrectAnswer();
    /// The wrong mark for 0.5 s.
    engine::FrameTask WrongAnswer();

    /// Hides the marks and pictures and shows the first picture.
    void Awake() override;
    static void Describe(engine::TypeBuilder<ImageCategorizer>& t);

private:
    engine::SceneObject* Current() const;
    void Show(int index);
};
