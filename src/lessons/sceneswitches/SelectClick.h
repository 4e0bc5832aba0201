#pragma once
// The select shape of the scene-switch clicks: tapping an object of a known name
// shows that name's objects and hides every other object of the script. Each
// script gives its tapped names, its objects' field names, and which objects a
// name shows (by default the object at the name's own place).
#include <string>
#include <vector>

#include "lessons/common/NamedFields.h"
#include "lessons/common/ObjectSwitch.h"
#include "lessons/common/TapScripts.h"

class SelectClick : public PointerTapScript {
public:
    /// The objects shown and hidden, in the order of their field names.
    std::vector<ObjectRef> objects;

    /// Registers the objects under the script's field names.
    template <class T>
    static void DescribeSelect(engine::TypeBuilder<T>& t, const std::vector<std::string>& fieldNames) {
        NamedFields(t, &T::objects, fieldNames);
    }

protected:
    /// Each tapped name with the indices of the objects it shows.
    struct Choice {
        std::string name;
        std::vector<std::size_t> shows;
    };
    explicit SelectClick(std::vector<Choice> choices) : choices_(std::move(choices)) {}
    /// names[k] shows object k.
    static std::vector<Choice> OneEach(const std::vector<std::string>& names);
    void OnTapped(engine::SceneObject& hit) override;

private:
    std::vector<Choice> choices_;
};
