#pragma once
// Where text sits in its box: rows top, middle, bottom; columns left, centre, right.

namespace engine {

enum class TextAlignment { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

}  // namespace engine
