// The README's "Authoring and serving content" commands, run as written in a clean
// copy of the tree whose build folder is this build: the server folder is built
// from the staged demo books, verified and served, and the app reads it (headless,
// with a short script, since a test has no display; on a free port, not 8080).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "Processes.h"
#include "ScriptFixture.h"

namespace fs = std::filesystem;

namespace {

// The command lines of the first sh block after a heading, comments dropped.
std::vector<std::string> CommandsUnder(const std::string& markdown, const std::string& heading) {
    std::istringstream lines(markdown.substr(markdown.find(heading)));
    std::vector<std::string> commands;
    bool inBlock = false;
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with("```")) {
            if (inBlock) break;
            inBlock = line == "```sh";
            continue;
        }
        if (!inBlock) continue;
        line = line.substr(0, line.find('#'));
        line.erase(line.find_last_not_of(' ') + 1);
        if (!line.empty()) commands.push_back(line);
    }
    return commands;
}

std::vector<std::string> Words(const std::string& command) {
    std::istringstream in(command);
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

// A port no one listens on now.
int FreePort() {
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
    getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
    close(s);
    return ntohs(address.sin_port);
}

// Runs in the script fixture's temporary folder, which stands for the clean tree.
class ReadmeCommandsTest : public ScriptFixture {
protected:
    ReadmeCommandsTest() : previous(fs::current_path()) {}
    ~ReadmeCommandsTest() override { fs::current_path(previous); }
    fs::path previous;
};

TEST_F(ReadmeCommandsTest, TheAuthoringAndServingCommandsWorkAsWritten) {
    if (!fs::exists(fs::path(PAGELUME_BUILD_DIR) / "demo" / "source"))
        GTEST_SKIP() << "the demo books were not staged (espeak-ng missing)";
    const std::vector<std::string> commands =
        CommandsUnder(ReadWholeFile(fs::path(PAGELUME_TREE) / "README.md"), "## Authoring and serving content");
    ASSERT_EQ(commands.size(), 4u);
    fs::copy(fs::path(PAGELUME_TREE) / "demo", root / "demo", fs::copy_options::recursive);
    fs::create_directories(root / "build");
    fs::create_directory_symlink(PAGELUME_BUILD_DIR, root / "build" / "default");
    fs::current_path(root);
    const std::string port = std::to_string(FreePort());
    auto written = [&](const std::string& command) {
        return Words(std::regex_replace(command, std::regex("8080"), port));
    };

    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(commands[i]);
        const fs::path output = root / ("command" + std::to_string(i) + ".txt");
        EXPECT_EQ(RunProcess(written(commands[i]), output), 0) << ReadWholeFile(output);
    }
    ServeProcess serve(written(commands[2]));
    ASSERT_EQ(serve.url(), "http://127.0.0.1:" + port + "/") << commands[2];

    std::ofstream(root / "script.json") << R"([{"wait_text": "Shapes and Numbers", "timeout": 60}, {"quit": true}])";
    std::vector<std::string> app = written(commands[3]);
    app.insert(app.end(), {"--headless", "--virtual-clock", "--data-dir", (root / "data").string(), "--script",
                           (root / "script.json").string()});
    EXPECT_EQ(RunProcess(app, root / "app.txt"), 0) << ReadWholeFile(root / "app.txt");
    EXPECT_TRUE(fs::exists(root / "data" / "coverphotos" / "demo-math.png")) << "the app read the served folder";
}

}  // namespace
