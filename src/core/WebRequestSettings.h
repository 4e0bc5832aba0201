#pragma once
// What every web request of the app is sent with.

struct WebRequestSettings {
    /// Seconds of real time before a request is ended.
    static constexpr int timeoutSeconds = 10;
};
