/*
 * Opens font faces with FreeType and gives glyph measures in ems and glyph bitmaps in pixels. Load
 * and FromMemory fill an Impl and pass it to Open, which refuses fonts without outlines. Metrics
 * and Rasterize choose their face through the same FaceFor, so layout and image agree on the
 * glyph, including when Fontconfig had to find another installed font for it. Measures, opened
 * fallback faces and search results are kept in the Impl until the font is destroyed.
 */
#include "platform/engine/render/Font.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <unordered_map>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H
#include FT_OUTLINE_H

#include <fontconfig/fontconfig.h>
#include <nlohmann/json.hpp>

#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"

namespace engine {
namespace {

// Slant of synthesised italics (x shifts by this much per unit of height), as
// FreeType's own oblique transform uses.
constexpr float italicSlant = 0.2126f;

// Two low bits hold the style and the rest the character: 'A' (65) is 260 plain, 261 bold, 262
// italic and 263 both.
std::size_t MetricsKey(char32_t c, FontStyle style) {
    return (static_cast<std::size_t>(c) << 2) | (style.bold ? 1u : 0u) | (style.italic ? 2u : 0u);
}

// An empty result stands for no file, also when the list is absent and arrives as a null value.
std::string FirstExisting(const nlohmann::json& candidates) {
    if (!candidates.is_array()) return {};
    for (const auto& path : candidates)
        if (path.is_string() && std::filesystem::exists(path.get<std::string>())) return path.get<std::string>();
    return {};
}

// The installed font files that have a character, best match first.
std::vector<std::pair<std::string, int>> FontFilesWith(char32_t character) {
    std::vector<std::pair<std::string, int>> files;
    // Loaded on the first call and kept for the whole run, as reading the installed fonts is slow;
    // fonts installed later are not seen.
    static FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return files;
    FcPattern* pattern = FcPatternCreate();
    FcCharSet* wanted = FcCharSetCreate();
    FcCharSetAddChar(wanted, character);
    FcPatternAddCharSet(pattern, FC_CHARSET, wanted);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    // FcFalse keeps fonts that add no new characters to those before them, so the caller has more
    // files to try if the first does not open.
    if (FcFontSet* fonts = FcFontSort(config, pattern, FcFalse, nullptr, &result)) {
        for (int i = 0; i < fonts->nfont; ++i) {
            FcCharSet* has = nullptr;
            FcChar8* file = nullptr;
            int index = 0;
            // The sort ranks fonts by likeness and also returns ones without the character, so
            // each is checked.
            if (FcPatternGetCharSet(fonts->fonts[i], FC_CHARSET, 0, &has) != FcResultMatch || !FcCharSetHasChar(has, character))
                continue;
            if (FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file) != FcResultMatch) continue;
            FcPatternGetInteger(fonts->fonts[i], FC_INDEX, 0, &index);
            // The path is copied into a string here because the font set that owns it is destroyed
            // below. The index picks a face in a file that holds several.
            files.emplace_back(reinterpret_cast<const char*>(file), index);
        }
        FcFontSetDestroy(fonts);
    }
    FcCharSetDestroy(wanted);
    FcPatternDestroy(pattern);
    return files;
}

// Lets a failing path set the message and return null in one statement; callers may pass no error
// string.
std::shared_ptr<Font> Failed(std::string* error, const std::string& message) {
    if (error) *error = message;
    return nullptr;
}

}  // namespace

struct Font::Impl {
    FT_Library library = nullptr;
    FT_Face regular = nullptr;
    FT_Face bold = nullptr;  // null: embolden the regular face
    std::vector<std::uint8_t> bytes;  // the file of a face opened from memory, kept while it lives
    std::string family;
    std::unordered_map<std::size_t, GlyphMetrics> metrics;
    // Faces of other fonts, by file and index, and the face found for each
    // character the family lacks (null: no installed font has it).
    std::map<std::pair<std::string, int>, FT_Face> fallbackFaces;
    std::unordered_map<char32_t, FT_Face> fallbackFor;

    // Faces are closed before the library, which would otherwise free them itself and leave these
    // pointers dangling.
    ~Impl() {
        for (auto& [file, face] : fallbackFaces) FT_Done_Face(face);
        if (bold) FT_Done_Face(bold);
        if (regular) FT_Done_Face(regular);
        if (library) FT_Done_FreeType(library);
    }

