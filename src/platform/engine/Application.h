#pragma once
// The application: its data folder, version, platform, network reachability,
// frame rate, quitting, and pause notifications.
#include <string>
#include <vector>

namespace engine {

enum class RuntimePlatform { LinuxPlayer, WindowsEditor, OSXEditor, OSXPlayer, IPhonePlayer, Android, WindowsPlayer };
enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

struct Application {
    /// The persistent data folder: set at start-up (default under the XDG data home).
    static const std::string& persistentDataPath();
    static void SetPersistentDataPath(std::string path);
    /// The folder under the XDG data home that is the default data folder.
    static std::string DefaultPersistentDataPath();
    /// The app's version string ("1.2.0").
    static std::string version();
    static RuntimePlatform platform();
    /// NotReachable when forced offline or when no non-loopback interface is up.
    static NetworkReachability internetReachability();
    static void SetForcedOffline(bool offline);
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
    /// Ends the frame loop after the current frame.
    static void Quit();
    /// Tells every component that the app was paused or resumed.
    static void SetPaused(bool paused);

    /// Opens an address with the desktop's opener (xdg-open, given the address as
    /// its only argument, never through a shell). While opening is off (headless
    /// runs and tests, the default) the address is only logged. Every address
    /// asked for is kept, in order, in openedUrls.
    static void OpenURL(const std::string& url);
    static void SetUrlOpeningEnabled(bool enabled);
    static const std::vector<std::string>& openedUrls();
};

}  // namespace engine
