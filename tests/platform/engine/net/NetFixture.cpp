/*
 * Sets up what the web request tests work on: two folders, the served files and a local content
 * server. The usual path is WriteServed, Serve, UrlOf, Sent, then RunUntilDone, which runs frames
 * until the request has its result. Serve has to come before UrlOf, which reads the server pointer
 * without a check.
 */
#include "platform/engine/net/NetFixture.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace engine::testing {

NetFixture::NetFixture() : served(test.dataPath() / "served"), downloads(test.dataPath() / "downloads") {
    std::filesystem::create_directories(served);
    std::filesystem::create_directories(downloads);
}

NetFixture::~NetFixture() {
    // The pointer is null in tests that never call Serve.
    if (server) server->Stop();
}

void NetFixture::WriteServed(const std::string& relative, const std::string& content) {
    std::filesystem::path path = served / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << content;
}

tools::ContentServer& NetFixture::Serve(const std::vector<std::string>& faults) {
    tools::ContentServer::Options options;
    options.root = served;
    for (const std::string& fault : faults) options.faults.push_back(tools::FaultRule::Parse(fault));
    // A second call replaces the server, so a reference returned by an earlier call no longer
    // holds.
    server = std::make_unique<tools::ContentServer>(options);
    return *server;
}

std::string NetFixture::UrlOf(const std::string& relative) const { return server->Url() + relative; }

std::shared_ptr<WebRequest> NetFixture::Sent(std::shared_ptr<WebRequest> request, int timeout) {
    request->timeout = timeout;
    request->Send();
    return request;
}

void NetFixture::RunUntilDone(const WebRequest& request, double seconds) {
    test.RunUntil([&] { return request.IsDone(); }, seconds);
}

std::vector<std::string> NetFixture::Downloads() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(downloads))
        names.push_back(entry.path().filename().string());
    // directory_iterator promises no order; sorting lets a test compare the list directly.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace engine::testing
