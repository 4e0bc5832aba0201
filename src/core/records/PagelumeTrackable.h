#pragma once
// One image target of the target table: which experience a printed page shows.
#include <string>

namespace engine {
template <class T>
class TypeBuilder;
}

struct PagelumeTrackable {
    /// The image target's name in upper case; the key of the table.
    std::string trackableName;
    /// The name of the manifest entry whose bundle holds the page's experience.
    std::string assetBundleName;
    /// The title shown on the AR screen.
    std::string experiencetitle;
    /// The factor by which the experience is scaled on the page.
    float expSizeMultiplier = 1;

    /// The name of the built-in target table resource.
    static constexpr const char* pagelumeTrackableListFileName = "PagelumeTrackableList";

    static void Describe(engine::TypeBuilder<PagelumeTrackable>& t);
};
