#pragma once
// The real app run headless on the virtual clock with an automation script, in a
// temporary folder of its own.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

class AppScriptFixture : public ::testing::Test {
protected:
    using Json = nlohmann::ordered_json;

    AppScriptFixture();
    ~AppScriptFixture() override;

    /// Runs the app against `serverUrl` with the steps (and `extra` options);
    /// returns its exit status and keeps its output in `output`.
    int RunScript(const std::string& serverUrl, const Json& steps, std::vector<std::string> extra = {});

    /// The steps that download "Shapes and Numbers" from the shelf and quit once
    /// the book view offers to start it: with `answerYes`, one question on the way
    /// is answered "Yes"; with a `snapshot` path, a snapshot is written before quitting.
    static Json MathBookDownloadSteps(bool answerYes, const std::string& snapshot = "");

    /// A snapshot the script wrote into the folder.
    Json Snapshot(const std::string& name) const;

    std::filesystem::path root;  ///< the temporary folder; the app's data folder is root/data
    std::string output;          ///< what the last run printed
};
