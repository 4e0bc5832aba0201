/*
 * Runs web requests against a content server while keeping virtual time apart from real time. Send
 * passes the current virtual time along with a request; each frame lets the transfers settle,
 * moves the clock on and hands results over at the new time. The constructor makes a fresh
 * temporary folder, which the destructor removes after stopping the server. Serve must come before
 * UrlOf, which asks the server for its address.
 */
#include "platform/net/NetFixture.h"

#include <stdlib.h>

#include <chrono>
#include <fstream>
#include <sstream>

namespace engine::testing {
namespace {

constexpr double frameStep = 1.0 / 60.0;
constexpr std::chrono::milliseconds quietWindow{500};
constexpr std::chrono::milliseconds settleLimit{10000};

}  // namespace

NetFixture::NetFixture() {
    std::string pattern = (std::filesystem::temp_directory_path() / "net-XXXXXX").string();
    // mkdtemp writes the final name over the X's, so it needs a writable string; folder then keeps
    // its own copy.
    folder = mkdtemp(pattern.data());
    served = folder / "served";
    downloads = folder / "downloads";
    std::filesystem::create_directories(served);
    std::filesystem::create_directories(downloads);
}

NetFixture::~NetFixture() {
    if (server) server->Stop();
    std::filesystem::remove_all(folder);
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
    server = std::make_unique<tools::ContentServer>(options);
    return *server;
}

std::string NetFixture::UrlOf(const std::string& relative) const { return server->Url() + relative; }

void NetFixture::Send(const std::shared_ptr<WebRequest>& request) { queue.Send(request, now); }

void NetFixture::RunFrame() {
    EXPECT_TRUE(queue.WaitUntilSettled(quietWindow, settleLimit)) << "the network did not settle";
    now += frameStep;
    queue.HandOver(now);
}

void NetFixture::RunUntilDone(const WebRequest& request, double seconds) {
    double end = now + seconds;
    while (!request.IsDone() && now < end) RunFrame();
}

void NetFixture::RunFor(double seconds) {
    // The end is in virtual time: 0.1 s takes about six frames of 1/60 s, and zero seconds run
    // none.
    double end = now + seconds;
    while (now < end) RunFrame();
}

std::vector<std::string> NetFixture::Downloads() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(downloads))
        names.push_back(entry.path().filename().string());
    // A directory iterator promises no order, so sorting gives tests a fixed list to compare.
    std::sort(names.begin(), names.end());
    return names;
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream content;
    content << file.rdbuf();
    return content.str();
}

}  // namespace engine::testing
