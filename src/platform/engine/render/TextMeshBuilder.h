#pragma once
// Turns laid-out text into quads over a font's glyph atlas: one mesh per atlas
// page, vertex colours from the runs (the label's colour where a run has none).
#include <memory>
#include <span>
#include <vector>

#include "platform/engine/render/Font.h"
#include "platform/engine/render/Mesh.h"
#include "platform/engine/render/TextLayout.h"
#include "platform/engine/render/Texture2D.h"

namespace engine {

/// The quads of the characters found on one atlas page.
struct TextMeshPart {
    std::shared_ptr<Texture2D> page;
    std::shared_ptr<Mesh> mesh;
};

class TextMeshBuilder {
public:
    /// Builds the quads of a layout in its own coordinates (box top-left origin,
    /// y up) moved by origin. pixelsPerUnit is how many screen pixels one layout
    /// unit covers; glyphs are rasterised at that resolution for sharp edges.
    static std::vector<TextMeshPart> Build(const std::shared_ptr<Font>& font, const TextLayoutResult& layout,
                                           std::span<const TextRun> runs, Color color, float pixelsPerUnit = 1,
                                           Vector2 origin = Vector2(0));
};

}  // namespace engine