    // A bold style without a bold face gets the regular one, and SynthesiseBold then reports that
    // it must be thickened.
    FT_Face StyledFace(FontStyle style) const { return style.bold && bold ? bold : regular; }
    // The face that draws a character: the family's, else the first installed
    // font with a scalable glyph for it, else the family's (its missing-glyph box).
    FT_Face FaceFor(char32_t character, FontStyle style) {
        FT_Face own = StyledFace(style);
        // Control characters are not looked for in other fonts, as a missing glyph is normal for
        // them.
        if (character < 0x20 || FT_Get_Char_Index(own, character) != 0) return own;
        // A null stored for a character no font has is kept too, so the slow search runs once per
        // character. The style is not part of the key.
        auto [found, added] = fallbackFor.try_emplace(character, nullptr);
        if (added) found->second = FindFallback(character);
        return found->second ? found->second : own;
    }
    FT_Face FindFallback(char32_t character) {
        for (const auto& file : FontFilesWith(character)) {
            auto [entry, added] = fallbackFaces.try_emplace(file, nullptr);
            // A file is opened once, even when many characters lead to it; one that fails stays as
            // null and is passed over from then on.
            if (added && FT_New_Face(library, file.first.c_str(), file.second, &entry->second) != 0) entry->second = nullptr;
            FT_Face face = entry->second;
            if (face && FT_IS_SCALABLE(face) && FT_Get_Char_Index(face, character) != 0) return face;
        }
        return nullptr;
    }
    // A fallback face differs from the bold face, so bold is synthesised for it even when the
    // family has a real one.
    bool SynthesiseBold(FontStyle style, FT_Face face) const { return style.bold && face != bold; }
    float Em() const { return static_cast<float>(regular->units_per_EM); }
};

