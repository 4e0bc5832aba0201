#pragma once
// A screen panel that slides in with the name (and description) of the object
// the learner taps, plays its narration and follows it on screen; tapping the
// same object again or empty space slides it out and stops the narration.
// The texts come from the tapped object's item labeler.
#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

namespace engine {
class SceneObject;
class Text;
template <class T>
class TypeBuilder;
}  // namespace engine

enum class InfoMode { NameOnly = 0, NameAndDesc = 1 };

class ItemPanel : public engine::Behaviour {
public:
    InfoMode infoMode = InfoMode::NameOnly;
    /// Run time: the first and second child of the panel (this object's first child).
    engine::Ref<engine::Text> itemNameHolder;
    engine::Ref<engine::Text> itemDescHolder;
    /// The object the panel follows on screen.
    engine::Ref<engine::SceneObject> ofInterest;
    /// The name of the collider last tapped; "" while hidden.
    std::string ofInterestName;
    bool isPanelVisible = false;

    /// The text of the name label.
    std::string itemName() const;
    void SetItemName(std::string value);
    /// The text of the description label.
    std::string itemDesc() const;
    void SetItemDesc(std::string value);

    /// Finds the labels, scales the panel to the screen and lays out the name-only form.
    void Start() override;
    /// Follows the object, and answers taps.
    void Update() override;
    static void Describe(engine::TypeBuilder<ItemPanel>& t);

private:
    engine::SceneObject* Panel() const;
    void Show(engine::SceneObject& tapped, const std::string& colliderName);
    void Hide();
};
