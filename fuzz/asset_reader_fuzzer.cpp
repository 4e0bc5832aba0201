// The asset readers on arbitrary bytes, as a downloaded bundle may hand them: the
// first byte picks the asset type (or a bundle's index), the rest is the file. Documents that read are
// also built in a world and run for a frame, so every component's fields and
// first frame meet what the document says.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>

#include "FuzzSupport.h"
#include "platform/engine/SceneDocument.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Template.h"
#include "platform/engine/assets/AssetLoaders.h"
#include "platform/engine/assets/BundleIndex.h"

namespace {

constexpr const char* kTypes[] = {"Scene",    "Template", "AudioClip",     "VideoClip",   "Texture",
                                  "Sprite",   "Material", "RenderTexture", "LipSyncClip", "BundleIndex"};

void BuildAndRun(const std::string& document) {
    engine::World& world = fuzz::FuzzWorld();
    engine::DocumentLoadOptions options;
    options.documentName = "fuzzed";
    const engine::DocumentLoadResult result = engine::LoadDocumentText(document, options);
    world.RunFrame();
    for (engine::SceneObject* root : result.roots) engine::Destroy(root);
    world.RunFrame();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzWorld();
    fuzz::QuietLog();
    if (size < 1) return 0;
    const std::string type = kTypes[data[0] % std::size(kTypes)];
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    if (type == "Scene") {
        BuildAndRun(text);
        return 0;
    }
    if (type == "BundleIndex") {
        engine::BundleIndex::Parse(text);
        return 0;
    }
    engine::AssetFile file;
    file.name = "fuzzed";
    file.type = type;
    file.path = "fuzzed/asset" + std::string(type == "Material" || type == "RenderTexture" ? ".json" : "");
    file.bytes.assign(data + 1, data + size);
    file.readFile = [](const std::string&) { return std::optional<std::vector<std::uint8_t>>(); };
    const auto asset = engine::AssetLoaders::Global().Load(file);
    if (type == "Template" && asset) {
        auto source = std::dynamic_pointer_cast<engine::Template>(asset.value());
        if (engine::SceneObject* copy = source ? engine::Instantiate(*source) : nullptr) {
            fuzz::FuzzWorld().RunFrame();
            engine::Destroy(copy);
            fuzz::FuzzWorld().RunFrame();
        }
    }
    return 0;
}
