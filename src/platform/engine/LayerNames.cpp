#include "platform/engine/LayerNames.h"

#include <array>

namespace engine {

namespace {

constexpr std::array<std::string_view, 32> kLayers = {
    "Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI", "", "",
    // Lesson content: an inset diagram seen only by a page's second camera.
    "Diagram"};

}  // namespace

int LayerNames::NameToLayer(std::string_view name) {
    if (name.empty()) return -1;
    for (std::size_t layer = 0; layer < kLayers.size(); ++layer)
        if (kLayers[layer] == name) return static_cast<int>(layer);
    return -1;
}

std::string_view LayerNames::LayerToName(int layer) {
    return layer >= 0 && layer < static_cast<int>(kLayers.size()) ? kLayers[static_cast<std::size_t>(layer)] : "";
}

}  // namespace engine
