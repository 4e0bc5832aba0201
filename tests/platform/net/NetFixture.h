#pragma once
// Web requests against a real content server on 127.0.0.1, on a virtual clock.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/net/WebRequestQueue.h"
#include "server/ContentServer.h"

namespace engine::testing {

/// A temporary folder with `served/` (the server's folder) and `downloads/`, a
/// server on demand and a request queue driven by virtual frames of 1/60 s.
///
/// Virtual frames take no real time, but the server answers in real time. So
/// before each frame the fixture waits (in real time, bounded) until every
/// transfer has finished or has been silent for a while; only then does virtual
/// time advance. A time-out is therefore reached only when the server really
/// hangs, and a hang costs the test that quiet window once, not its time-out.
class NetFixture : public ::testing::Test {
protected:
    NetFixture();
    ~NetFixture() override;

    /// Writes a file below `served/`.
    void WriteServed(const std::string& relative, const std::string& content);
    /// Starts the server with the given fault texts.
    tools::ContentServer& Serve(const std::vector<std::string>& faults = {});
    /// The server's address of a served path ("a/b.json").
    std::string UrlOf(const std::string& relative) const;
    /// Sends a request at the current virtual time.
    void Send(const std::shared_ptr<WebRequest>& request);
    /// Runs frames until the request is done or `seconds` of virtual time passed.
    void RunUntilDone(const WebRequest& request, double seconds = 30);
    /// Runs frames for `seconds` of virtual time.
    void RunFor(double seconds);
    /// Names of the files in `downloads/`.
    std::vector<std::string> Downloads() const;

    std::filesystem::path folder;
    std::filesystem::path served;
    std::filesystem::path downloads;
    std::unique_ptr<tools::ContentServer> server;
    WebRequestQueue queue;
    double now = 0;

private:
    void RunFrame();
};

/// The whole content of a file.
std::string ReadFile(const std::filesystem::path& path);

}  // namespace engine::testing
