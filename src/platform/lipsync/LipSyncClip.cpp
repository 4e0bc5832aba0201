/*
 * Builds lip-sync clips from a document and the sound it names, and samples their mouth shape at a
 * given time. Load reads from disk and gives FromDocument a reader that resolves the sound's path
 * against the document's folder; FromDocument parses, decodes and ends in Create. Problems with
 * reading, parsing or decoding come back as failed results, each caller adding its context to the
 * message. The constructor sorts the keys by time, which the binary search in ShapeAt relies on.
 */
#include "platform/lipsync/LipSyncClip.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <span>
#include <stdexcept>

#include "platform/engine/audio/AudioClip.h"
#include "platform/lipsync/LipSyncDocument.h"

namespace lipsync {
namespace {

using ClipResult = engine::Result<std::shared_ptr<LipSyncClip>>;

std::optional<std::vector<std::uint8_t>> ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) return std::nullopt;
    return bytes;
}

// "greeting" for greeting.lipsync.json, greeting.json or greeting.
std::string ClipName(const std::filesystem::path& document) {
    std::string name = document.filename().string();
    // The order matters: ".json" has to go before ".lipsync" can be at the end. The strict size
    // test keeps a file named just ".json" from ending up with an empty name.
    for (std::string_view suffix : {".json", ".lipsync"})
        if (name.size() > suffix.size() && name.ends_with(suffix)) name.resize(name.size() - suffix.size());
    return name;
}

}  // namespace

LipSyncClip::LipSyncClip(std::string clipName, std::shared_ptr<engine::AudioClip> audio,
                         std::vector<MouthShapeKey> shapes)
    : audio_(std::move(audio)), shapes_(std::move(shapes)) {
    name = std::move(clipName);
    // Stable, so keys with equal times keep their given order and ShapeAt uses the last of them.
    std::stable_sort(shapes_.begin(), shapes_.end(),
                     [](const MouthShapeKey& a, const MouthShapeKey& b) { return a.time < b.time; });
}

std::shared_ptr<LipSyncClip> LipSyncClip::Create(std::string name, std::shared_ptr<engine::AudioClip> audio,
                                                 std::vector<MouthShapeKey> shapes) {
    // length() dereferences the audio unchecked, so a clip must not exist without it.
    if (!audio) throw std::invalid_argument("a lip-sync clip needs its audio");
    return std::shared_ptr<LipSyncClip>(new LipSyncClip(std::move(name), std::move(audio), std::move(shapes)));
}

ClipResult LipSyncClip::Load(const std::filesystem::path& document) {
    const std::optional<std::vector<std::uint8_t>> bytes = ReadFile(document);
    if (!bytes) return ClipResult::Fail(document.string() + ": cannot be read");
    const std::filesystem::path folder = document.parent_path();
    ClipResult clip =
        FromDocument(ClipName(document), std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()),
                     [&folder](const std::string& relative) { return ReadFile(folder / relative); });
    if (!clip) return ClipResult::Fail(document.string() + ": " + clip.error());
    return clip;
}

ClipResult LipSyncClip::FromDocument(std::string name, std::string_view text, const FileReader& readFile) {
    engine::Result<LipSyncDocument> document = LipSyncDocument::Parse(text);
    if (!document) return ClipResult::Fail(document.error());
    const std::string& audioFile = document.value().audio;
    const std::optional<std::vector<std::uint8_t>> audioBytes = readFile(audioFile);
    if (!audioBytes) return ClipResult::Fail("its sound " + audioFile + " cannot be read");
    auto audio = engine::AudioClip::Decode(name, std::as_bytes(std::span(*audioBytes)));
    if (!audio) return ClipResult::Fail("its sound " + audioFile + ": " + audio.error());
    return ClipResult::Ok(Create(std::move(name), std::move(audio).value(), std::move(document.value().shapes)));
}

float LipSyncClip::length() const { return audio_->length(); }

// Finds the last key at or before the time and fades it in over blendTime while the key before it
// fades out. With keys at 0 and 1 s, both of intensity 1, and a blendTime of 0.08, time 1.02 gives
// 0.02 / 0.08 = 0.25 of the second shape and 0.75 of the first. A blendTime of 0 or less switches
// at once.
MouthShape LipSyncClip::ShapeAt(float time, float blendTime) const {
    MouthShape shape;
    auto next = std::upper_bound(shapes_.begin(), shapes_.end(), time,
                                 [](float t, const MouthShapeKey& key) { return t < key.time; });
    // Before the first key, or with no keys, the mouth is at rest.
    if (next == shapes_.begin()) return shape;
    const MouthShapeKey& current = *std::prev(next);
    const float in = blendTime > 0 ? std::clamp((time - current.time) / blendTime, 0.0f, 1.0f) : 1.0f;
    shape.Add(current.shape, in * current.intensity);
    // The first key has nothing before it, so it grows out of rest.
    if (std::prev(next) != shapes_.begin() && in < 1) {
        const MouthShapeKey& before = *std::prev(next, 2);
        shape.Add(before.shape, (1 - in) * before.intensity);
    }
    return shape;
}

}  // namespace lipsync
