#pragma once
// What the automation step "inspect" reports about scene objects: whether each is
// shown, where it stands and how it is turned, its label's text, its renderer's
// material, its animator's state and the triggers set since the last inspection,
// its video's frame, and the clips playing on the sound channels.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {
class SceneObject;
}

struct PageInspection {
    /// The object at a path of names, as tap_path finds it, but inactive objects
    /// count too (a hidden object reports itself hidden); null when there is none.
    static engine::SceneObject* Find(const std::string& path);
    /// {"objects": {path: {...} or null}, "playing": [clip names]}.
    static nlohmann::ordered_json Inspect(const std::vector<std::string>& paths);
};
