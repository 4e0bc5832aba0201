#pragma once
// The advance shape of the scene-switch clicks: tapping the visible box k hides
// box k and its scene and shows box and scene k+1; the last wraps to the first.
// One tap moves exactly one step.
#include <string>
#include <vector>

#include "lessons/common/NamedFields.h"
#include "lessons/common/ObjectSwitch.h"
#include "lessons/common/TapScripts.h"

class AdvanceClick : public PointerTapScript {
public:
    std::vector<ObjectRef> boxes, scenes;

    /// Registers box1..boxN and the scenes under their field names (none for boxes alone).
    template <class T>
    static void DescribeAdvance(engine::TypeBuilder<T>& t, int count, const std::string& scenePrefix) {
        NamedFields(t, &T::boxes, NumberedNames("box", count));
        if (!scenePrefix.empty()) NamedFields(t, &T::scenes, NumberedNames(scenePrefix, count));
    }

protected:
    /// The boxes are tapped by the names "box1".."boxN".
    explicit AdvanceClick(int count) : names_(NumberedNames("box", count)) {}
    void OnTapped(engine::SceneObject& hit) override;

private:
    std::vector<std::string> names_;
};
