#pragma once
// A font family loaded with FreeType: a regular face and, when available, a bold
// face; italic is slanted from the upright face. A character neither face has is
// taken from another installed font that has it (found through fontconfig).
// Metrics are in ems (multiply by the font size for pixels) so layout does not
// depend on a raster size.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Asset.h"

namespace engine {

/// The shape of one character in ems, y up from the baseline.
struct GlyphMetrics {
    float advance = 0;  ///< pen movement to the next character
    float left = 0;     ///< left edge of the ink from the pen
    float bottom = 0;   ///< bottom edge of the ink from the baseline
    float width = 0;    ///< ink width
    float height = 0;   ///< ink height
};

/// One character rasterised as 8-bit coverage, rows top to bottom.
struct GlyphBitmap {
    int width = 0, height = 0;
    int left = 0;  ///< pixels from the pen to the bitmap's left column
    int top = 0;   ///< pixels from the baseline up to the bitmap's top row
    std::vector<std::uint8_t> pixels;
};

/// Bold and italic selection of a face.
struct FontStyle {
    bool bold = false;
    bool italic = false;
    friend bool operator==(const FontStyle&, const FontStyle&) = default;
};

class Font : public Asset {
public:
    std::string_view AssetType() const override { return "Font"; }

    /// Loads a family from a regular face and an optional bold face (empty path:
    /// bold is thickened from the regular face). Returns nullptr and sets error on failure.
    static std::shared_ptr<Font> Load(const std::string& regularPath, const std::string& boldPath,
                                      std::string* error = nullptr);
    /// Loads a family from the bytes of one font file (a content bundle's font);
    /// bold is thickened from it. Returns nullptr and sets error on failure.
    static std::shared_ptr<Font> FromMemory(std::vector<std::uint8_t> bytes, std::string* error = nullptr);
    /// The system font named in resources/fonts.json (DejaVu Sans), loaded once;
    /// nullptr (and an error line) when none of its files exist.
    static std::shared_ptr<Font> Default();

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    /// Family name as the font file states it.
    const std::string& familyName() const;
    /// Height above the baseline of the tallest characters, in ems.
    float ascender() const;
    /// Depth below the baseline (negative), in ems.
    float descender() const;
    /// Distance between baselines of consecutive lines, in ems.
    float lineHeight() const;
    /// Metrics of a character (cached); a character no installed font has gets
    /// the font's missing-glyph box.
    const GlyphMetrics& Metrics(char32_t character, FontStyle style);
    /// Rasterises a character at a pixel size.
    GlyphBitmap Rasterize(char32_t character, FontStyle style, int pixelSize);

private:
    struct Impl;
    explicit Font(std::unique_ptr<Impl> impl);
    // Checks a family's opened regular face and makes the font of it.
    static std::shared_ptr<Font> Open(std::unique_ptr<Impl> impl, const std::string& source, std::string* error);
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
