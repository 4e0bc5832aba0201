#pragma once
// Focus modes of the camera device.

namespace tracking {

/// How the camera focuses.
enum class FocusMode {
    Default,         ///< Whatever the device does by itself.
    ContinuousAuto,  ///< Keeps refocusing as the view changes.
};

}  // namespace tracking
