#pragma once
// Text labels of lesson pages: a plain or rich-text UI label, or a rich-text
// label standing in the scene, found on the object a script's field names.
#include <string>

namespace engine {
class SceneObject;
}

struct LessonLabel {
    /// Puts the text on the object's label; false when it has none.
    static bool SetText(engine::SceneObject* label, const std::string& text);
    /// The label's text as written (markup kept), or "" without a label.
    static std::string Text(const engine::SceneObject* label);
    /// The label's text as a reader sees it (markup dropped), or "".
    static std::string PlainText(const engine::SceneObject* label);
    /// True when the object carries a label of either kind.
    static bool HasLabel(const engine::SceneObject* label);
};
