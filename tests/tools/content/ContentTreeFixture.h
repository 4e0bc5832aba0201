#pragma once
// A small content source tree in a temporary folder: two books ("sci" with two
// pages, "math" with one), a shared bundle "common" both use, and a shared
// bundle "extra" nobody uses.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "content/ServerFolderBuild.h"
#include "support/TestWorld.h"

class ContentTreeFixture : public ::testing::Test {
protected:
    ContentTreeFixture();

    /// Writes a file of the source tree (folders made as needed).
    void WriteSource(const std::string& relative, const std::string& text) const;
    /// Writes a PNG page picture of the source tree, its pattern chosen by seed.
    void WritePicture(const std::string& relative, int seed) const;
    /// Builds the source tree into out/ and returns what the build found.
    tools::BuildOutcome Build() const;
    /// The text of a file below the temporary folder.
    std::string Read(const std::string& relative) const;

    std::filesystem::path source() const { return test.dataPath() / "source"; }
    std::filesystem::path out() const { return test.dataPath() / "out"; }
    std::filesystem::path platform() const { return out() / "android-1-2-0"; }

    TestWorld test;
};
