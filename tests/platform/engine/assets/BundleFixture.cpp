/*
 * Makes the scene documents, bundles and zip archives the bundle tests need, in the test's data
 * folder, and opens bundles on the test clock.
 */
#include "BundleFixture.h"

#include <zip.h>

std::string SpeakerScene(const std::string& root, const std::string& clip) {
    // An empty clip leaves the components list empty, which is still valid JSON.
    const std::string speaker =
        clip.empty() ? "" : R"({ "type": "Speaker", "fields": { "clip": { "asset": ")" + clip + R"(", "type": "TestSound" } } })";
    return R"({ "objects": [ { "name": ")" + root + R"(", "components": [ )" + speaker + " ] } ] }";
}

BundleFixture::BundleFixture() { engine::TypeRegistry::Global().Register<Speaker>("Speaker"); }

std::string BundleFixture::Write(const engine::AssetBundleWriter& writer, const std::string& file) {
    // The writer returns its fault as text, empty on success.
    const std::string fault = writer.Write(File(file));
    EXPECT_EQ(fault, "");
    return File(file).string();
}

std::string BundleFixture::WriteSoundBundle(const std::string& name, const std::string& chimeBytes) {
    engine::AssetBundleWriter writer(name);
    writer.AddAsset({"chime", "TestSound", "sounds/chime.wav"}, chimeBytes);
    writer.AddScene("scenes/" + name + "Scene.json", SpeakerScene(name + "Root", "chime"));
    return Write(writer, name);
}

std::shared_ptr<engine::AssetBundle> BundleFixture::Open(const std::string& path) {
    engine::AssetBundleCreateRequest request = engine::AssetBundle::LoadFromFileAsync(path);
    // The bundle is read from the request only after the wait; it is null when opening failed.
    Await(request);
    return request.assetBundle();
}

std::string BundleFixture::WriteZip(const std::string& file, const std::vector<std::pair<std::string, std::string>>& entries) {
    int code = 0;
    // ZIP_TRUNCATE drops what an older file of that name held.
    zip_t* zip = zip_open(File(file).c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    EXPECT_NE(zip, nullptr);
    // libzip neither copies nor frees these bytes, and reads them in zip_close. The entries must
    // therefore stay alive and unchanged until then.
    for (const auto& [path, bytes] : entries)
        zip_file_add(zip, path.c_str(), zip_source_buffer(zip, bytes.data(), bytes.size(), 0), 0);
    EXPECT_EQ(zip_close(zip), 0);
    return File(file).string();
}
