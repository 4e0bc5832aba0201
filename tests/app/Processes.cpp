/*
 * Starts other programs for the tests and collects what they print. RunProcess waits for a program
 * to end and leaves its output in a file, while ServeProcess keeps a server running in a child
 * process and reads its output through a pipe. The constructor returns once the server has
 * announced its address, or has failed to. Later output stays in the pipe until
 * StopAndReadRequests ends the server and reads the rest, so a test gets the requests only after
 * it is done with the server.
 */
#include "Processes.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// The pointers lead into the given strings, which must outlive the result and stay unchanged; the
// null at the end is what exec and spawn stop at.
std::vector<char*> Argv(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    return argv;
}

}  // namespace

// Gives the exit code, or -1 when the program could not be started or was ended by a signal. The
// first argument must be a path, as PATH is not searched.
int RunProcess(const std::vector<std::string>& arguments, const std::filesystem::path& outputFile) {
    std::vector<char*> argv = Argv(arguments);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Must follow the opening of the file, so that errors join the output there.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = 0;
    int exitStatus = -1;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    return exitStatus;
}

// A file that cannot be opened reads as empty text.
std::string ReadWholeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

namespace {

std::vector<std::string> ServeArguments(const std::filesystem::path& folder, const std::vector<std::string>& faults) {
    // Port 0 lets the system pick a free port, which is why the address is read from the server's
    // first line.
    std::vector<std::string> arguments = {PAGELUME_CONTENT_EXE, "serve", folder.string(), "--port", "0"};
    for (const std::string& fault : faults) arguments.insert(arguments.end(), {"--fault", fault});
    return arguments;
}

}  // namespace

ServeProcess::ServeProcess(const std::filesystem::path& folder, const std::vector<std::string>& faults)
    : ServeProcess(ServeArguments(folder, faults)) {}

ServeProcess::ServeProcess(const std::vector<std::string>& arguments) {
    std::vector<char*> argv = Argv(arguments);
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return;
    // Taken before the fork, so the child can tell whether its parent is still the test.
    const pid_t test = getpid();
    pid_ = fork();
    if (pid_ == 0) {
        // The server ends with the test even when the test crashes: left running,
        // it would hold the test runner's output open and the run would never end.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (getppid() != test) _exit(1);  // the test ended before the line above
        dup2(pipeEnds[1], 1);
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        execv(argv[0], argv.data());
        _exit(127);
    }
    // While the test held this end open, reading to the end of the output would never finish.
    close(pipeEnds[1]);
    const bool started = pid_ > 0;
    if (!started) pid_ = 0;
    // The first line: "serving FOLDER on http://HOST:PORT/".
    output_ = fdopen(pipeEnds[0], "r");
    char line[4096];
    if (started && output_ && fgets(line, sizeof line, output_)) {
        const std::string announced(line);
        const auto at = announced.rfind(" on ");
        if (at != std::string::npos) url_ = announced.substr(at + 4, announced.find_last_not_of("\r\n") - at - 3);
    }
}

ServeProcess::~ServeProcess() {
    Stop();
    if (output_) fclose(output_);
}

std::vector<std::string> ServeProcess::StopAndReadRequests() {
    Stop();
    std::vector<std::string> lines;
    char line[4096];
    while (output_ && fgets(line, sizeof line, output_)) {
        std::string text(line);
        // For a blank line nothing is found, and npos + 1 wraps to 0, so the whole line is
        // cleared.
        text.erase(text.find_last_not_of("\r\n") + 1);
        lines.push_back(text);
    }
    return lines;
}

void ServeProcess::Stop() {
    // Lets the destructor call this again after StopAndReadRequests without signalling a process
    // that is already gone.
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = 0;
}
