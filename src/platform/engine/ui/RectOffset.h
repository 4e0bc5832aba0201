#pragma once
// Distances in from the four edges of a rectangle (a layout's padding).

namespace engine {

template <class T>
class TypeBuilder;

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;

    static void Describe(TypeBuilder<RectOffset>& t);
};

}  // namespace engine
