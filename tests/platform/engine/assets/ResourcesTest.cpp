/*
 * Points the resources at a temporary folder filled with a sound, a template and a table, then
 * loads them by path relative to that folder. The folder setting is shared by the whole process,
 * so the fixture puts the old one back when a test ends. The tests cover sharing of loaded assets,
 * references from a template to other resources, and paths that must load nothing.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "BundleFixture.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Template.h"
#include "platform/engine/assets/JsonAsset.h"

using namespace engine;

namespace {

class ResourcesTest : public BundleFixture {
protected:
    // The old folder is saved in the initializer list, before SetFolder overwrites it.
    ResourcesTest() : saved_(Resources::folder()) {
        Resources::SetFolder(File("res").string());
        // The directories come first because ofstream does not create them. Each temporary stream
        // below closes at the end of its statement, so the files are complete before a test reads
        // them.
        for (const char* folder : {"res/templates", "res/sounds", "res/data"}) std::filesystem::create_directories(File(folder));
        std::ofstream(File("res/sounds/beep.wav")) << "beep";
        std::ofstream(File("res/templates/Bell.json")) << SpeakerScene("Bell", "sounds/beep");
        std::ofstream(File("res/data/Table.json")) << R"({ "list": [1, 2] })";
        // This file lies beside res, not in it, so "../outside" fails because it leaves the folder
        // and not because the file is missing.
        std::ofstream(File("outside.json")) << "{}";
    }
    ~ResourcesTest() override { Resources::SetFolder(saved_); }

private:
    std::string saved_;
};

TEST_F(ResourcesTest, AssetsLoadByPathWithOrWithoutExtensionAndAreShared) {
    auto bell = Resources::Load<Template>("templates/Bell");
    ASSERT_TRUE(bell);
    EXPECT_EQ(bell->name, "Bell");
    // bell still holds the template here, and the path with its extension must lead to the same
    // object as the one without.
    EXPECT_EQ(Resources::Load("templates/Bell.json", "Template"), bell) << "the same object while it is held";
    SceneObject* copy = Instantiate(*bell);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->GetComponent<Speaker>()->clip, Resources::Load("sounds/beep", "TestSound"))
        << "a built-in template finds built-in assets";

    auto table = std::dynamic_pointer_cast<JsonAsset>(Resources::Load("data/Table", "TargetTable"));
    ASSERT_TRUE(table);
    EXPECT_EQ(table->document()["list"].size(), 2u);
    EXPECT_EQ(Resources::ReadBytes("sounds/beep.wav")->size(), 4u);
    // Unlike Load, Exists wants the full file name with its extension.
    EXPECT_TRUE(Resources::Exists("data/Table.json"));
    EXPECT_FALSE(Resources::Exists("data/Table"));
}

TEST_F(ResourcesTest, PathsOutsideTheFolderAndMissingFilesLoadNothing) {
    for (const char* path : {"../outside", "/etc/hostname", "data/../../outside", "data/Missing", ""}) {
        SCOPED_TRACE(path);
        // Clearing for each path lets the count below demand exactly one error per failed load.
        test.log().Clear();
        EXPECT_EQ(Resources::Load(path, "Template"), nullptr);
        EXPECT_EQ(test.log().Count(LogLevel::Error), 1);
    }
}

}  // namespace
