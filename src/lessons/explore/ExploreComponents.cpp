#include "lessons/explore/ExploreComponents.h"

#include "lessons/explore/ARCellPartsController.h"
#include "lessons/explore/ARSolarSystemController.h"
#include "lessons/explore/ARSteamEngineController.h"
#include "platform/engine/TypeRegistry.h"

void RegisterExploreComponents(engine::TypeRegistry& registry) {
    registry.Register<ARCellPartsController>("ARCellPartsController");
    registry.Register<ARSteamEngineController>("ARSteamEngineController");
    registry.Register<ARSolarSystemController>("ARSolarSystemController");
}
