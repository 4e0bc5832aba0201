/*
 * Runs the app as a separate process for a test and reads back what it leaves. The constructor
 * makes the folder, RunScript writes the steps there, starts the app and collects its status and
 * output, and Snapshot parses a JSON file from the same folder. Everything lives under root, so
 * the destructor removes it in one go.
 */
#include "AppScriptFixture.h"

#include <stdlib.h>

#include <fstream>
#include <stdexcept>

#include "Processes.h"

namespace fs = std::filesystem;

AppScriptFixture::AppScriptFixture() {
    std::string pattern = (fs::temp_directory_path() / "pagelume-script-XXXXXX").string();
    // mkdtemp overwrites the X characters in place, so pattern must be writable and holds the real
    // name afterwards.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    root = pattern;
}

AppScriptFixture::~AppScriptFixture() {
    std::error_code error;
    // The error_code overload reports a failed removal without throwing from the destructor.
    fs::remove_all(root, error);
}

int AppScriptFixture::RunScript(const std::string& serverUrl, const Json& steps, std::vector<std::string> extra) {
    const fs::path script = root / "script.json";
    // The temporary stream closes at the end of this statement, so the script is complete before
    // the app starts.
    std::ofstream(script) << steps.dump(2);
    std::vector<std::string> arguments = {PAGELUME_APP_BINARY, "--headless", "--virtual-clock", "--data-dir",
                                          (root / "data").string(), "--server", serverUrl, "--script",
                                          script.string(), "--screenshots", root.string()};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    const int status = RunProcess(arguments, root / "app.txt");
    output = ReadWholeFile(root / "app.txt");
    return status;
}

AppScriptFixture::Json AppScriptFixture::MathBookDownloadSteps(bool answerYes, const std::string& snapshot) {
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

AppScriptFixture::Json AppScriptFixture::Snapshot(const std::string& name) const {
    return Json::parse(ReadWholeFile(root / name));
}
