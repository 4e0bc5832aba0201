#pragma once
// A screen caption that follows a 3D object and vanishes while that object is inactive.
#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/text/RichTextLabel.h"

class TagLabel final : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<TagLabel>& t);

    /// Editor-set: the object followed, the caption label and its text.
    engine::Ref<engine::SceneObject> target;
    engine::Ref<text::RichTextLabel> labelTM;
    std::string label;
    /// Editor-set: the caption's scale while shown.
    float sizeMultiplier = 1;
    /// Editor-set: whether the background image shows.
    bool toggleBackground = false;
    engine::Ref<engine::RectTransform> rectTransform;
    engine::Ref<engine::Image> background;

    void Awake() override;
    void Update() override;
};
