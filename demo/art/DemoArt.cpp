// pagelume-demo-art RECIPE ROOT: draws the demo books' page pictures, covers and
// sprites, writes their tones and draws the frames of their videos, as the recipe
// lists them, into ROOT.
//   { "pictures": [ { "file", "kind": "page" | "cover" | "sprite", "title", "book", "number",
//                     "lines": [...], "seed", "color",
//                     "shape": "star" | "circle" | "drop" | "square" | "block" | "triangle" | "ring" | "play" | "pause" } ],
//     "tones": [ { "file", "hz", "seconds" } ],
//     "videos": [ { "file", "frames", "width", "height", "days" } ] }
// A video's frames (a seed growing into a flower over its days) go to
// ROOT/<file>.frames/0000.png, ...; the build encodes them into the file at the
// entry's "rate", with its "narration" spoken in its "voice" as the sound.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <random>

#include <nlohmann/json.hpp>

#include "Canvas.h"

namespace {

using demo::Canvas;
using demo::Rgba;
using Json = nlohmann::json;
namespace fs = std::filesystem;

// Borrowed handles: the FreeType library in main owns both faces and frees them, so they must not
// be used after it is released.
struct Faces {
    FT_Face regular = nullptr, bold = nullptr;
};

// Scatter picks from this with an index drawn from 0 to 9, so the number of entries and that range
// must change together.
const Rgba kPalette[] = {{230, 57, 70}, {29, 53, 87}, {69, 123, 157}, {42, 157, 143}, {233, 196, 106},
                         {244, 162, 97}, {38, 70, 83}, {131, 56, 236}, {255, 190, 11}, {20, 20, 20}};

// Shapes of many sizes and colours, one or two in each cell of a grid over the
// area: corners and edges a tracker finds again all over the picture.
void Scatter(Canvas& canvas, std::mt19937& random, int columns, int rows, int top, int bottom) {
    // The generator comes in by reference and each draw advances it. Adding, removing or
    // reordering draws below therefore changes every later shape for the same seed.
    std::uniform_real_distribution<float> unit{0, 1}, size{10, 60};
    std::uniform_int_distribution<int> kind(0, 5), color(0, 9), extra(0, 1);
    const float cellWidth = float(canvas.width()) / columns, cellHeight = float(bottom - top) / rows;
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column)
            for (int n = 0, count = 1 + extra(random); n < count; ++n) {
                // The centre falls anywhere inside its own cell, while the shape may reach into
                // the neighbours. A page's 9 by 12 grid has cells 100 wide and (1165 - 110) / 12,
                // about 88, high.
                const float cx = (column + unit(random)) * cellWidth, cy = top + (row + unit(random)) * cellHeight;
                const float s = size(random);
                const Rgba c = kPalette[color(random)];
                switch (kind(random)) {
                    case 0: canvas.FillCircle(cx, cy, s / 2, c); break;
                    case 1: canvas.Ring(cx, cy, s / 2, 5, c); break;
                    case 2: canvas.FillTriangle(cx, cy - s / 2, cx + s / 2, cy + s / 2, cx - s / 2, cy + s / 3, c); break;
                    case 3: canvas.FillStar(cx, cy, s / 2, s / 5, 5, c); break;
                    case 4: canvas.FillRect(int(cx - s / 2), int(cy - s / 3), int(cx + s / 2), int(cy + s / 3), c); break;
                    default: canvas.Line(cx - s / 2, cy, cx + s / 2, cy + s / 3, 4, c); break;
                }
            }
}

