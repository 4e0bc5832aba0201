#pragma once
// What the two previous/next steppers share: a counter over a list of objects
// shown through buttons, and the rules that make each of them its own kind.
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/engine/ui/Text.h"

class ItemStepper : public engine::Behaviour {
public:
    /// The fields and operations both steppers describe.
    template <class T>
    static void DescribeStepper(engine::TypeBuilder<T>& t) {
        t.Field("enabled", &T::enabled);
        PAGELUME_FIELDS(t, ctr, items, ingredients, prevbtn, nextbtn);
        PAGELUME_OPERATIONS(t, nextItem, prevItem);
    }

    /// The item shown last; -1 before the first "next".
    int ctr = -1;
    /// Editor-set: the items, the text naming the newest one (next_prev only) and the buttons.
    std::vector<engine::Ref<engine::SceneObject>> items;
    engine::Ref<engine::Text> ingredients;
    engine::Ref<engine::SceneObject> prevbtn, nextbtn;

    /// Bound to the buttons.
    void nextItem();
    void prevItem();
    /// Shows items[index] when it exists.
    virtual void showItems(int index, const std::vector<engine::Ref<engine::SceneObject>>& list);
    /// Hides items[index] for any index from 0.
    void hideItems(int index, const std::vector<engine::Ref<engine::SceneObject>>& list);

protected:
    struct Rules {
        /// The counter at which "next" hides the next button.
        int hideNextAt;
        /// The counter at which "previous" shows the next button again.
        int showNextAt;
        /// Whether "next" hides the item before (one at a time) or keeps it (cumulative).
        bool oneAtATime;
        /// Whether reaching the first item again also shows the next button.
        bool firstShowsNext;
    };
    explicit ItemStepper(Rules rules) : rules_(rules) {}

private:
    Rules rules_;
};
