// A downloaded bundle file on arbitrary bytes: opened, verified, its index read,
// and every asset it lists read through the asset readers. Mutations go inside
// the archive (BundleMutator), so they pass its checksums.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <optional>
#include <string>

#include "BundleMutator.h"
#include "FuzzSupport.h"
#include "platform/engine/assets/AssetLoaders.h"
#include "platform/engine/assets/BundleArchive.h"
#include "platform/engine/assets/BundleIndex.h"

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t maxSize, unsigned seed) {
    return fuzz::MutateBundle(data, size, maxSize, seed, LLVMFuzzerMutate);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The first call registers the component types and builds the world; later inputs reuse both,
    // so one process runs them all in the same world.
    fuzz::FuzzWorld();
    fuzz::QuietLog();
    const std::string path = fuzz::ScratchPath("fuzzed.bundle").string();
    // The unnamed stream is destroyed at the end of this statement, which closes the file before
    // Open reads it by path. Truncating matters because every input reuses that path: a shorter
    // one would otherwise keep the tail of a longer one.
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), size);
    const auto archive = engine::BundleArchive::Open(path);
    if (!archive) return 0;
    const auto& bundle = archive.value();
    if (!bundle->Verify().empty()) return 0;
    const auto indexBytes = bundle->Read(engine::BundleIndex::kFileName);
    if (!indexBytes) return 0;
    const auto& bytes = indexBytes.value();
    const auto index = engine::BundleIndex::Parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    if (!index) return 0;
    // Entry paths come from the fuzzed index and may name nothing in the archive; such an entry is
    // skipped and the rest are still read.
    for (const auto& entry : index.value().assets) {
        const auto content = bundle->Read(entry.path);
        if (!content) continue;
        engine::AssetFile file;
        file.name = entry.name;
        file.type = entry.type;
        file.path = entry.path;
        file.bytes = content.value();
        // Resolves a loader's request against the folder of the entry itself. The bundle is
        // captured by reference, so the callback may be called only while archive is in scope.
        file.readFile = [&bundle, folder = engine::BundleIndex::FolderOf(entry.path)](const std::string& relative) {
            const auto beside = bundle->Read(folder + relative);
            return beside ? std::optional(beside.value()) : std::nullopt;
        };
        engine::AssetLoaders::Global().Load(file);
    }
    return 0;
}
