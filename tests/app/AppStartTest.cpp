// Runs the real pagelume binary on a temporary data folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <stdlib.h>

#include "Processes.h"

namespace fs = std::filesystem;

namespace {

struct AppRun {
    int exitCode = -1;
    std::string out;  // standard output and error
};

// GoogleTest builds a new fixture object for each test, so each test gets a fresh folder. The data
// path is only named here, not created: the first-start test relies on the app making it, and the
// usage test checks that a refused start does not.
class AppStartTest : public ::testing::Test {
protected:
    AppStartTest() {
        std::string pattern = (fs::temp_directory_path() / "pagelume-app-XXXXXX").string();
        // mkdtemp writes the unique name over the X characters in pattern, so root is taken from
        // it only afterwards.
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
        root = pattern;
        data = root / "data";
    }
    ~AppStartTest() override {
        std::error_code error;
        fs::remove_all(root, error);
    }

    /// Runs the app headless on the virtual clock for 300 frames (five seconds, past
    /// the start-up's splash) on the data folder with these arguments.
    AppRun Start(std::vector<std::string> arguments = {}) {
        // The frame limit ends runs that have no quit step. A test's own arguments are added after
        // these.
        std::vector<std::string> all = {PAGELUME_APP_BINARY, "--headless", "--virtual-clock", "--data-dir", data.string(),
                                        "--quit-after-frames", "300"};
        all.insert(all.end(), arguments.begin(), arguments.end());
        return Launch(all);
    }
    AppRun Launch(const std::vector<std::string>& arguments) {
        // Numbered names, run1.txt then run2.txt, give each run its own output file. They lie in
        // root, not in data, so they do not show up in the folder comparisons.
        const fs::path output = root / ("run" + std::to_string(++runs) + ".txt");
        AppRun run;
        run.exitCode = RunProcess(arguments, output);
        run.out = ReadWholeFile(output);
        return run;
    }

    /// Every file and folder below the data folder, with its bytes ("/" for a folder).
    std::map<std::string, std::string> DataFolder() const {
        // Keys are paths relative to data, so two results can be compared directly. The iterator
        // throws if the data folder does not exist.
        std::map<std::string, std::string> entries;
        for (const auto& entry : fs::recursive_directory_iterator(data))
            entries[fs::relative(entry.path(), data).string()] = entry.is_directory() ? "/" : ReadWholeFile(entry.path());
        return entries;
    }
    // Complements DataFolder: a file rewritten with the same bytes compares equal there, but its
    // write time changes.
    std::map<std::string, fs::file_time_type> WriteTimes() const {
        std::map<std::string, fs::file_time_type> times;
        for (const auto& entry : fs::recursive_directory_iterator(data))
            times[fs::relative(entry.path(), data).string()] = entry.last_write_time();
        return times;
    }

    fs::path root, data;
    int runs = 0;
};

TEST_F(AppStartTest, FirstStartCreatesTheDataFolderAndASecondStartReadsItBackUnchanged) {
    // Both runs are offline, so no server content can add to the files compared below.
    const AppRun first = Start({"--offline"});
    ASSERT_EQ(first.exitCode, 0) << first.out;
    const auto files = DataFolder();
    std::vector<std::string> names;
    for (const auto& [name, bytes] : files) names.push_back(name);
    // The map sorts names by byte value, so the capital V comes before the lower-case names and a
    // folder comes before its contents. The expected list has to follow that order.
    EXPECT_EQ(names, (std::vector<std::string>{"Vuforia", "assetbundle", "assetbundle/localBookList.json",
                                                "coverphotos", "settings.json"}));
    // The delimiter "re" is needed because the pattern itself contains a parenthesis followed by a
    // quote, which would end a plain raw string. The hour has no leading zero, so 7:05 PM matches
    // and 07:05 PM does not. regex_match has to cover the whole file, so an extra field or a
    // trailing newline fails.
    const std::regex catalogue(R"re(\{
    "dateCreated": "(0[1-9]|1[0-2])/(0[1-9]|[12]\d|3[01])/\d{4} ([1-9]|1[0-2]):[0-5]\d (AM|PM)",
    "publicationList": \[
        \{
            "name": "PagelumeAR Samples",
            "category": "Sample",
            "id": "\*SAMPLES",
            "description": "Experience Pagelume AR with the built-in samples!"
        \}
    \]
\})re");
    EXPECT_TRUE(std::regex_match(files.at("assetbundle/localBookList.json"), catalogue))
        << files.at("assetbundle/localBookList.json");
    EXPECT_EQ(files.at("settings.json"), "{\n    \"disablePointerTrailFx\": false\n}");
    EXPECT_NE(first.out.find("Getting local book list..."), std::string::npos) << first.out;

