#pragma once
// The names of the object layers (0..31), so that content and scripts can name a
// layer ("Diagram") rather than number it. The table is the project's: the
// engine's built-in layers and the layers the lesson content draws apart.
#include <string_view>

namespace engine {

struct LayerNames {
    /// The layer of that name, or -1 when no layer has it.
    static int NameToLayer(std::string_view name);
    /// The name of a layer, or "" for an unnamed one.
    static std::string_view LayerToName(int layer);
};

}  // namespace engine
