#pragma once
// The real app run headless on the virtual clock through an automation script, in a
// temporary folder of its own (data folder, script, screenshots, output).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include <stdlib.h>

#include "Processes.h"

/// The scene document of a demo book's experience, in the staged demo source tree.
inline std::string DemoScene(const std::string& book, const std::string& experience, const std::string& scene) {
    return std::string(PAGELUME_DEMO_SOURCE) + "/books/" + book + "/experiences/" + experience + "/scenes/" + scene + ".json";
}

class ScriptFixture : public ::testing::Test {
protected:
    using Json = nlohmann::ordered_json;

    ScriptFixture() {
        std::string pattern = (std::filesystem::temp_directory_path() / "pagelume-script-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
        root = screenshots = pattern;
    }
    ~ScriptFixture() override {
        std::error_code error;
        std::filesystem::remove_all(root, error);
    }

    /// Runs the app headless on the virtual clock with the steps; returns its exit status.
    int RunScript(const std::string& serverUrl, const Json& steps, std::vector<std::string> extra = {}) {
        const std::filesystem::path script = root / "script.json";
        std::ofstream(script) << steps.dump(2);
        std::vector<std::string> arguments = {PAGELUME_APP_BINARY, "--headless", "--virtual-clock", "--data-dir",
                                              (root / "data").string(), "--server", serverUrl, "--script",
                                              script.string(), "--screenshots", screenshots.string()};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        const int status = RunProcess(arguments, root / "app.txt");
        output = ReadWholeFile(root / "app.txt");
        return status;
    }
    Json Snapshot(const std::string& name) const { return Json::parse(ReadWholeFile(root / name)); }

    /// From the shelf to scanning a server book: open it, download it, start, put the reminder away.
    static Json StartScanningSteps(const std::string& bookTitle) {
        return Json::parse(R"([
            {"wait_text": ")" + bookTitle + R"(", "timeout": 60},
            {"tap_text": ")" + bookTitle + R"("},
            {"wait_text": "Download Book"},
            {"tap_text": "Download Book"},
            {"wait_text": "Start Experience", "timeout": 120},
            {"tap_text": "Start Experience"},
            {"tap_text": "OK"},
            {"wait_menu": "ARPanel"}])");
    }
    /// The steps of `first`, then those of `more`.
    static Json Then(Json first, const Json& more) {
        for (const Json& step : more) first.push_back(step);
        return first;
    }

    /// The steps that download "Shapes and Numbers" from the shelf and quit once
    /// the book view offers to start it: with `answerYes`, one question on the way
    /// is answered "Yes"; with a `snapshot` path, a snapshot is written before quitting.
    static Json MathBookDownloadSteps(bool answerYes, const std::string& snapshot = "") {
        Json steps = Json::parse(R"([
            {"wait_text": "Shapes and Numbers", "timeout": 60},
            {"tap_text": "Shapes and Numbers"},
            {"wait_menu": "BookInfoView"},
            {"tap_text": "Download Book"}])");
        if (answerYes) steps.push_back({{"answer", "Yes"}});
        steps.push_back({{"wait_text", "Start Experience"}, {"timeout", 60}});
        if (!snapshot.empty()) steps.push_back({{"snapshot", snapshot}});
        steps.push_back({{"quit", true}});
        return steps;
    }

    std::filesystem::path root;
    /// Where the run's screenshot steps write (the temporary folder unless set).
    std::filesystem::path screenshots;
    std::string output;
};
