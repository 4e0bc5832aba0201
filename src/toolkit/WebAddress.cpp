/*
 * Checks an address's scheme and host part before handing it to the platform.
 */
#include "toolkit/WebAddress.h"

#include <algorithm>
#include <cctype>

#include "platform/engine/Application.h"
#include "platform/engine/Log.h"

bool IsWebAddress(const std::string& address) {
    const auto colon = address.find("://");
    if (colon == std::string::npos) return false;
    std::string scheme = address.substr(0, colon);
    // Taking unsigned char matters: std::tolower is undefined for negative char values.
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
    const bool hasHost = address.size() > colon + 3;
    return hasHost && (scheme == "http" || scheme == "https");
}

bool OpenWebAddress(const std::string& address) {
    if (!IsWebAddress(address)) {
        engine::LogWarning("refused to open \"" + address + "\": only http and https addresses are opened");
        return false;
    }
    engine::Application::OpenURL(address);
    return true;
}
