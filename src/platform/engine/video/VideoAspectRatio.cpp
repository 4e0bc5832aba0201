/*
 * Places a picture in an area by choosing a scale for each axis and then centring the scaled size.
 */
#include "platform/engine/video/VideoAspectRatio.h"

#include <algorithm>

namespace engine {

VideoRect FitVideo(VideoAspectRatio mode, int videoWidth, int videoHeight, float areaWidth, float areaHeight) {
    // Returning here keeps the ratios below from dividing by zero.
    if (videoWidth <= 0 || videoHeight <= 0)
        return {areaWidth / 2, areaHeight / 2, 0.0f, 0.0f};
    const auto w = static_cast<float>(videoWidth), h = static_cast<float>(videoHeight);
    float scaleX = 1.0f, scaleY = 1.0f;
    switch (mode) {
    case VideoAspectRatio::NoScaling:
        break;
    case VideoAspectRatio::FitVertically:
        scaleX = scaleY = areaHeight / h;
        break;
    case VideoAspectRatio::FitHorizontally:
        scaleX = scaleY = areaWidth / w;
        break;
    case VideoAspectRatio::FitInside:
        // A 200x100 picture in a 100x100 area has ratios 0.5 and 1; the smaller gives 100x50 at y
        // = 25.
        scaleX = scaleY = std::min(areaWidth / w, areaHeight / h);
        break;
    case VideoAspectRatio::FitOutside:
        scaleX = scaleY = std::max(areaWidth / w, areaHeight / h);
        break;
    case VideoAspectRatio::Stretch:
        scaleX = areaWidth / w;
        scaleY = areaHeight / h;
        break;
    }
    VideoRect rect{0.0f, 0.0f, w * scaleX, h * scaleY};
    // An overflowing picture gets a negative offset: 200 wide in 100 gives x = -50.
    rect.x = (areaWidth - rect.width) / 2;
    rect.y = (areaHeight - rect.height) / 2;
    return rect;
}

}  // namespace engine
