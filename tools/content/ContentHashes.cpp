/*
 * Hashes a text of one line per entry or file, so both results depend on the order of the vector.
 */
#include "content/ContentHashes.h"

#include "content/FileFacts.h"
#include "platform/engine/JsonRecord.h"

namespace tools {

std::string BundleListHash(const std::vector<AssetBundleData>& entries) {
    std::string text;
    for (const AssetBundleData& entry : entries) text += engine::WriteRecord(entry) + "\n";
    return Sha256(text);
}

std::string DataSetHash(const std::vector<std::filesystem::path>& files) {
    std::string text;
    // Only the file name goes in, not its folder, so the same files hash alike wherever they lie.
    for (const auto& file : files) text += file.filename().string() + " " + Sha256OfFile(file).value_or("") + "\n";
    return Sha256(text);
}

}  // namespace tools