Font::Font(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Font::~Font() = default;

std::shared_ptr<Font> Font::Open(std::unique_ptr<Impl> impl, const std::string& source, std::string* error) {
    // Needs an opened regular face. On failure the Impl dies with this call and closes whatever
    // was opened.
    if (!FT_IS_SCALABLE(impl->regular)) return Failed(error, "font file '" + source + "' has no outlines");
    impl->family = impl->regular->family_name ? impl->regular->family_name : "";
    std::shared_ptr<Font> font(new Font(std::move(impl)));
    font->name = font->familyName();
    return font;
}

std::shared_ptr<Font> Font::Load(const std::string& regularPath, const std::string& boldPath, std::string* error) {
    auto impl = std::make_unique<Impl>();
    if (FT_Init_FreeType(&impl->library) != 0) return Failed(error, "FreeType could not start");
    if (FT_New_Face(impl->library, regularPath.c_str(), 0, &impl->regular) != 0)
        return Failed(error, "cannot open font file '" + regularPath + "'");
    // An empty path is fine and leaves bold to be synthesised, but a path that was given and
    // cannot be opened fails the whole load.
    if (!boldPath.empty() && FT_New_Face(impl->library, boldPath.c_str(), 0, &impl->bold) != 0)
        return Failed(error, "cannot open font file '" + boldPath + "'");
    return Open(std::move(impl), regularPath, error);
}

std::shared_ptr<Font> Font::FromMemory(std::vector<std::uint8_t> bytes, std::string* error) {
    auto impl = std::make_unique<Impl>();
    impl->bytes = std::move(bytes);
    if (FT_Init_FreeType(&impl->library) != 0) return Failed(error, "FreeType could not start");
    // FreeType reads from this buffer without copying it, so the bytes were moved into the Impl
    // first and must not change while the face is open.
    if (FT_New_Memory_Face(impl->library, impl->bytes.data(), static_cast<FT_Long>(impl->bytes.size()), 0,
                           &impl->regular) != 0)
        return Failed(error, "not a font file FreeType can read");
    return Open(std::move(impl), "in memory", error);
}

std::shared_ptr<Font> Font::Default() {
    static std::once_flag once;
    static std::shared_ptr<Font> font;
    // Tried once per run: after a failure the pointer stays null and later calls return null
    // without logging again.
    std::call_once(once, [] {
        const std::string listPath = Resources::Path("fonts.json");
        std::ifstream in(listPath);
        // With exceptions turned off, a missing or malformed file gives a discarded value, which
        // the next test catches.
        const auto list = nlohmann::json::parse(in, nullptr, false);
        if (list.is_discarded() || !list.contains("default")) {
            LogError("fonts list '" + listPath + "' is missing or unreadable");
            return;
        }
        const std::string regular = FirstExisting(list["default"].value("regular", nlohmann::json()));
        if (regular.empty()) {
            LogError("none of the default font files in '" + listPath + "' exists (install fonts-dejavu-core)");
            return;
        }
        std::string error;
        // With no bold file found the path is empty, and Load goes on with the regular face alone.
        font = Load(regular, FirstExisting(list["default"].value("bold", nlohmann::json())), &error);
        if (!font) LogError(error);
    });
    return font;
}

const std::string& Font::familyName() const { return impl_->family; }
// Font units become ems: 1536 units in a 2048-unit em give 0.75. The regular face sets the line
// measures, whatever the style or fallback.
float Font::ascender() const { return impl_->regular->ascender / impl_->Em(); }
float Font::descender() const { return impl_->regular->descender / impl_->Em(); }
float Font::lineHeight() const { return impl_->regular->height / impl_->Em(); }

const GlyphMetrics& Font::Metrics(char32_t character, FontStyle style) {
    const std::size_t key = MetricsKey(character, style);
    // The returned reference stays valid as long as the font, since entries are never erased and
    // an unordered_map does not move its elements when it grows.
    if (auto found = impl_->metrics.find(key); found != impl_->metrics.end()) return found->second;
    GlyphMetrics m;
    FT_Face face = impl_->FaceFor(character, style);
    const FT_UInt index = FT_Get_Char_Index(face, character);
    if (FT_Load_Glyph(face, index, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) == 0) {
        // The em of the face in use, not the family's, as a fallback font may divide its em
        // differently.
        const float em = static_cast<float>(face->units_per_EM);
        const FT_Glyph_Metrics& g = face->glyph->metrics;
        m.advance = g.horiAdvance / em;
        m.left = g.horiBearingX / em;
        m.width = g.width / em;
        m.height = g.height / em;
        // Distance from the baseline to the glyph's lower edge, negative for descenders: a bearing
        // of 1400 and a height of 1500 in a 2000-unit em give -0.05.
        m.bottom = (g.horiBearingY - g.height) / em;
        // Room for the slant: a glyph 0.7 em high leans about 0.15 em further right at its top.
        if (style.italic) m.width += m.height * italicSlant;
        if (impl_->SynthesiseBold(style, face)) {
            // The same twenty-fourth of an em by which Rasterize thickens the outline; change both
            // together or the bold bitmap no longer fits its measures.
            m.advance += 1.0f / 24.0f;
            m.width += 1.0f / 24.0f;
        }
    }
    // A glyph that failed to load is stored with its default measures, so it is not tried again.
    return impl_->metrics.emplace(key, m).first->second;
}

GlyphBitmap Font::Rasterize(char32_t character, FontStyle style, int pixelSize) {
    GlyphBitmap out;
    FT_Face face = impl_->FaceFor(character, style);
    // Set on each call because the face is shared by glyphs of all sizes.
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) != 0) return out;
    // Embedded bitmaps are refused because thickening and slanting work on outlines. Every failure
    // returns the empty bitmap.
    if (FT_Load_Glyph(face, FT_Get_Char_Index(face, character), FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0)
        return out;
    FT_GlyphSlot slot = face->glyph;
    // The strength is in 64ths of a pixel: at 48 pixels it is 128, or 2 pixels. Thickening and
    // slanting must both come before rendering, which replaces the outline with a bitmap.
    if (impl_->SynthesiseBold(style, face)) FT_Outline_Embolden(&slot->outline, pixelSize * 64 / 24);
    if (style.italic) FT_GlyphSlot_Oblique(slot);
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return out;
    const FT_Bitmap& bitmap = slot->bitmap;
    out.width = static_cast<int>(bitmap.width);
    out.height = static_cast<int>(bitmap.rows);
    out.left = slot->bitmap_left;
    out.top = slot->bitmap_top;
    out.pixels.resize(static_cast<std::size_t>(out.width) * out.height);
    // Copied pixel by pixel because FreeType's rows may be padded to a pitch wider than the glyph,
    // while the output rows are packed.
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x)
            out.pixels[static_cast<std::size_t>(y) * out.width + x] = bitmap.buffer[y * bitmap.pitch + x];
    return out;
}

}  // namespace engine
