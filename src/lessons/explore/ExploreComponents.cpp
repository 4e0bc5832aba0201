/*
 * Connects the exploring scripts to the engine's type registry, storing each class under a string
 * equal to its class name. The caller owns the registry and passes it in, and the function keeps
 * no state of its own. Registering needs the complete class, which is why the script headers are
 * included here, while the function's own header gets by with a forward declaration of the
 * registry.
 */
#include "lessons/explore/ExploreComponents.h"

#include "lessons/explore/ARCardOpenController.h"
#include "lessons/explore/ARCellPartsController.h"
#include "lessons/explore/ARConstellationController.h"
#include "lessons/explore/AREarthLayerController.h"
#include "lessons/explore/AREyeLensController.h"
#include "lessons/explore/ARGoGrowGlowController.h"
#include "lessons/explore/ARJointsController.h"
#include "lessons/explore/ARNativeDressController.h"
#include "lessons/explore/ARRadiationController.h"
#include "lessons/explore/ARSolarSystemController.h"
#include "lessons/explore/ARSteamEngineController.h"
#include "lessons/explore/ARSunLayerController.h"
#include "lessons/explore/ARTerritoryPhController.h"
#include "lessons/explore/BrainScript.h"
#include "lessons/explore/DigestedFoodScript.h"
#include "lessons/explore/EyePartIndicatorScript.h"
#include "lessons/explore/EyeScript.h"
#include "lessons/explore/FoodPyramidServingsScript.h"
#include "lessons/explore/FoodWebScript.h"
#include "lessons/explore/LandformIndicatorScript.h"
#include "lessons/explore/LandformsScript.h"
#include "lessons/explore/NephronScaleToggleScript.h"
#include "lessons/explore/PersonalDev_P124_Script.h"
#include "lessons/explore/PersonalDev_P65_Script.h"
#include "lessons/explore/PersonalDev_p50_Script.h"
#include "lessons/explore/show_axispoints.h"
#include "platform/engine/TypeRegistry.h"

// A new script needs both its include and a line here; with the include alone it compiles but is
// not registered by this function. The compiler checks the template argument but not the string,
// so a misspelt name still builds. When renaming a class, change the two together.
void RegisterExploreComponents(engine::TypeRegistry& registry) {
    registry.Register<ARCellPartsController>("ARCellPartsController");
    registry.Register<ARSteamEngineController>("ARSteamEngineController");
    registry.Register<ARSolarSystemController>("ARSolarSystemController");
    registry.Register<EyeScript>("EyeScript");
    registry.Register<EyePartIndicatorScript>("EyePartIndicatorScript");
    registry.Register<AREyeLensController>("AREyeLensController");
    registry.Register<BrainScript>("BrainScript");
    registry.Register<ARJointsController>("ARJointsController");
    registry.Register<AREarthLayerController>("AREarthLayerController");
    registry.Register<ARSunLayerController>("ARSunLayerController");
    registry.Register<ARRadiationController>("ARRadiationController");
    registry.Register<ARConstellationController>("ARConstellationController");
    registry.Register<FoodWebScript>("FoodWebScript");
    registry.Register<FoodPyramidServingsScript>("FoodPyramidServingsScript");
    registry.Register<ARGoGrowGlowController>("ARGoGrowGlowController");
    registry.Register<ARTerritoryPhController>("ARTerritoryPhController");
    registry.Register<NephronScaleToggleScript>("NephronScaleToggleScript");
    // These two work as a pair: LandformsScript takes its texts from the LandformIndicatorScript
    // found on or above the tapped object.
    registry.Register<LandformsScript>("LandformsScript");
    registry.Register<LandformIndicatorScript>("LandformIndicatorScript");
    registry.Register<PersonalDev_P124_Script>("PersonalDev_P124_Script");
    registry.Register<PersonalDev_P65_Script>("PersonalDev_P65_Script");
    // The string follows the class name letter for letter, here with a small p where the two lines
    // above have a capital P.
    registry.Register<PersonalDev_p50_Script>("PersonalDev_p50_Script");
    registry.Register<ARCardOpenController>("ARCardOpenController");
    registry.Register<ARNativeDressController>("ARNativeDressController");
    registry.Register<show_axispoints>("show_axispoints");
    registry.Register<DigestedFoodScript>("DigestedFoodScript");
}
