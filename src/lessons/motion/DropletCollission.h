#pragma once
// Marks an object as a droplet, for the collision handlers that look for droplets.
#include "platform/engine/Behaviour.h"
#include "platform/engine/TypeBuilder.h"

class DropletCollission final : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<DropletCollission>&) {}
};
