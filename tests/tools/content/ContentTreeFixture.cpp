/*
 * Sets up the source tree that the build and verify tests share, then offers ways to change it,
 * build it and read back what was built. The constructor writes the whole tree for each test, so a
 * test may overwrite or add files before calling Build without touching another test's input. The
 * scenes refer to assets by name, and those names decide which bundles depend on which.
 */
#include "tools/content/ContentTreeFixture.h"

#include <fstream>
#include <sstream>

#include "platform/engine/Random.h"
#include "platform/engine/render/Texture2D.h"

namespace {

// Gives the JSON of a scene with one root object carrying PrefabUnloader, without which the build
// reports a fault. The extra component is spliced in as raw JSON; when it is empty its comma is
// left out too, or the list would end in a comma and not parse.
std::string ExperienceScene(const std::string& root, const std::string& extraComponent = "") {
    return R"({ "objects": [ { "name": ")" + root + R"(", "components": [ { "type": "PrefabUnloader" })" +
           (extraComponent.empty() ? "" : ", " + extraComponent) + " ] } ] }";
}

}  // namespace

ContentTreeFixture::ContentTreeFixture() {
    WriteSource("content.json", R"({ "platformFolders": ["android-1-2-0", "android-dev-1-2-0"], "manifestName": "Manifest.json",
        "appVersion": "1.2.0", "bundleVersionCode": "7", "books": ["sci", "math"] })");
    WriteSource("shared/common/sounds/chime.wav", "RIFF chime");
    WriteSource("shared/common/templates/Bell.json",
                R"({ "objects": [ { "name": "Bell", "components": [ { "type": "Speaker", "fields": { "clip": { "asset": "chime", "type": "AudioClip" } } } ] } ] })");
    // No scene names this picture's bundle, which gives the build its warning about an unused
    // shared bundle.
    WritePicture("shared/extra/textures/star.png", 9);

    WriteSource("books/sci/book.json", R"({ "name": "Science 4", "category": "Science", "description": "Water and weather",
        "pages": [ { "target": "sci_p1", "image": "pages/p1.png", "width": 0.2, "experience": "p1", "title": "The water cycle" },
                   { "target": "sci_p2", "image": "pages/p2.png", "width": 0.2, "experience": "p2", "title": "Clouds", "sizeMultiplier": 1.5 } ] })");
    WritePicture("books/sci/cover.png", 1);
    WritePicture("books/sci/pages/p1.png", 2);
    WritePicture("books/sci/pages/p2.png", 3);
    // Both assets named here live in the shared bundle "common", so this experience gets it as a
    // dependency.
    WriteSource("books/sci/experiences/p1/scenes/Page1.json",
                ExperienceScene("Water", R"({ "type": "Speaker", "fields": { "clip": { "asset": "chime", "type": "AudioClip" }, "bell": { "asset": "Bell" } } })"));
    WriteSource("books/sci/experiences/p1/scenes/Page1b.json", ExperienceScene("Rain"));
    WriteSource("books/sci/experiences/p2/scenes/Page2.json",
                ExperienceScene("Clouds", R"({ "type": "Speaker", "fields": { "clip": { "asset": "voice" } } })"));
    // The clip lies in the experience's own sounds folder, so p2 needs no shared bundle.
    WriteSource("books/sci/experiences/p2/sounds/voice.wav", "RIFF voice");

    // This book gets no cover.png: the build must warn about that and still succeed.
    WriteSource("books/math/book.json", R"({ "name": "Math 3", "category": "Math", "description": "Counting",
        "pages": [ { "target": "math_p1", "image": "pages/p1.png", "width": 0.25, "experience": "p1", "title": "Count the bells" } ] })");
    WritePicture("books/math/pages/p1.png", 4);
    WriteSource("books/math/experiences/p1/scenes/Count.json",
                ExperienceScene("Count", R"({ "type": "Speaker", "fields": { "clip": { "asset": "chime" } } })"));
}

// Replaces the file if it exists. The stream is a temporary that closes at the end of its
// statement, so the text is on disk before a following Build reads it.
void ContentTreeFixture::WriteSource(const std::string& relative, const std::string& text) const {
    const std::filesystem::path file = source() / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// Fills the picture with random colours. Seeding right before the loop makes the pattern depend on
// the seed and not on numbers drawn earlier. A failed save ends only this method, since
// ASSERT_TRUE just returns; the constructor would carry on.
void ContentTreeFixture::WritePicture(const std::string& relative, int seed) const {
    const std::filesystem::path file = source() / relative;
    std::filesystem::create_directories(file.parent_path());
    engine::Texture2D picture(64, 48);
    engine::Random::InitState(seed);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.SetPixel(x, y, engine::Color(engine::Random::value(), engine::Random::value(), engine::Random::value(), 1));
    ASSERT_TRUE(picture.SavePng(file.string()));
}

// The empty list leaves the choice of platform folders to content.json; names given there would
// take its place.
tools::BuildOutcome ContentTreeFixture::Build() const { return tools::BuildServerFolder({source(), out(), {}, ""}); }

// A file that cannot be opened reads as empty text, so a missing file and an empty one look the
// same to the caller.
std::string ContentTreeFixture::Read(const std::string& relative) const {
    std::ifstream in(test.dataPath() / relative, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}
