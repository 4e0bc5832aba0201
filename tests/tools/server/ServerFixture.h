#pragma once
// A content folder in a temporary directory, a server on it, and its log lines.
#include <gtest/gtest.h>

#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "server/ContentServer.h"

namespace tools::testing {

/// Collects log lines from the server's threads; tests wait for them.
class LogLines {
public:
    /// The sink to hand to the server.
    std::function<void(const std::string&)> Sink();
    /// Blocks until `count` lines arrived (10 s at most) and returns them all.
    std::vector<std::string> WaitFor(std::size_t count);

private:
    std::mutex mutex;
    std::condition_variable added;
    std::vector<std::string> lines;
};

/// A temporary folder holding `root/` (the served folder) and `outside/`.
class ServerFixture : public ::testing::Test {
protected:
    ServerFixture();
    ~ServerFixture() override;

    /// Writes a file below the served folder, creating its folders.
    void WriteFile(const std::string& relative, const std::string& content);
    /// Starts a server on the served folder with the given fault texts.
    ContentServer& Start(const std::vector<std::string>& faults = {});

    std::filesystem::path folder;
    std::filesystem::path root;
    LogLines log;
    std::unique_ptr<ContentServer> server;
};

}  // namespace tools::testing
