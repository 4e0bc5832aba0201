#pragma once
// Whether the network can be reached.

struct InternetConnectionHelper {
    /// True unless the platform reports the network as not reachable.
    static bool ConnectedToInternet();
};
