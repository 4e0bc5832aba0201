#include "platform/engine/render/QualitySettings.h"

#include <algorithm>

namespace engine {
namespace {

int samples = 0;

}  // namespace

int QualitySettings::antiAliasing() { return samples; }
void QualitySettings::SetAntiAliasing(int value) { samples = std::clamp(value, 0, 8); }

}  // namespace engine
