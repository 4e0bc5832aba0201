#include "platform/engine/Application.h"

#include <cstdlib>
#include <cstring>

#include <ifaddrs.h>
#include <net/if.h>

#include "platform/engine/World.h"

namespace engine {
namespace {

std::string dataPath;
bool forcedOffline = false;

bool NonLoopbackInterfaceUp() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool up = false;
    for (ifaddrs* i = list; i && !up; i = i->ifa_next)
        up = i->ifa_addr && (i->ifa_flags & IFF_UP) && (i->ifa_flags & IFF_RUNNING) && !(i->ifa_flags & IFF_LOOPBACK);
    freeifaddrs(list);
    return up;
}

}  // namespace

const std::string& Application::persistentDataPath() {
    if (dataPath.empty()) dataPath = DefaultPersistentDataPath();
    return dataPath;
}

void Application::SetPersistentDataPath(std::string path) { dataPath = std::move(path); }

std::string Application::DefaultPersistentDataPath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg) return std::string(xdg) + "/pagelume";
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/.local/share/pagelume";
}

std::string Application::version() { return PAGELUME_VERSION; }

RuntimePlatform Application::platform() { return RuntimePlatform::LinuxPlayer; }

NetworkReachability Application::internetReachability() {
    if (forcedOffline || !NonLoopbackInterfaceUp()) return NetworkReachability::NotReachable;
    return NetworkReachability::ReachableViaLocalAreaNetwork;
}

void Application::SetForcedOffline(bool offline) { forcedOffline = offline; }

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
