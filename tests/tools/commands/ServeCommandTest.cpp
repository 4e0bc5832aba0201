// The serve command's command-line contract, on the real executable.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>

#include "tools/server/RawHttp.h"

namespace tools::testing {
namespace {

// A running `pagelume-content serve` with its standard output on a pipe.
class ServeProcess {
public:
    // Starts the executable in a child process whose standard output goes into the pipe. The argv
    // pointers refer to the strings in arguments, so that vector must stay unchanged until execv,
    // and the list must end with a null pointer.
    explicit ServeProcess(std::vector<std::string> arguments) {
        int pipeFds[2];
        EXPECT_EQ(pipe(pipeFds), 0);
        pid = fork();
        if (pid == 0) {
            dup2(pipeFds[1], STDOUT_FILENO);
            close(pipeFds[0]);
            std::vector<char*> argv{const_cast<char*>(PAGELUME_CONTENT_EXE), const_cast<char*>("serve")};
            for (std::string& argument : arguments) argv.push_back(argument.data());
            argv.push_back(nullptr);
            execv(PAGELUME_CONTENT_EXE, argv.data());
            // Reached only if execv fails. _exit leaves at once, without flushing or cleaning up
            // what the child copied from the test process.
            _exit(127);
        }
        // While the parent held a write end open, ReadLine would never see the end of the output.
        close(pipeFds[1]);
        output = fdopen(pipeFds[0], "r");
    }
    // Stop sets pid to -1, so a process that was already stopped is not signalled again.
    ~ServeProcess() {
        if (pid > 0) Stop(SIGKILL);
        fclose(output);
    }

    /// The next line of standard output, without its line break; "" at the end.
    std::string ReadLine() {
        char buffer[512];
        if (!fgets(buffer, sizeof buffer, output)) return "";
        std::string line = buffer;
        if (!line.empty() && line.back() == '\n') line.pop_back();
        return line;
    }

    /// Sends a signal and returns the exit status (-1 when it did not exit normally).
    int Stop(int signal) {
        kill(pid, signal);
        int status = 0;
        waitpid(pid, &status, 0);
        pid = -1;
        // Death by the signal itself gives -1, so a result of 0 proves that the server caught the
        // signal and exited normally.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t pid = -1;
    FILE* output = nullptr;
};

class ServeCommandTest : public ::testing::TestWithParam<int> {
protected:
    ServeCommandTest() {
        std::string pattern = (std::filesystem::temp_directory_path() / "serve-XXXXXX").string();
        folder = mkdtemp(pattern.data());
        std::ofstream(folder / "bookList.json") << "{}";
    }
    ~ServeCommandTest() override { std::filesystem::remove_all(folder); }
    std::filesystem::path folder;
};

TEST_P(ServeCommandTest, AnnouncesItselfLogsRequestsAndStopsOnSignal) {
    // Options stand both before and after the folder, and --fault appears twice, so the parser
    // must accept any position and repetition. Port 0 lets the system choose a free port.
    ServeProcess serve({"--fault", "*.png=status:500", folder.string(), "--port", "0", "--fault", "/x=hang"});
    std::smatch match;
    // Waits until the server announces itself, so no delay is needed before the first request, and
    // the line supplies the chosen port.
    std::string first = serve.ReadLine();
    ASSERT_TRUE(std::regex_match(first, match, std::regex("serving (.+) on http://127\\.0\\.0\\.1:(\\d+)/")))
        << first;
    EXPECT_EQ(match[1].str(), folder.string());
    int port = std::stoi(match[2].str());

    EXPECT_EQ(RawGet(port, "/bookList.json").body, "{}");
    // The log line ends with the status and the body size, here 2 for "{}".
    EXPECT_EQ(serve.ReadLine(), "GET /bookList.json 200 2");
    EXPECT_EQ(RawGet(port, "/cover.png").status, 500);
    EXPECT_EQ(serve.ReadLine(), "GET /cover.png 500 16");
    EXPECT_EQ(serve.Stop(GetParam()), 0);
}

INSTANTIATE_TEST_SUITE_P(Signals, ServeCommandTest, ::testing::Values(SIGINT, SIGTERM));

// Runs once without a parameter, so GetParam must not be called here.
TEST_F(ServeCommandTest, RejectsAMalformedFault) {
    ServeProcess serve({folder.string(), "--fault", "*=status:abc"});
    EXPECT_EQ(serve.ReadLine(), "");  // exits without serving
}

}  // namespace
}  // namespace tools::testing
