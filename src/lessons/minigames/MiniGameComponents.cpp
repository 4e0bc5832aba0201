#include "lessons/minigames/MiniGameComponents.h"

#include "lessons/minigames/ARFrogEatController.h"
#include "lessons/minigames/CaptureRange.h"
#include "lessons/minigames/EatFly.h"
#include "lessons/minigames/FlyMovement.h"
#include "platform/engine/TypeRegistry.h"

void RegisterMiniGameComponents(engine::TypeRegistry& registry) {
    registry.Register<ARFrogEatController>("ARFrogEatController");
    registry.Register<FlyMovement>("FlyMovement");
    registry.Register<CaptureRange>("CaptureRange");
    registry.Register<EatFly>("EatFly");
}