// Paints from back to front: paper noise, header band, scattered shapes, half-clear panels, then
// text. The panels must come after Scatter and before their text, or the shapes would run through
// the words.
void DrawPage(const Json& recipe, const Faces& faces, const std::string& path) {
    const unsigned seed = recipe.value("seed", 1u);
    const Rgba accent = demo::ParseColor(recipe.value("color", std::string("#1D3557")));
    Canvas page(900, 1200, {247, 241, 227});
    page.Noise(28, 0.25f, seed);
    // The next seed gives the fine grain a random grid of its own instead of repeating the values
    // of the coarse one.
    page.Noise(5, 0.10f, seed + 1);
    page.FillRect(0, 0, 900, 110, accent);
    page.Text(faces.bold, 38, 40, 70, recipe.value("book", std::string()), {255, 255, 255});
    const std::string number = std::to_string(recipe.value("number", 1));
    // Right-aligns the number so that it ends at x = 860, which mirrors the 40 pixel margin of the
    // book name: a number 45 wide starts at 815.
    page.Text(faces.bold, 38, 860 - Canvas::TextWidth(faces.bold, 38, number), 70, number, {255, 255, 255});
    std::mt19937 random(seed);
    Scatter(page, random, 9, 12, 110, 1165);
    // Alpha 160 covers about 63%, so the shapes stay faintly visible behind the title.
    page.FillRect(25, 130, 875, 225, {247, 241, 227, 160});
    page.Text(faces.bold, 60, 40, 200, recipe.value("title", std::string()), accent);
    page.FillRect(25, 885, 875, 1070, {247, 241, 227, 160});
    // Baselines run 930, 974, 1018, 1062 and the panel ends at 1070, so four lines fit on it; a
    // fifth at 1106 would lie below.
    int y = 930;
    for (const auto& line : recipe.value("lines", Json::array())) {
        page.Text(faces.regular, 30, 40, y, line.get<std::string>(), {30, 30, 30});
        y += 44;
    }
    // Blocks 15 wide repeat every 30 pixels and alternate in colour: x = 0 is dark, 30 takes the
    // accent, 60 is dark again.
    for (int x = 0; x < 900; x += 30) page.FillRect(x, 1170, x + 15, 1200, x % 60 ? accent : Rgba{30, 30, 30});
    if (!page.SavePng(path)) throw std::runtime_error("cannot write " + path);
}

void DrawCover(const Json& recipe, const Faces& faces, const std::string& path) {
    const Rgba accent = demo::ParseColor(recipe.value("color", std::string("#1D3557")));
    Canvas cover(600, 800, accent);
    cover.Noise(40, 0.3f, recipe.value("seed", 1u));
    std::mt19937 random(recipe.value("seed", 1u));
    // Shape centres stay between y 420 and 780, which leaves the area around the title's baseline
    // at 260 free.
    Scatter(cover, random, 6, 4, 420, 780);
    const std::string title = recipe.value("title", std::string());
    // Centres by measured width: a 400 pixel title starts at 100. The measuring size must equal
    // the drawing size.
    cover.Text(faces.bold, 52, (600 - Canvas::TextWidth(faces.bold, 52, title)) / 2, 260, title, {255, 255, 255});
    if (!cover.SavePng(path)) throw std::runtime_error("cannot write " + path);
}

void DrawSprite(const Json& recipe, const std::string& path) {
    const Rgba color = demo::ParseColor(recipe.value("color", std::string("#FFBE0B")));
    // Starts fully transparent, so whatever the shape does not touch stays see-through in the PNG.
    // An unknown shape name falls through to the circle.
    Canvas sprite(256, 256, {0, 0, 0, 0});
    const std::string shape = recipe.value("shape", std::string("circle"));
    if (shape == "star")
        sprite.FillStar(128, 132, 120, 50, 5, color);
    else if (shape == "drop") {
        // The circle spans y 80 to 240. The triangle's base at y = 130 reaches 72 to each side,
        // just inside the circle's half-width of about 74 there, so the outline joins without
        // corners sticking out.
        sprite.FillCircle(128, 160, 80, color);
        sprite.FillTriangle(128, 10, 200, 130, 56, 130, color);
    } else if (shape == "square")
        sprite.FillRect(16, 16, 240, 240, color);
    else if (shape == "block")  // a square to the edges, for bars and walls that meet
        sprite.FillRect(0, 0, 256, 256, color);
    else if (shape == "triangle")
        sprite.FillTriangle(128, 12, 244, 232, 12, 232, color);
    else if (shape == "ring")
        sprite.Ring(128, 128, 112, 16, color);
    else if (shape == "play")
        sprite.FillTriangle(48, 24, 232, 128, 48, 232, color);
    else if (shape == "pause") {
        // Two bars 60 wide with a gap of 40 leave 48 free on both sides.
        sprite.FillRect(48, 32, 108, 224, color);
        sprite.FillRect(148, 32, 208, 224, color);
    } else
        sprite.FillCircle(128, 128, 120, color);
    if (!sprite.SavePng(path)) throw std::runtime_error("cannot write " + path);
}

