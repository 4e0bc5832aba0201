/*
 * Walks the placed glyphs once, fetches each visible one from the font's atlas at the pixel size
 * it will show at, and appends a coloured quad to the mesh for that glyph's atlas page. During the
 * walk the parts are indexed by page number, so pages this layout doesn't use leave empty slots,
 * removed at the end.
 */
#include "platform/engine/render/TextMeshBuilder.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/render/GlyphAtlas.h"

namespace engine {

std::vector<TextMeshPart> TextMeshBuilder::Build(const std::shared_ptr<Font>& font, const TextLayoutResult& layout,
                                                 std::span<const TextRun> runs, Color color, float pixelsPerUnit,
                                                 Vector2 origin) {
    std::vector<TextMeshPart> parts;
    if (!font) return parts;
    GlyphAtlas& atlas = GlyphAtlas::For(font);
    pixelsPerUnit = std::max(pixelsPerUnit, 1e-3f);
    for (const PlacedGlyph& g : layout.glyphs) {
        if (!g.visible || g.size <= 0) continue;
        // Raster sizes stay within 4 to 192 pixels and scale makes up the difference: size 300 at
        // 1 pixel per unit is rasterised at 192 and its quad enlarged by 300 / 192 = 1.5625.
        const int pixelSize = std::clamp(static_cast<int>(std::lround(g.size * pixelsPerUnit)), 4, 192);
        const AtlasGlyph& a = atlas.Get(g.character, g.style, pixelSize);
        if (a.size.x <= 0) continue;
        while (parts.size() <= a.page) parts.push_back({nullptr, std::make_shared<Mesh>()});
        TextMeshPart& part = parts[a.page];
        part.page = atlas.pages()[a.page];
        const float scale = g.size / pixelSize;  // layout units per raster pixel
        const Vector2 topLeft = origin + g.pen + a.offset * scale;
        const Vector2 bottomRight = topLeft + Vector2(a.size.x, -a.size.y) * scale;
        const auto& style = g.run < runs.size() ? runs[g.run].style : TextStyle{};
        Color c = style.color.value_or(color);
        // A run's own colour still fades with the label: alphas 0.5 and 0.5 give 0.25. The label's
        // colour already carries its alpha, so it is not multiplied twice.
        c.a *= style.color ? color.a : 1;
        Mesh& m = *part.mesh;
        const auto base = static_cast<std::uint32_t>(m.vertices.size());
        // Corners go bottom left, bottom right, top right, top left; the uv list below must keep
        // the same order.
        m.vertices.insert(m.vertices.end(), {{topLeft.x, bottomRight.y, 0}, {bottomRight.x, bottomRight.y, 0},
                                             {bottomRight.x, topLeft.y, 0}, {topLeft.x, topLeft.y, 0}});
        m.uv.insert(m.uv.end(), {{a.uvMin.x, a.uvMin.y}, {a.uvMax.x, a.uvMin.y}, {a.uvMax.x, a.uvMax.y},
                                 {a.uvMin.x, a.uvMax.y}});
        m.colors.insert(m.colors.end(), 4, c);
        m.triangles.insert(m.triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    std::erase_if(parts, [](const TextMeshPart& p) { return !p.page; });
    for (auto& part : parts) {
        part.mesh->normals.assign(part.mesh->vertices.size(), Vector3(0, 0, -1));
        part.mesh->MarkChanged();
    }
    return parts;
}

}  // namespace engine
