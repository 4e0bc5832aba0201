/*
 * Previews one experience by placing it where the app looks for local content. Prepare builds a
 * dataset with a single page and a bundle in the local folders, and returns the manifest entries.
 * Start writes the entries to the local manifest, registers the page and opens the AR panel.
 * Update then holds the page before the synthetic camera, quits once the panel is gone, and polls
 * the watched files; a change makes Reload build under a new number and load the experience again.
 */
#include "ExperiencePreview.h"

#include <algorithm>
#include <fstream>

#include "ar/ARPanel.h"
#include "ar/CustomTrackableEventHandler.h"
#include "ar/PreARPanel.h"
#include "content/AssetBundleManager.h"
#include "content/BundlePlan.h"
#include "content/ContentSource.h"
#include "core/DirectoryHelper.h"
#include "core/GameManager.h"
#include "core/records/PagelumeUpdateRootObject.h"
#include "platform/engine/Application.h"
#include "platform/engine/JsonRecord.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/engine/assets/AssetBundleWriter.h"
#include "platform/engine/assets/BundleArchive.h"
#include "platform/tracking/DataSetBuilder.h"
#include "platform/tracking/Image.h"
#include "platform/tracking/PageGenerator.h"
#include "platform/tracking/scene/SyntheticCameraPanel.h"
#include "platform/tracking/scene/TrackableBehaviour.h"
#include "platform/tracking/scene/TrackingSystem.h"
#include "ui/BookInfoView.h"

namespace fs = std::filesystem;

