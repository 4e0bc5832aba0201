#pragma once
// The real executables as child processes: the app run to its end, and the
// content server's serve command for as long as a test needs it.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/types.h>

/// Runs a program (arguments[0]) to its end with standard output and error in
/// outputFile; returns its exit status (-1 when it did not exit normally).
int RunProcess(const std::vector<std::string>& arguments, const std::filesystem::path& outputFile);

/// The whole content of a file ("" when it is missing).
std::string ReadWholeFile(const std::filesystem::path& path);

/// `pagelume-content serve FOLDER --port 0 [--fault ...]`, stopped when destroyed.
class ServeProcess {
public:
    ServeProcess(const std::filesystem::path& folder, const std::vector<std::string>& faults = {});
    /// A serve command given whole (arguments[0] is the program).
    explicit ServeProcess(const std::vector<std::string>& arguments);
    ~ServeProcess();
    ServeProcess(const ServeProcess&) = delete;
    ServeProcess& operator=(const ServeProcess&) = delete;

    /// "http://127.0.0.1:PORT/", empty when the server did not announce itself.
    const std::string& url() const { return url_; }

    /// Stops the server and returns the request lines it printed ("METHOD PATH
    /// STATUS BYTES").
    std::vector<std::string> StopAndReadRequests();

private:
    void Stop();

    pid_t pid_ = 0;
    // Kept open while the server runs: its request lines (a few bytes each) wait in the pipe.
    FILE* output_ = nullptr;
    std::string url_;
};
