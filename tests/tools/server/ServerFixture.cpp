/*
 * Gives each test a temporary folder, a server on its `root` and a record of what the server logs.
 * Log lines pass from the server to the test through one mutex and condition variable.
 */
#include "tools/server/ServerFixture.h"

#include <stdlib.h>

#include <chrono>
#include <fstream>

namespace tools::testing {

std::function<void(const std::string&)> LogLines::Sink() {
    // The sink captures `this`, so the LogLines object must outlive the server that holds it.
    return [this](const std::string& line) {
        std::lock_guard lock(mutex);
        lines.push_back(line);
        added.notify_all();
    };
}

std::vector<std::string> LogLines::WaitFor(std::size_t count) {
    std::unique_lock lock(mutex);
    // Lines that came before the call count too; on timeout fewer than `count` are returned.
    added.wait_for(lock, std::chrono::seconds(10), [&] { return lines.size() >= count; });
    return lines;
}

ServerFixture::ServerFixture() {
    std::string pattern = (std::filesystem::temp_directory_path() / "content-server-XXXXXX").string();
    folder = mkdtemp(pattern.data());
    root = folder / "root";
    std::filesystem::create_directories(root);
    std::filesystem::create_directories(folder / "outside");
}

ServerFixture::~ServerFixture() {
    // The server goes first, while its folder and log still exist.
    server.reset();
    std::filesystem::remove_all(folder);
}

void ServerFixture::WriteFile(const std::string& relative, const std::string& content) {
    std::filesystem::path path = root / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << content;
}

ContentServer& ServerFixture::Start(const std::vector<std::string>& faults) {
    ContentServer::Options options;
    options.root = root;
    options.log = log.Sink();
    for (const std::string& fault : faults) options.faults.push_back(FaultRule::Parse(fault));
    server = std::make_unique<ContentServer>(options);
    return *server;
}

}  // namespace tools::testing
