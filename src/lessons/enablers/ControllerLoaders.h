#pragma once
// The plain controller enablers: each switches the controller named like it
// (ARMoonLoader switches ARMoonController) found on its own object.
#include "lessons/common/ControllerEnabler.h"

using ARBirdLoader = ControllerLoader<"ARBirdController">;
using ARBoilLoader = ControllerLoader<"ARBoilController">;
using ARChangeMatterLoader = ControllerLoader<"ARChangeMatterController">;
using ARChickLoader = ControllerLoader<"ARChickController">;
using ARChocolateHillsLoader = ControllerLoader<"ARChocolateHillsController">;
using ARCondenseLoader = ControllerLoader<"ARCondenseController">;
using ARConstellationLoader = ControllerLoader<"ARConstellationController">;
using ARDayNightSkyLoader = ControllerLoader<"ARDayNightSkyController">;
using ARDryLoader = ControllerLoader<"ARDryController">;
using AREvaporateLoader = ControllerLoader<"AREvaporateController">;
using ARFlagLoader = ControllerLoader<"ARFlagController">;
using ARFreezeMeltLoader = ControllerLoader<"ARFreezeMeltController">;
using ARFrogJumpLoader = ControllerLoader<"ARFrogJumpController">;
using ARJointsLoader = ControllerLoader<"ARJointsController">;
using ARLampLoader = ControllerLoader<"ARLampController">;
using ARLightningLoader = ControllerLoader<"ARLightningController">;
using ARMeltingButterLoader = ControllerLoader<"ARMeltingButterController">;
using ARMoonLoader = ControllerLoader<"ARMoonController">;
using ARRadiationLoader = ControllerLoader<"ARRadiationController">;
using ARSaltLoader = ControllerLoader<"ARSaltController">;
using ARSeasonsLoader = ControllerLoader<"ARSeasonsController">;
using ARSeesawLoader = ControllerLoader<"ARSeesawController", "SeesawScript">;
using ARShadowLoader = ControllerLoader<"ARShadowController">;
using ARSolarSystemLoader = ControllerLoader<"ARSolarSystemController">;
using ARSunLayerLoader = ControllerLoader<"ARSunLayerController">;
using ARVineLoader = ControllerLoader<"ARVineController">;
using ARWeatherLoader = ControllerLoader<"ARWeatherController">;
using ARWheelbarrowLoader = ControllerLoader<"ARWheelbarrowController", "WheelbarrowScript">;
