#pragma once
// A call at a time of a clip: the operation of that name runs on every component
// of the animated object that has it, with the argument when one is given.
#include <string>

#include "platform/engine/Argument.h"

namespace engine {

struct AnimationEvent {
    float time = 0;
    std::string functionName;
    Argument argument;
};

}  // namespace engine
