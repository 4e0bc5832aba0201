#pragma once
// A sorting game of two (or more) bins: the item shown goes, when its bin is
// tapped, into that bin with a green burst, and the next item shows; any other
// tap gives a red burst.
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Color.h"
#include "platform/engine/Ref.h"

namespace engine {
class ParticleSystem;
class SceneObject;
class Text;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace engine

class CategorizerForTwo : public engine::Behaviour {
public:
    /// An item, named "Category_Label", and where it ends up in its bin.
    struct Item {
        engine::Ref<engine::SceneObject> gameObject;
        engine::Ref<engine::Transform> endTrans;
        static void Describe(engine::TypeBuilder<Item>& t);
    };

    std::vector<Item> items;
    /// Optional: the answer burst, coloured green or red.
    engine::Ref<engine::ParticleSystem> answerPfx;
    /// The current item's label, or the finish text.
    engine::Ref<engine::Text> itemText;
    /// Index in items of the item shown.
    int currentItemIndex = 0;

    /// Judges a tap: the current item's bin, or anything else.
    void StartCategorization();

    /// Hides the items and shows the first.
    void Start() override;
    /// A touch beginning is an answer.
    void Update() override;
    static void Describe(engine::TypeBuilder<CategorizerForTwo>& t);

private:
    void ShowNext();
    void Burst(engine::Color colour, const engine::Transform& at);
};
