#pragma once

namespace engine {

// How a video's picture is fitted into the area that shows it.
enum class VideoAspectRatio {
    NoScaling = 0,        // pixel for pixel, centred
    FitVertically = 1,    // full height, width by the picture's aspect
    FitHorizontally = 2,  // full width, height by the picture's aspect
    FitInside = 3,        // as large as fits whole (bars on two sides)
    FitOutside = 4,       // covers the area (the picture's overflow is cut)
    Stretch = 5,          // the whole area, aspect ignored
};

// A rectangle in the area's units, from its top-left corner.
struct VideoRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};

// Where a picture of videoWidth x videoHeight pixels goes inside an area of
// areaWidth x areaHeight: centred and sized as `mode` says. An empty picture
// gives an empty rectangle at the centre.
VideoRect FitVideo(VideoAspectRatio mode, int videoWidth, int videoHeight, float areaWidth, float areaHeight);

}  // namespace engine
