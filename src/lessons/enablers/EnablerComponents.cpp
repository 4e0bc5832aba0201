/*
 * Enters the controller enablers in the engine's type registry, each under the same text as its
 * C++ name. Most are aliases of one template, told apart by their controller names; the last five
 * are classes of their own with extra steps. An alias added to ControllerLoaders.h is not
 * registered by that alone: it needs its own line here.
 */
#include "lessons/enablers/EnablerComponents.h"

#include "lessons/enablers/ARCloudLoader.h"
#include "lessons/enablers/ARFrogEatLoader.h"
#include "lessons/enablers/ARMagnetLoader.h"
#include "lessons/enablers/ARRopeLoader.h"
#include "lessons/enablers/ARVolcanoLoader.h"
#include "lessons/enablers/ControllerLoaders.h"

void RegisterEnablerComponents(engine::TypeRegistry& registry) {
    // An alias makes no new type name in C++: ARBirdLoader is just ControllerLoader with the
    // argument ARBirdController. The string is what carries the loader's own name to the registry.
    registry.Register<ARBirdLoader>("ARBirdLoader");
    registry.Register<ARBoilLoader>("ARBoilLoader");
    registry.Register<ARChangeMatterLoader>("ARChangeMatterLoader");
    registry.Register<ARChickLoader>("ARChickLoader");
    registry.Register<ARChocolateHillsLoader>("ARChocolateHillsLoader");
    registry.Register<ARCondenseLoader>("ARCondenseLoader");
    registry.Register<ARConstellationLoader>("ARConstellationLoader");
    registry.Register<ARDayNightSkyLoader>("ARDayNightSkyLoader");
    registry.Register<ARDryLoader>("ARDryLoader");
    registry.Register<AREvaporateLoader>("AREvaporateLoader");
    registry.Register<ARFlagLoader>("ARFlagLoader");
    registry.Register<ARFreezeMeltLoader>("ARFreezeMeltLoader");
    registry.Register<ARFrogJumpLoader>("ARFrogJumpLoader");
    registry.Register<ARJointsLoader>("ARJointsLoader");
    registry.Register<ARLampLoader>("ARLampLoader");
    registry.Register<ARLightningLoader>("ARLightningLoader");
    registry.Register<ARMeltingButterLoader>("ARMeltingButterLoader");
    registry.Register<ARMoonLoader>("ARMoonLoader");
    registry.Register<ARRadiationLoader>("ARRadiationLoader");
    registry.Register<ARSaltLoader>("ARSaltLoader");
    registry.Register<ARSeasonsLoader>("ARSeasonsLoader");
    // This alias and ARWheelbarrowLoader give the template a second argument, here SeesawScript;
    // the other aliases leave it out.
    registry.Register<ARSeesawLoader>("ARSeesawLoader");
    registry.Register<ARShadowLoader>("ARShadowLoader");
    registry.Register<ARSolarSystemLoader>("ARSolarSystemLoader");
    registry.Register<ARSunLayerLoader>("ARSunLayerLoader");
    registry.Register<ARVineLoader>("ARVineLoader");
    registry.Register<ARWeatherLoader>("ARWeatherLoader");
    registry.Register<ARWheelbarrowLoader>("ARWheelbarrowLoader");
    // From here on the types are classes with their own Describe, which names their fields, such
    // as TouchScript for the controller.
    registry.Register<ARCloudLoader>("ARCloudLoader");
    registry.Register<ARFrogEatLoader>("ARFrogEatLoader");
    registry.Register<ARMagnetLoader>("ARMagnetLoader");
    registry.Register<ARRopeLoader>("ARRopeLoader");
    registry.Register<ARVolcanoLoader>("ARVolcanoLoader");
}
