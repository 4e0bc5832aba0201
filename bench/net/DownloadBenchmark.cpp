// Downloads a file of N MB over loopback from a `pagelume-content serve` process
// and from nginx, each time once with the engine's file request and once with
// `curl -o` from the same server, in the same run. Reports the throughput, the
// time ratio (engine / curl) and how much the process's peak memory grew during
// the engine's download: it must stay flat whatever the file size.
#include <benchmark/benchmark.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/net/WebRequest.h"
#include "platform/engine/net/WebRequestQueue.h"
#include "../support/PeakMemory.h"
#include "support/NginxServer.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

pid_t Spawn(std::vector<std::string> arguments, int stdoutFd = -1) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (stdoutFd >= 0) posix_spawn_file_actions_adddup2(&actions, stdoutFd, STDOUT_FILENO);
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0)
        throw std::runtime_error("cannot start " + arguments[0]);
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

int Wait(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The serve tool and nginx on a temporary folder holding the files to download.
class ServedFolder {
public:
    ServedFolder() {
        std::string pattern = (fs::temp_directory_path() / "net-bench-XXXXXX").string();
        folder = mkdtemp(pattern.data());
        fs::create_directories(folder / "served");
        int fds[2];
        if (pipe(fds) != 0) throw std::runtime_error("pipe");
        server = Spawn({PAGELUME_CONTENT_EXE, "serve", (folder / "served").string()}, fds[1]);
        close(fds[1]);
        FILE* output = fdopen(fds[0], "r");
        char line[512] = {};
        if (!fgets(line, sizeof line, output)) throw std::runtime_error("the serve tool did not start");
        std::string first = line;
        baseUrl = first.substr(first.find("http://"));
        baseUrl.erase(baseUrl.find_last_not_of("\n") + 1);
        log = output;  // a few request lines follow; the pipe holds them until the end
        nginx = std::make_unique<NginxServer>(NginxServer::Options{folder / "served", folder / "nginx", {}});
    }
    ~ServedFolder() {
        nginx.reset();
        kill(server, SIGTERM);
        Wait(server);
        fclose(log);
        fs::remove_all(folder);
    }

    // Makes the served file of `megabytes` MB once and returns its address on the
    // serve tool, or on nginx.
    std::string FileOf(int megabytes, bool fromNginx = false) {
        std::string name = std::to_string(megabytes) + "mb.bin";
        fs::path path = folder / "served" / name;
        if (!fs::exists(path)) {
            std::vector<char> block(1 << 20);
            for (std::size_t i = 0; i < block.size(); ++i) block[i] = static_cast<char>(i * 2654435761u >> 24);
            std::ofstream file(path, std::ios::binary);
            for (int i = 0; i < megabytes; ++i) file.write(block.data(), static_cast<std::streamsize>(block.size()));
        }
        return (fromNginx ? nginx->HttpUrl() : baseUrl) + name;
    }

    fs::path Target(const std::string& name) const { return folder / name; }

private:
    fs::path folder;
    std::string baseUrl;
    pid_t server = -1;
    FILE* log = nullptr;
    std::unique_ptr<NginxServer> nginx;
};

ServedFolder& Served() {
    static ServedFolder served;
    return served;
}

double EngineDownload(const std::string& url, const fs::path& target) {
    engine::WebRequestQueue queue;
    auto start = Clock::now();
    auto request = engine::WebRequest::GetFile(url, target);
    queue.Send(request, 0);
    while (!request->IsDone()) {
        queue.WaitUntilSettled(std::chrono::seconds(5), std::chrono::seconds(60));
        queue.HandOver(std::chrono::duration<double>(Clock::now() - start).count());
    }
    if (request->ResponseCode() != 200) throw std::runtime_error("download failed: " + request->Error());
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double CurlDownload(const std::string& url, const fs::path& target) {
    auto start = Clock::now();
    if (Wait(Spawn({"curl", "-s", "-f", "-o", target.string(), url})) != 0)
        throw std::runtime_error("curl -o failed");
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void MeasureDownloads(benchmark::State& state, bool fromNginx) {
    int megabytes = static_cast<int>(state.range(0));
    std::string url = Served().FileOf(megabytes, fromNginx);
    fs::path engineTarget = Served().Target("engine.bin"), curlTarget = Served().Target("curl.bin");
    EngineDownload(Served().FileOf(1), engineTarget);  // one-time set-up (libcurl, TLS) is not the download's
    double engineSeconds = 0, curlSeconds = 0, peakGrowth = 0;
    for (auto _ : state) {
        fs::remove(engineTarget);
        fs::remove(curlTarget);
        bench::ResetPeakMemory();
        double before = bench::PeakMemoryMB();
        double seconds = EngineDownload(url, engineTarget);
        peakGrowth = std::max(peakGrowth, bench::PeakMemoryMB() - before);
        state.SetIterationTime(seconds);
        engineSeconds += seconds;
        curlSeconds += CurlDownload(url, curlTarget);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * megabytes * (1 << 20));
    state.counters["curl_ms"] = curlSeconds * 1000.0 / static_cast<double>(state.iterations());
    state.counters["time_vs_curl"] = engineSeconds / curlSeconds;
    state.counters["peak_growth_MB"] = peakGrowth;
    fs::remove(engineTarget);
    fs::remove(curlTarget);
}

void BM_DownloadToFile(benchmark::State& state) { MeasureDownloads(state, false); }
void BM_DownloadFromNginx(benchmark::State& state) { MeasureDownloads(state, true); }

BENCHMARK(BM_DownloadToFile)->Arg(20)->Arg(200)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DownloadFromNginx)->Arg(20)->Arg(200)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
