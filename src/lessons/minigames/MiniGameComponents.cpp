/*
 * Ties the mini-game component classes to string names in the engine's type registry. Each name
 * repeats the spelling of its class, including the lower-case fishing_net. A new component needs
 * its header included above and a line in the function below; the notes there mark classes that
 * depend on each other at run time.
 */
#include "lessons/minigames/MiniGameComponents.h"

#include "lessons/minigames/ARFrogEatController.h"
#include "lessons/minigames/CaptureRange.h"
#include "lessons/minigames/EatFly.h"
#include "lessons/minigames/FlyMovement.h"
#include "lessons/minigames/ARSweepLeafController.h"
#include "lessons/minigames/DropLeafTrigger.h"
#include "lessons/minigames/ARBabyAnimalsController.h"
#include "lessons/minigames/DropAnimalTrigger.h"
#include "lessons/minigames/ARPrepositionController.h"
#include "lessons/minigames/ThrowSlippers.h"
#include "lessons/minigames/RotateSlipper.h"
#include "lessons/minigames/fishing_net.h"
#include "lessons/minigames/TrashCounterScript.h"
#include "lessons/minigames/ARGrowPlantController.h"
#include "lessons/minigames/VolcanoTouch.h"
#include "lessons/minigames/CloudTouch.h"
#include "lessons/minigames/RopeController.h"
#include "lessons/minigames/ColorMixingScript.h"
#include "lessons/minigames/ComicCompareController.h"
#include "lessons/minigames/DialTap.h"
#include "lessons/minigames/HandsetTap.h"
#include "lessons/minigames/TrafficLightScript.h"
#include "lessons/minigames/PotteryScriptSingle.h"
#include "lessons/minigames/PotteryDiscRotation.h"
#include "lessons/minigames/StarfishScript.h"
#include "lessons/minigames/ComparingMaterialsPoint.h"
#include "lessons/minigames/SpriteDropDownToggleScript.h"
#include "platform/engine/TypeRegistry.h"

void RegisterMiniGameComponents(engine::TypeRegistry& registry) {
    // EatFly recognises a fly by its FlyMovement component and reports it to ARFrogEatController,
    // so these three work as a set.
    registry.Register<ARFrogEatController>("ARFrogEatController");
    registry.Register<FlyMovement>("FlyMovement");
    registry.Register<CaptureRange>("CaptureRange");
    registry.Register<EatFly>("EatFly");
    // DropLeafTrigger holds a reference to this controller and sets its pile flag.
    registry.Register<ARSweepLeafController>("ARSweepLeafController");
    registry.Register<DropLeafTrigger>("DropLeafTrigger");
    // DropAnimalTrigger sends its label and the last answer to this controller's CheckAnswer.
    registry.Register<ARBabyAnimalsController>("ARBabyAnimalsController");
    registry.Register<DropAnimalTrigger>("DropAnimalTrigger");
    registry.Register<ARPrepositionController>("ARPrepositionController");
    // ThrowSlippers calls the static RotateSlipper::Spin, so its model spins without a
    // RotateSlipper component of its own.
    registry.Register<ThrowSlippers>("ThrowSlippers");
    registry.Register<RotateSlipper>("RotateSlipper");
    registry.Register<fishing_net>("fishing_net");
    registry.Register<TrashCounterScript>("TrashCounterScript");
    registry.Register<ARGrowPlantController>("ARGrowPlantController");
    registry.Register<VolcanoTouch>("VolcanoTouch");
    registry.Register<CloudTouch>("CloudTouch");
    registry.Register<RopeController>("RopeController");
    registry.Register<ColorMixingScript>("ColorMixingScript");
    registry.Register<ComicCompareController>("ComicCompareController");
    // HandsetTap switches the dial's collider on and off, which decides whether taps reach
    // DialTap.
    registry.Register<DialTap>("DialTap");
    registry.Register<HandsetTap>("HandsetTap");
    registry.Register<TrafficLightScript>("TrafficLightScript");
    // PotteryScriptSingle stops and restarts the wheel through the isTurning field of
    // PotteryDiscRotation.
    registry.Register<PotteryScriptSingle>("PotteryScriptSingle");
    registry.Register<PotteryDiscRotation>("PotteryDiscRotation");
    registry.Register<StarfishScript>("StarfishScript");
    registry.Register<ComparingMaterialsPoint>("ComparingMaterialsPoint");
    registry.Register<SpriteDropDownToggleScript>("SpriteDropDownToggleScript");
}
