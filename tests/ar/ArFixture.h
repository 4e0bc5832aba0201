#pragma once
// A headless world with what scanning needs of the first scene: the AR camera
// with its AR behaviour and focus controller, the AR session, the GameManager
// with built-in sample experiences, the sound channels and the screen stack. The
// camera films an empty synthetic scene; tests report target statuses themselves.
#include <filesystem>
#include <string>
#include <vector>

#include "core/records/AssetBundleData.h"
#include "platform/tracking/TrackingStatus.h"
#include "support/TestWorld.h"

namespace tracking {
class TrackableBehaviour;
}

class ArFixture {
public:
    /// The book whose dataset InstallBookDataSet writes.
    static constexpr const char* kBook = "demo-science";
    /// Target names of that dataset: in the target table (written in lower case), and not.
    static constexpr const char* kWaterTarget = "demo_sci_water";
    static constexpr const char* kUnlistedTarget = "UNLISTED_PAGE";

    ArFixture();
    ~ArFixture();

    /// Copies the fixture dataset pair into the data folder as the book's.
    void InstallBookDataSet(const std::string& bookId = kBook);
    /// Writes a bundle file into the local asset folder: one scene per root name,
    /// each root carrying PrefabUnloader (with that instruction) and a child "Model".
    void WriteBundle(const std::string& name, const std::vector<std::string>& sceneRoots,
                     const std::string& instruction = "");
    /// Writes the local manifest with these entries and reads it into the local list.
    void WriteLocalManifest(const std::vector<AssetBundleData>& entries);
    /// An entry of an experience bundle of the fixture book, its file named as it.
    static AssetBundleData Entry(const std::string& name, std::vector<std::string> dependencies = {},
                                 std::vector<std::string> dependees = {kBook});

    /// Makes the book current and turns scanning on, then runs until the dataset loaded.
    void StartScanning(const std::string& bookId = kBook);
    /// The trackable component of a target object, or nullptr.
    tracking::TrackableBehaviour* Target(const std::string& name) const;
    /// Reports the statuses to the target's handlers, one frame each.
    void Report(const std::string& target, const std::vector<int>& statuses);

    TestWorld test;
};
