#pragma once
// Small math the lesson scripts share: angles wrapped into a range and the
// inverse of a linear interpolation.
#include <cmath>

struct LessonMath {
    /// The angle in 0..360 (values already in 0..360 are kept, 360 included).
    static float Degrees360(float degrees) {
        if (degrees >= 0 && degrees <= 360) return degrees;
        const float wrapped = std::fmod(degrees, 360.0f);
        return wrapped < 0 ? wrapped + 360 : wrapped;
    }
    /// The angle in -180..180.
    static float Degrees180(float degrees) {
        const float wrapped = Degrees360(degrees);
        return wrapped > 180 ? wrapped - 360 : wrapped;
    }
    /// Where value lies from a to b, clamped to 0..1 (0 when a equals b).
    static float InverseLerp(float a, float b, float value) {
        if (a == b) return 0;
        const float t = (value - a) / (b - a);
        return t < 0 ? 0 : (t > 1 ? 1 : t);
    }
};
