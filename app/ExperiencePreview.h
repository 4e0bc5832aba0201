#pragma once
// `pagelume --experience`: one experience shown standing on its page without a
// download. The experience (a scene document of a content source tree, or a built
// bundle, whole or one scene of it) is written with its shared bundles into a temporary data folder together
// with a one-page dataset made from the page picture; the AR screen then scans that
// page through the synthetic camera, so the page shows as it would when tracked.
// While it runs, a change to the experience's files rebuilds and reloads it; a build
// that fails keeps the last good page on screen and shows why.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "core/records/AssetBundleData.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Result.h"

class ExperiencePreview final : public engine::Behaviour {
public:
    /// The page's target name in the preview's dataset.
    static constexpr const char* kTarget = "PREVIEW_PAGE";
    /// The book id the preview scans as.
    static constexpr const char* kBook = "preview";

    /// Writes the dataset of the page picture ("" for a generated page) and the
    /// experience's bundles into the data folder; the local manifest's entries, or
    /// why the experience does not build.
    static engine::Result<std::vector<AssetBundleData>> Prepare(const std::filesystem::path& experience,
                                                                const std::string& scene, const std::string& pagePicture);

    /// The experience: a scene document inside an experience folder, or a bundle file.
    std::filesystem::path experience;
    /// The one scene of a bundle file to show ("" for every scene).
    std::string scene;
    /// What Prepare built.
    std::vector<AssetBundleData> entries;

    /// Opens the AR screen on the page.
    void Start() override;
    /// Reloads on changes; quits once the AR screen has closed.
    void Update() override;

private:
    void Reload();

    std::map<std::filesystem::path, std::filesystem::file_time_type> watched_;
    double nextCheck_ = 0;
    int build_ = 0;
    bool opened_ = false;
};
