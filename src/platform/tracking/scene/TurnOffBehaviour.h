#pragma once
// Marks a target object whose own placeholder picture must not be drawn at run time.
#include "platform/engine/Component.h"

namespace tracking {

/// Present on a target object: its TrackableBehaviour reports the placeholder as hidden.
class TurnOffBehaviour : public engine::Component {};

}  // namespace tracking
