#pragma once
// Clips the UI below it to its own rectangle: what lies outside is neither drawn
// nor hit (a scroll view's viewport carries one).
#include "platform/engine/Behaviour.h"

namespace engine {

class RectMask2D final : public Behaviour {};

}  // namespace engine
