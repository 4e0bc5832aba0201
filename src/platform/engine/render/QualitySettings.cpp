/*
 * Holds one process-wide sample count and asks the driver for its limit.
 */
#include "platform/engine/render/QualitySettings.h"

#include <algorithm>

#include <epoxy/gl.h>

#include "platform/engine/render/GraphicsContext.h"

namespace engine {
namespace {

int samples = 0;

}  // namespace

int QualitySettings::antiAliasing() { return samples; }
// Only the range is enforced: 12 becomes 8, -2 becomes 0, 3 stays 3.
void QualitySettings::SetAntiAliasing(int value) { samples = std::clamp(value, 0, 8); }

int QualitySettings::maxRenderTargetSamples() {
    if (!GraphicsContext::Current()) return 0;
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    return std::max(most, 1);
}

}  // namespace engine
