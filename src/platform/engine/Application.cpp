/*
 * Keeps process-wide application settings in file-level variables and passes frame rate, pause and
 * quit requests to the current World. Requests made without a current World are dropped.
 * Reachability is read afresh from the system's network interfaces at each call, and addresses are
 * opened by a separate process.
 */
#include "platform/engine/Application.h"

#include <cstdlib>
#include <cstring>

#include <ifaddrs.h>
#include <net/if.h>
#include <spawn.h>
#include <sys/wait.h>

#include <thread>

#include "platform/engine/Log.h"
#include "platform/engine/World.h"

extern char** environ;

namespace engine {
namespace {

std::string dataPath;
bool forcedOffline = false;
bool urlOpeningEnabled = false;
std::vector<std::string> urlsOpened;

bool NonLoopbackInterfaceUp() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool up = false;
    // Stops at the first match. An entry may have no address, so the pointer is tested too; an
    // interface counts only when it is both up and running.
    for (ifaddrs* i = list; i && !up; i = i->ifa_next)
        up = i->ifa_addr && (i->ifa_flags & IFF_UP) && (i->ifa_flags & IFF_RUNNING) && !(i->ifa_flags & IFF_LOOPBACK);
    freeifaddrs(list);
    return up;
}

}  // namespace

const std::string& Application::persistentDataPath() {
    // The default is worked out at first use and then kept, so later changes to the environment
    // have no effect. Setting an empty path brings the default back.
    if (dataPath.empty()) dataPath = DefaultPersistentDataPath();
    return dataPath;
}

void Application::SetPersistentDataPath(std::string path) { dataPath = std::move(path); }

std::string Application::DefaultPersistentDataPath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // An empty variable counts as unset. With only HOME=/home/user the result is
    // /home/user/.local/share/pagelume; with neither variable the path is relative to the working
    // directory.
    if (xdg && *xdg) return std::string(xdg) + "/pagelume";
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/.local/share/pagelume";
}

std::string Application::version() { return PAGELUME_VERSION; }

RuntimePlatform Application::platform() { return RuntimePlatform::LinuxPlayer; }

NetworkReachability Application::internetReachability() {
    // This looks at local interfaces only and contacts no server, so a positive answer does not
    // prove that the internet responds. Any kind of link is reported as a local network.
    if (forcedOffline || !NonLoopbackInterfaceUp()) return NetworkReachability::NotReachable;
    return NetworkReachability::ReachableViaLocalAreaNetwork;
}

void Application::SetForcedOffline(bool offline) { forcedOffline = offline; }

// Without a World the answer is 60.
int Application::targetFrameRate() { return World::HasCurrent() ? World::Current().targetFrameRate() : 60; }

void Application::SetTargetFrameRate(int fps) {
    if (World::HasCurrent()) World::Current().SetTargetFrameRate(fps);
}

void Application::Quit() {
    if (World::HasCurrent()) World::Current().RequestQuit();
}

void Application::SetPaused(bool paused) {
    if (World::HasCurrent()) World::Current().SetPaused(paused);
}

}  // namespace engine

namespace engine {

void Application::OpenURL(const std::string& url) {
    // Recorded before the switch is checked, so addresses that are only logged, or whose opener
    // fails to start, are listed too.
    urlsOpened.push_back(url);
    if (!urlOpeningEnabled) return Log("open address (not opened here): " + url);
    std::string program = "xdg-open";
    // argv needs writable char pointers, so the strings are copied into locals that outlive the
    // spawn call.
    std::string address = url;
    char* argv[] = {program.data(), address.data(), nullptr};
    pid_t child = 0;
    // posix_spawnp searches PATH and returns an error number directly, with 0 for success.
    if (posix_spawnp(&child, "xdg-open", nullptr, nullptr, argv, environ) != 0)
        return LogWarning("cannot start xdg-open to open " + url);
    Log("opening " + url);
    // Waiting on a detached thread keeps the frame loop from blocking; without the wait the ended
    // child would stay a zombie. The pid is captured by value because this function returns first.
    std::thread([child] { waitpid(child, nullptr, 0); }).detach();  // reaps the opener when it ends
}

void Application::SetUrlOpeningEnabled(bool enabled) { urlOpeningEnabled = enabled; }

const std::vector<std::string>& Application::openedUrls() { return urlsOpened; }

}  // namespace engine