// A short bell-like tone: a sine with a falling envelope, 16-bit mono WAV.
void WriteTone(const Json& recipe, const std::string& path) {
    const int rate = 22050;
    const double hz = recipe.value("hz", 880.0), seconds = recipe.value("seconds", 0.4);
    // The count fixes both size fields before any sample is written: 0.4 s gives 8820 frames and
    // 17640 data bytes.
    const auto frames = static_cast<std::uint32_t>(rate * seconds);
    std::ofstream out(path, std::ios::binary);
    // Writes the value's bytes as they lie in memory. WAV fields are little-endian, so this relies
    // on a little-endian host.
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The size counts what follows this field: 4 for "WAVE", 24 for the format chunk, 8 for the
    // data header, then two bytes per frame.
    u32(36 + frames * 2);
    out.write("WAVEfmt ", 8);
    u32(16);                         // format chunk size
    u16(1);                          // PCM
    u16(1);                          // one channel
    u32(rate);
    u32(rate * 2);                   // bytes per second
    u16(2);                          // bytes per frame
    u16(16);                         // bits per sample
    out.write("data", 4);
    u32(frames * 2);
    for (std::uint32_t i = 0; i < frames; ++i) {
        const double t = double(i) / rate;
        // Peaks at 12000 of 32767, and the envelope falls to about 9% after 0.4 s. Going through
        // int16_t first keeps the sign of negative samples in the two bytes written.
        u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(12000 * std::sin(2 * M_PI * hz * t) * std::exp(-6 * t))));
    }
    if (!out) throw std::runtime_error("cannot write " + path);
}

// One frame of the growing plant, at `t` from 0 (a seed in the soil) to 1 (in flower).
void DrawPlantFrame(Canvas& frame, const Faces& faces, float t, int day) {
    // All positions and sizes derive from the frame's width and height, so the drawing scales with
    // the recipe. The ground starts three quarters down.
    const int w = frame.width(), h = frame.height(), ground = h * 3 / 4;
    const float pi = 3.14159265f;
    // The yellow disc crosses from 10% to 90% of the width in an arc: its centre is at 0.25 h at
    // both ends and 0.13 h halfway.
    frame.FillCircle(w * (0.1f + 0.8f * t), h * (0.25f - 0.12f * std::sin(pi * t)), h / 10.0f, {255, 202, 58});
    frame.FillRect(0, ground, w, h, {121, 85, 61});
    frame.FillCircle(w / 2.0f, ground + h / 12.0f, h / 30.0f, {230, 200, 140});
    // The stem grows from t = 0.1 to 0.7. At t = 0.4 it is half grown, so with h = 144 the ground
    // is at 108 and the top at 72.
    const float grown = std::clamp((t - 0.1f) / 0.6f, 0.0f, 1.0f);
    const float top = ground - grown * h * 0.5f;
    if (grown > 0) frame.Line(w / 2.0f, float(ground), w / 2.0f, top, 3, {56, 142, 60});
    // One value serves as the leaves' distance from the stem and the scale of their radius. They
    // start at t = 0.35, when the stem is about 0.21 h tall and has just passed the lower leaf's
    // height of 0.2 h.
    const float leaves = std::clamp((t - 0.35f) / 0.35f, 0.0f, 1.0f) * h / 10.0f;
    if (leaves > 0) {
        const float y = ground - h * 0.2f;
        frame.FillCircle(w / 2.0f - leaves, y, leaves * 0.6f, {102, 187, 106});
        frame.FillCircle(w / 2.0f + leaves, y - h / 20.0f, leaves * 0.6f, {102, 187, 106});
    }
    // Opens from t = 0.75 to 0.95, after the stem stops at 0.7, so the flower grows in place on a
    // fixed `top`.
    const float flower = std::clamp((t - 0.75f) / 0.2f, 0.0f, 1.0f) * h / 9.0f;
    if (flower > 0) {
        frame.FillStar(w / 2.0f, top, flower, flower * 0.45f, 6, {233, 30, 99});
        frame.FillCircle(w / 2.0f, top, flower * 0.3f, {255, 235, 59});
    }
    frame.Text(faces.bold, h / 9, 8, h / 9 + 4, "Day " + std::to_string(day), {29, 53, 87});
}

