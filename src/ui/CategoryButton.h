#pragma once
// One category tab of the shelf: a click selects it and deselects its sibling
// tabs; the selection only recolours the tabs.
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"

class CategoryButton final : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<CategoryButton>& t);

    /// Editor-set: the tab's text.
    engine::Ref<engine::Text> btnLabel;
    /// The tab's own image, fetched when it is created.
    engine::Ref<engine::Image> btnBackground;

    /// Whether this tab is the selected one; setting it recolours the tab.
    bool isClicked() const { return isClicked_; }
    void SetIsClicked(bool value);

    /// Selects this tab unless it is already selected (the argument is not used).
    void ToggleButton(engine::SceneObject* go);
    void ChangeButtonState(bool newClickedState);

    void Awake() override;

private:
    bool isClicked_ = false;
};