namespace {

// A built experience: the local manifest's entries, the experience's last.
using Entries = std::vector<AssetBundleData>;

// The name is what the manifest and the trackable refer to, and the file is what lies on disk. For
// the experience they differ: the name stays kBook while the file changes with each build.
AssetBundleData EntryOf(const std::string& name, const std::string& file, std::vector<std::string> dependencies) {
    AssetBundleData entry;
    entry.name = name;
    entry.file = file;
    entry.size = "0";
    entry.dependencies = std::move(dependencies);
    entry.dependees = {ExperiencePreview::kBook};
    return entry;
}

std::string Joined(const std::vector<std::string>& faults) {
    std::string text;
    for (const std::string& fault : faults) text += (text.empty() ? "" : "\n") + fault;
    return text;
}

// The content source tree holding a folder: the nearest folder above it with content.json.
std::optional<fs::path> SourceTreeOf(fs::path folder) {
    // The search starts with the folder itself. It ends at the file system's root, whose parent is
    // itself: /a/b is tried, then /a, but not /.
    for (; !folder.empty() && folder != folder.parent_path(); folder = folder.parent_path())
        if (fs::exists(folder / "content.json")) return folder;
    return std::nullopt;
}

// Writes the experience of a scene document (with the shared bundles it uses) into
// the local asset folder, its file named for this build.
engine::Result<Entries> BuildFromSource(const fs::path& scene, int build) {
    // The document lies two levels below the experience's folder: for maths/scenes/main.json that
    // is maths. The path is made absolute first so that a bare file name has parents too.
    const fs::path folder = fs::absolute(scene).parent_path().parent_path();
    const fs::path assets = DirectoryHelper::localAssetPath();
    std::vector<std::string> faults, warnings;
    const std::string file = "preview-" + std::to_string(build);
    Entries entries;
    // Only the experience and the tree's shared bundles are read: the rest of the tree
    // (books, their pages) need not be complete for one page to show.
    tools::ContentSource content;
    const auto root = SourceTreeOf(folder);
    content.root = root.value_or(folder);
    std::error_code error;
    // Outside a source tree there are no shared bundles to offer. Inside one, the error code makes
    // a missing "shared" folder end the loop without an exception.
    if (root)
        for (fs::directory_iterator it(*root / "shared", error), end; !error && it != end; it.increment(error))
            if (it->is_directory(error))
                content.shared.push_back(tools::ReadBundleFolder(it->path().filename().string(), it->path(), faults));
    content.experiences.push_back(tools::ReadBundleFolder(folder.filename().string(), folder, faults));
    // Only the chosen scene of the experience is shown.
    std::erase_if(content.experiences.back().scenes,
                  [&](const std::string& path) { return fs::path(path).filename() != scene.filename(); });
    // Planning runs only on folders that were read without faults. It adds its own faults to the
    // same list, hence the test on the next line.
    const auto planned = faults.empty() ? tools::PlanBundles(content, faults, warnings) : std::vector<tools::PlannedBundle>{};
    if (!faults.empty()) return engine::Result<Entries>::Fail(Joined(faults));
    // The last planned bundle is taken as the experience's, so PlanBundles has to list it after
    // the shared ones.
    const tools::PlannedBundle& own = planned.back();
    // Of the tree's shared bundles only those the experience depends on are written, under their
    // own names and again with each build.
    for (const std::string& dependency : own.dependencies)
        for (const tools::BundleSource& shared : content.shared)
            if (shared.name == dependency) {
                if (std::string fault = shared.Write(assets / dependency); !fault.empty()) return engine::Result<Entries>::Fail(fault);
                entries.push_back(EntryOf(dependency, dependency, {}));
            }
    if (std::string fault = own.source->Write(assets / file); !fault.empty()) return engine::Result<Entries>::Fail(fault);
    entries.push_back(EntryOf(ExperiencePreview::kBook, file, own.dependencies));
    return engine::Result<Entries>::Ok(std::move(entries));
}

// A copy of a built bundle with only one of its scenes; "" or the fault.
std::string WriteWithOneScene(const fs::path& bundle, const std::string& scene, const fs::path& out) {
    auto archive = engine::BundleArchive::Open(bundle.string());
    if (!archive) return bundle.string() + ": " + archive.error();
    // The index tells which entries are scenes and which are assets; the archive itself lists only
    // names.
    auto indexBytes = archive.value()->Read(engine::BundleIndex::kFileName);
    if (!indexBytes) return bundle.string() + ": " + indexBytes.error();
    auto index = engine::BundleIndex::Parse(std::string(indexBytes.value().begin(), indexBytes.value().end()));
    if (!index) return bundle.string() + ": " + index.error();
    const std::vector<std::string>& scenes = index.value().scenes;
    const auto chosen = std::find_if(scenes.begin(), scenes.end(),
                                     [&](const std::string& path) { return engine::BundleIndex::SceneName(path) == scene; });
    if (chosen == scenes.end()) {
        // The message lists the scenes there are, so that the user can correct the option.
        std::string names;
        for (const std::string& path : scenes) names += (names.empty() ? "" : ", ") + engine::BundleIndex::SceneName(path);
        return "the bundle has no scene \"" + scene + "\" (its scenes: " + names + ")";
    }
    engine::AssetBundleWriter writer(index.value().name);
    for (const std::string& entry : archive.value()->EntryNames()) {
        const bool isScene = std::find(scenes.begin(), scenes.end(), entry) != scenes.end();
        // The old index is left out because it still names the dropped scenes.
        if (entry == engine::BundleIndex::kFileName || (isScene && entry != *chosen)) continue;
        auto bytes = archive.value()->Read(entry);
        if (!bytes) return bundle.string() + ": " + bytes.error();
        std::string data(bytes.value().begin(), bytes.value().end());
        const auto& assets = index.value().assets;
        // An asset is matched by its path and added with its index record. An entry that is
        // neither a scene nor a listed asset is copied as plain bytes, so nothing but the other
        // scenes and the old index is lost.
        const auto asset = std::find_if(assets.begin(), assets.end(), [&](const auto& a) { return a.path == entry; });
        if (isScene)
            writer.AddScene(entry, std::move(data));
        else if (asset != assets.end())
            writer.AddAsset(*asset, std::move(data));
        else
            writer.AddFileBytes(entry, std::move(data));
    }
    return writer.Write(out);
}

// A built bundle file is copied in as it is, or with only the chosen scene.
engine::Result<Entries> Build(const fs::path& experience, const std::string& scene, int build) {
    // A scene document needs no scene name, as the document itself says which scene to show.
    if (experience.extension() == ".json") return BuildFromSource(experience, build);
    const std::string file = "preview-" + std::to_string(build);
    const fs::path out = fs::path(DirectoryHelper::localAssetPath()) / file;
    std::error_code error;
    if (scene.empty()) {
        // Numbering starts at 0 in each session, so a file left by an earlier run is overwritten.
        fs::copy_file(experience, out, fs::copy_options::overwrite_existing, error);
        if (error) return engine::Result<Entries>::Fail("cannot read " + experience.string() + ": " + error.message());
    } else if (std::string fault = WriteWithOneScene(experience, scene, out); !fault.empty()) {
        return engine::Result<Entries>::Fail(fault);
    }
    return engine::Result<Entries>::Ok(Entries{EntryOf(ExperiencePreview::kBook, file, {})});
}

void WriteLocalManifest(const Entries& entries) {
    PagelumeUpdateRootObject manifest;
    manifest.assetbundles = entries;
    const std::string name = GameManager::Instance() ? GameManager::Instance()->currentUpdateJsonFileName : "";
    // The stream is a temporary that closes at the end of this statement, so the manifest is
    // complete before the list is fetched below.
    std::ofstream(fs::path(DirectoryHelper::localAssetPath()) / name, std::ios::binary) << engine::WriteRecord(manifest);
    AssetBundleManager::GetLocalAssetBundleList();
}

// The files whose change reloads the preview: the experience folder's, and the bundle file's.
std::map<fs::path, fs::file_time_type> Watched(const fs::path& experience) {
    // Maps of path to time are compared as a whole, so an added or removed file counts as a change
    // just like a newer time. File system errors go into the error code and do not throw.
    std::map<fs::path, fs::file_time_type> times;
    std::error_code error;
    if (experience.extension() != ".json") {
        times[experience] = fs::last_write_time(experience, error);
        return times;
    }
    const fs::path folder = fs::absolute(experience).parent_path().parent_path();
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        if (it->is_regular_file(error)) times[it->path()] = it->last_write_time(error);
    return times;
}

}  // namespace

