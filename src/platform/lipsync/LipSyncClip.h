#pragma once
// A lip-sync clip: a sound and the timed track of mouth shapes that goes with
// it. Stored as a lip-sync document (see LipSyncDocument.h) beside its sound.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Asset.h"
#include "platform/engine/Result.h"
#include "platform/lipsync/MouthShape.h"
#include "platform/lipsync/MouthShapeKey.h"

namespace engine {
class AudioClip;
}

namespace lipsync {

class LipSyncClip : public engine::Asset {
public:
    /// The type name documents and bundles use.
    static constexpr std::string_view kAssetType = "LipSyncClip";
    std::string_view AssetType() const override { return kAssetType; }

    /// Gives the bytes of a file by its path relative to the document's folder,
    /// or nothing when it is missing.
    using FileReader = std::function<std::optional<std::vector<std::uint8_t>>(const std::string& relative)>;

    /// A clip from its parts; the keys are sorted by time. Throws
    /// std::invalid_argument without audio.
    static std::shared_ptr<LipSyncClip> Create(std::string name, std::shared_ptr<engine::AudioClip> audio,
                                               std::vector<MouthShapeKey> shapes);
    /// Reads a lip-sync document and the sound it names. The clip is named
    /// after the document: "greeting" for greeting.lipsync.json or greeting.json.
    /// A failure's message names the file.
    static engine::Result<std::shared_ptr<LipSyncClip>> Load(const std::filesystem::path& document);
    /// Makes a clip from a document's text, reading its sound through readFile
    /// (as a bundle hands files over).
    static engine::Result<std::shared_ptr<LipSyncClip>> FromDocument(std::string name, std::string_view text,
                                                                     const FileReader& readFile);

    /// The sound played.
    const std::shared_ptr<engine::AudioClip>& audio() const { return audio_; }
    /// The mouth-shape keys in time order.
    const std::vector<MouthShapeKey>& shapes() const { return shapes_; }
    /// Seconds: the sound's length.
    float length() const;

    /// The mouth at a time: the key in force, blended in from the one before it
    /// over blendTime seconds. Rest before the first key.
    MouthShape ShapeAt(float time, float blendTime) const;

private:
    LipSyncClip(std::string clipName, std::shared_ptr<engine::AudioClip> audio, std::vector<MouthShapeKey> shapes);

    std::shared_ptr<engine::AudioClip> audio_;
    std::vector<MouthShapeKey> shapes_;
};

}  // namespace lipsync