void DrawVideoFrames(const Json& recipe, const Faces& faces, const fs::path& folder) {
    const int count = recipe.value("frames", 48), days = recipe.value("days", 10);
    fs::create_directories(folder);
    for (int n = 0; n < count; ++n) {
        // Dividing by count - 1 makes the last frame land on exactly 1. A single frame shows the
        // finished flower and avoids 0 / 0.
        const float t = count > 1 ? float(n) / float(count - 1) : 1.0f;
        Canvas frame(recipe.value("width", 192), recipe.value("height", 144), {187, 222, 251});
        // With 10 days, t = 0.5 is day 6. At t = 1 the product is 10, which the minimum holds at 9
        // so that the label ends at day 10 and not 11.
        DrawPlantFrame(frame, faces, t, 1 + std::min(days - 1, int(t * days)));
        char name[16];
        // Zero padding keeps the names in frame order when sorted as text.
        std::snprintf(name, sizeof name, "%04d.png", n);
        if (!frame.SavePng((folder / name).string())) throw std::runtime_error("cannot write " + (folder / name).string());
    }
}

// Tries the paths in their listed order and returns the first that exists and that FreeType can
// open, which it reports with 0. A file that exists but does not open is passed over.
FT_Face LoadFace(FT_Library library, const Json& candidates) {
    for (const auto& path : candidates) {
        FT_Face face = nullptr;
        if (fs::exists(path.get<std::string>()) && !FT_New_Face(library, path.get<std::string>().c_str(), 0, &face)) return face;
    }
    throw std::runtime_error("no font file of resources/fonts.json exists (install fonts-dejavu-core)");
}

}  // namespace

// Exits with 2 for a wrong argument count, 1 for any failure reported as an exception and 0 on
// success. The first failure ends the run, and files already written stay.
int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: pagelume-demo-art RECIPE FONTS_JSON ROOT\n";
        return 2;
    }
    try {
        std::ifstream recipeFile(argv[1]), fontsFile(argv[2]);
        const Json recipe = Json::parse(recipeFile), fonts = Json::parse(fontsFile);
        FT_Library library;
        if (FT_Init_FreeType(&library)) throw std::runtime_error("FreeType does not start");
        // Released with its faces on every way out.
        const std::unique_ptr<FT_LibraryRec_, FT_Error (*)(FT_Library)> libraryOwner(library, FT_Done_FreeType);
        // If the bold face is not found, the exception still releases the regular one through
        // libraryOwner, which is why that is set up first.
        const Faces faces{LoadFace(library, fonts["default"]["regular"]), LoadFace(library, fonts["default"]["bold"])};
        const fs::path root = argv[3];
        for (const auto& picture : recipe.value("pictures", Json::array())) {
            // "file" is required, and `at` throws without it; the optional keys go through `value`
            // with a default. Any kind other than cover or sprite is drawn as a page.
            const fs::path file = root / picture.at("file").get<std::string>();
            fs::create_directories(file.parent_path());
            const std::string kind = picture.value("kind", std::string("page"));
            if (kind == "cover") DrawCover(picture, faces, file.string());
            else if (kind == "sprite") DrawSprite(picture, file.string());
            else DrawPage(picture, faces, file.string());
        }
        for (const auto& tone : recipe.value("tones", Json::array())) {
            const fs::path file = root / tone.at("file").get<std::string>();
            fs::create_directories(file.parent_path());
            WriteTone(tone, file.string());
        }
        for (const auto& video : recipe.value("videos", Json::array()))
            DrawVideoFrames(video, faces, root / (video.at("file").get<std::string>() + ".frames"));
    } catch (const std::exception& e) {
        std::cerr << "pagelume-demo-art: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