engine::Result<std::vector<AssetBundleData>> ExperiencePreview::Prepare(const fs::path& experience,
                                                                       const std::string& scene,
                                                                       const std::string& pagePicture) {
    using R = engine::Result<std::vector<AssetBundleData>>;
    if (!fs::is_regular_file(experience)) return R::Fail("--experience: " + experience.string() + " is not a file");
    tracking::Image page;
    if (pagePicture.empty()) {
        page = tracking::PageGenerator::Page(11, 566, 800);
    } else {
        std::string error;
        page = tracking::LoadImageFile(pagePicture, error);
        // An empty picture is how a failed load shows itself; the reason is in error.
        if (page.Empty()) return R::Fail("--page: " + error);
    }
    // Comes before the dataset and the bundle are written into the local folders.
    DirectoryHelper::CheckPagelumeDirectoryExistence();
    tracking::DataSetBuilder builder;
    tracking::BuildReport report;
    const fs::path xml = fs::path(DirectoryHelper::localDataSetPath()) / (std::string(kBook) + ".xml");
    // Build is tried only when Add accepted the picture, and LastError serves both.
    if (!builder.Add(kTarget, page, 0.21f) || !builder.Build(xml.string(), report))
        return R::Fail("the page picture cannot be tracked: " + builder.LastError());
    if (!scene.empty() && experience.extension() == ".json")
        return R::Fail("--scene: a scene document is one scene already");
    // Build 0 gives the file preview-0; reloads count up from build_.
    auto built = Build(experience, scene, 0);
    if (!built) return R::Fail("the experience does not build: " + built.error());
    return built;
}

void ExperiencePreview::Start() {
    // The manifest, the trackable and the book are all in place before ARPanel::Show at the end,
    // because the panel opens on what they describe.
    WriteLocalManifest(entries);
    PagelumeTrackable page;
    // The target's name is the one Prepare put into the dataset, and the bundle's name is that of
    // the experience's manifest entry; these two ties lead from the found page to its experience.
    page.trackableName = kTarget;
    page.assetBundleName = kBook;
    page.experiencetitle = fs::absolute(experience).parent_path().parent_path().filename().string();
    GameManager::AddPagelumeTrackable(page);
    // The state the first poll is compared with; without it that poll would see a change and
    // reload for nothing.
    watched_ = Watched(experience);
    BookInfoView::currentBookID = kBook;
    PreARPanel::isReminderToggleOn = true;
    ARPanel::Show();
}

void ExperiencePreview::Update() {
    // The page goes in front of the camera as soon as its dataset is active.
    if (!opened_ && tracking::SyntheticCameraPanel::Instance && tracking::SyntheticCamera::HasPage(kTarget)) {
        std::string error;
        // Tried again each frame until ShowPage returns true.
        opened_ = tracking::SyntheticCameraPanel::Instance->camera->ShowPage(kTarget, 0.45, 0, error);
    }
    // opened_ keeps the preview from quitting during start-up, before the panel exists.
    if (opened_ && !ARPanel::Instance) {
        engine::Application::Quit();  // back to the book view means the preview is over
        return;
    }
    // The check reads the times of a whole folder, so it is made at most once a second of real
    // time.
    if (engine::Time::realtimeSinceStartup() < nextCheck_) return;
    nextCheck_ = engine::Time::realtimeSinceStartup() + 1;
    if (auto now = Watched(experience); now != watched_) {
        // Stored before the reload, so a build that fails is not repeated each second but waits
        // for the next edit.
        watched_ = std::move(now);
        Reload();
    }
}

// A new build under a new file name (the open bundle keeps its file), then the page
// found again so that its experience loads anew; the camera stays as it is.
void ExperiencePreview::Reload() {
    // The number is used up even when the build fails, so the next attempt has a name of its own.
    auto built = Build(experience, scene, ++build_);
    if (!built) {
        engine::LogError("the experience does not build: " + built.error());
        // The session goes on with the experience it had; the fault is shown on the panel if there
        // is one.
        if (ARPanel* panel = ARPanel::Instance) panel->SetARMessage(true, built.error());
        return;
    }
    // The manifest has to name the new file before the targets below are told to load again.
    WriteLocalManifest(built.value());
    engine::Log("the experience changed: reloaded");
    for (tracking::TrackableBehaviour* target :
         engine::World::Current().System<tracking::TrackingSystem>().States().GetTrackableBehaviours())
        if (auto* handler = target->sceneObject().GetComponent<CustomTrackableEventHandler>()) {
            // A found page is reported as lost and then found, which starts the loading over. A
            // target in another status gets only the lost call and loads when it is next found.
            handler->OnTrackingLost();
            if (target->CurrentStatus() == tracking::TrackingStatus::DETECTED ||
                target->CurrentStatus() == tracking::TrackingStatus::TRACKED)
                handler->OnTrackingFound();
        }
}