    const auto times = WriteTimes();
    const AppRun second = Start({"--offline"});
    ASSERT_EQ(second.exitCode, 0) << second.out;
    EXPECT_EQ(DataFolder(), files);
    EXPECT_EQ(WriteTimes(), times) << "nothing is written again";
    // The text must match the app's message letter for letter, spelling included.
    EXPECT_NE(second.out.find("Local book list aqcuired!~"), std::string::npos) << second.out;
    // These searches are case-sensitive and cover the whole output, so one lower-case "warning" or
    // "error" anywhere fails the second start.
    EXPECT_EQ(second.out.find("warning"), std::string::npos) << second.out;
    EXPECT_EQ(second.out.find("error"), std::string::npos) << second.out;
}

TEST_F(AppStartTest, TheCommandLineOverridesTheFirstScenesConfiguration) {
    const AppRun defaults = Start();
    ASSERT_EQ(defaults.exitCode, 0) << defaults.out;
    // The configured values are not fixed by this test: the pattern asks only for a non-empty
    // server and manifest and for either mode.
    EXPECT_TRUE(std::regex_search(defaults.out, std::regex(R"(Content server "[^"]+", manifest "[^"]+", (Dev|Prod)Mode)")))
        << defaults.out;
    // The counterpart of the --offline check below: without the option the message must be absent.
    EXPECT_EQ(defaults.out.find("not reachable"), std::string::npos);
    EXPECT_NE(defaults.out.find("Camera: synthetic camera (no window)"), std::string::npos) << defaults.out;

    const AppRun overridden = Start({"--server", "http://10.1.2.3:9000/content/", "--manifest", "update.json", "--mode",
                                  "prod", "--offline", "--camera", "webcam:3"});
    ASSERT_EQ(overridden.exitCode, 0) << overridden.out;
    EXPECT_NE(overridden.out.find(R"(Content server "http://10.1.2.3:9000/content/", manifest "update.json", ProdMode)"),
              std::string::npos)
        << overridden.out;
    EXPECT_NE(overridden.out.find("The network is reported as not reachable (--offline)"), std::string::npos);
    EXPECT_NE(overridden.out.find("Camera: webcam 3"), std::string::npos) << overridden.out;

    // ProdMode above could also have been the default, since either mode is accepted there. Asking
    // for dev as well shows that --mode decides.
    const AppRun dev = Start({"--mode", "dev"});
    EXPECT_NE(dev.out.find("DevMode"), std::string::npos) << dev.out;
}

TEST_F(AppStartTest, HelpListsEveryOptionAndBadUsageIsRefused) {
    // Uses Launch, not Start, so --help is the only argument and the app has to exit without a
    // frame limit.
    const AppRun help = Launch({PAGELUME_APP_BINARY, "--help"});
    EXPECT_EQ(help.exitCode, 0);
    for (const char* option : {"--headless", "--data-dir", "--log", "--quit-after-frames", "--server", "--manifest",
                               "--mode", "--offline", "--ca-file", "--script", "--virtual-clock", "--screenshots",
                               "--version", "--camera", "--help"})
        EXPECT_NE(help.out.find(option), std::string::npos) << option;

    // Start puts these after its own arguments, so "--server" ends the command line and has no
    // value to take.
    for (const std::vector<std::string>& bad : {std::vector<std::string>{"--mode", "staging"},
                                                std::vector<std::string>{"--server"},
                                                std::vector<std::string>{"--ca-file", "/no/such/ca.pem"},
                                                std::vector<std::string>{"--no-such-option"},
                                                std::vector<std::string>{"--camera", "video:no-such-file.mp4"}}) {
        const AppRun refused = Start(bad);
        EXPECT_NE(refused.exitCode, 0) << bad[0];
        // The five cases share one data path, so a folder made by one would also fail those after
        // it.
        EXPECT_FALSE(fs::exists(data)) << bad[0] << ": nothing is started";
    }
}

TEST_F(AppStartTest, PageStepsNeedTheSyntheticCameraAndAPageOfAnActiveDataset) {
    struct Case {
        std::string step, camera, failure;
    };
    for (const Case& c : std::vector<Case>{
             {R"({"show_page": "Page01", "timeout": 0.5})", "synthetic", "no active dataset has a page \"Page01\""},
             {R"({"show_page": "Page01", "coverage": "half"})", "synthetic", "are numbers"},
             {R"({"show_page": "Page01"})", "webcam:5", "needs the synthetic camera"},
             {R"({"hide_page": true})", "webcam:5", "needs the synthetic camera"}}) {
        const fs::path script = root / "script.json";
        // Each step is a single object, and the brackets make it the array a script consists of.
        // The file is overwritten for each case and closed before the app starts.
        std::ofstream(script) << "[" << c.step << "]";
        const AppRun run = Start({"--offline", "--camera", c.camera, "--script", script.string()});
        // The exact status and the message are both checked, so a script that fails for another
        // reason does not pass.
        EXPECT_EQ(run.exitCode, 3) << c.step;
        EXPECT_NE(run.out.find(c.failure), std::string::npos) << c.step << "\n" << run.out;
    }
}

}  // namespace
