#pragma once
// Web requests against a real content server on 127.0.0.1, in a headless world.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/net/WebRequest.h"
#include "platform/engine/net/WebRequestSystem.h"
#include "server/ContentServer.h"
#include "support/TestWorld.h"

namespace engine::testing {

/// A test world (virtual clock) with `served/` (the server's folder) and
/// `downloads/` in its data folder, and a content server on demand.
///
/// Frames run on the virtual clock; WebRequestSystem waits before each one until
/// every transfer has finished or gone quiet, so a time-out is only reached when
/// the server really hangs (see WebRequestSystem). Tests therefore just run
/// frames: a hanging server costs them the quiet window once.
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
    /// A sent request with a 10-second time-out.
    std::shared_ptr<WebRequest> Sent(std::shared_ptr<WebRequest> request, int timeout = 10);
    /// Runs frames until the request is done or `seconds` of virtual time passed.
    void RunUntilDone(const WebRequest& request, double seconds = 30);
    /// The world's web system.
    WebRequestSystem& web() { return test.world().System<WebRequestSystem>(); }
    /// Names of the files in `downloads/`.
    std::vector<std::string> Downloads() const;

    TestWorld test;
    std::filesystem::path served;
    std::filesystem::path downloads;
    std::unique_ptr<tools::ContentServer> server;
};

}  // namespace engine::testing
