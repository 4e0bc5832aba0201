/*
 * Holds one process-wide size, 540x960 until SetSize replaces it; each side is kept at 1 or more.
 */
#include "platform/engine/render/Screen.h"

#include <glm/common.hpp>

namespace engine {
namespace {

glm::ivec2 screenSize{540, 960};

}  // namespace

int Screen::width() { return screenSize.x; }
int Screen::height() { return screenSize.y; }
glm::ivec2 Screen::size() { return screenSize; }
void Screen::SetSize(glm::ivec2 size) { screenSize = glm::max(size, glm::ivec2(1)); }

}  // namespace engine
