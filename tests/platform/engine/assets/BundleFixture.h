#pragma once
// Bundles written into the test's data folder, and waiting for operations on the
// virtual clock.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/engine/assets/AssetBundle.h"
#include "platform/engine/assets/AssetBundleWriter.h"
#include "platform/engine/assets/EncodedAsset.h"
#include "support/TestWorld.h"

/// A component that names a sound asset, for scene documents of the tests.
struct Speaker : engine::Behaviour {
    std::shared_ptr<engine::EncodedAsset> clip;
    static void Describe(engine::TypeBuilder<Speaker>& t) { PAGELUME_FIELDS(t, clip); }
};

/// A scene document of one root object named `root` whose Speaker plays `clip`
/// (no Speaker when clip is empty).
std::string SpeakerScene(const std::string& root, const std::string& clip = "");

class BundleFixture : public ::testing::Test {
protected:
    BundleFixture();

    /// The path of a file in the test's data folder.
    std::filesystem::path File(const std::string& name) const { return test.dataPath() / name; }
    /// Writes the bundle into the data folder as <file>; fails the test on a fault.
    std::string Write(const engine::AssetBundleWriter& writer, const std::string& file);
    /// A bundle named `name` with a sound asset "chime" whose bytes are `chimeBytes`
    /// and one scene "<name>Scene" whose root plays it.
    std::string WriteSoundBundle(const std::string& name, const std::string& chimeBytes);
    /// Writes a zip archive of these entries (path, bytes) as <file>: for files
    /// the bundle writer would refuse to make.
    std::string WriteZip(const std::string& file, const std::vector<std::pair<std::string, std::string>>& entries);
    /// Opens a bundle file and runs frames until the open is done.
    std::shared_ptr<engine::AssetBundle> Open(const std::string& path);
    /// Runs frames until the operation is done (at most a few seconds of frames).
    template <class Op>
    void Await(const Op& operation) {
        ASSERT_TRUE(test.RunUntil([&] { return operation.IsDone(); }, 5)) << "the operation did not finish";
    }

    TestWorld test;
};
