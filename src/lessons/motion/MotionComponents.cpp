/*
 * Enters the motion classes under string names, so that they can be found by name and not only by
 * C++ type. There are two separate routes: components go into the registry passed in, while
 * animator-state behaviours go through a static function of their base class. The calls do not
 * depend on each other's results, and the list is kept by hand, so a new class needs both its
 * include above and a line in the function.
 */
#include "lessons/motion/MotionComponents.h"

#include "lessons/motion/ARCompassController.h"
#include "lessons/motion/ChangeColor.h"
#include "lessons/motion/ChangeMatColorOnEnable.h"
#include "lessons/motion/CircleLine.h"
#include "lessons/motion/CycloneArmSpawner.h"
#include "lessons/motion/DirectionalArrowScript.h"
#include "lessons/motion/DropletCollission.h"
#include "lessons/motion/HangingMobileSpinning.h"
#include "lessons/motion/HoveringAnimationScript.h"
#include "lessons/motion/LateralFaultsController.h"
#include "lessons/motion/LineScaler.h"
#include "lessons/motion/MaskBoomerang.h"
#include "lessons/motion/OnCollisionDetected.h"
#include "lessons/motion/RandomRotate.h"
#include "lessons/motion/Spinner.h"
#include "lessons/motion/SpriteDuplicateToExtrude.h"
#include "lessons/motion/SunflowerScript.h"
#include "lessons/motion/TrainReferencePointScript.h"
#include "lessons/motion/VolumetricLightCylinder.h"
#include "lessons/motion/WindArrowColorScript.h"
#include "lessons/motion/bool_cedua.h"
#include "lessons/motion/cedula_behavior.h"
#include "lessons/motion/lmao.h"
#include "lessons/motion/particle_seek.h"
#include "lessons/motion/rotate_globe.h"
#include "lessons/motion/swipeRotate.h"
#include "platform/engine/TypeRegistry.h"

// Every name given here is spelled exactly like its class, odd spellings included. The string is a
// separate literal, so renaming a class does not change the name it is registered under.
void RegisterMotionComponents(engine::TypeRegistry& registry) {
    registry.Register<ARCompassController>("ARCompassController");
    registry.Register<ChangeColor>("ChangeColor");
    registry.Register<ChangeMatColorOnEnable>("ChangeMatColorOnEnable");
    registry.Register<CircleLine>("CircleLine");
    registry.Register<CycloneArmSpawner>("CycloneArmSpawner");
    registry.Register<DirectionalArrowScript>("DirectionalArrowScript");
    // This class has no fields or operations, but as a marker it still needs a name to be found
    // by.
    registry.Register<DropletCollission>("DropletCollission");
    registry.Register<HangingMobileSpinning>("HangingMobileSpinning");
    registry.Register<HoveringAnimationScript>("HoveringAnimationScript");
    registry.Register<LateralFaultsController>("LateralFaultsController");
    registry.Register<LineScaler>("LineScaler");
    registry.Register<MaskBoomerang>("MaskBoomerang");
    registry.Register<OnCollisionDetected>("OnCollisionDetected");
    registry.Register<RandomRotate>("RandomRotate");
    registry.Register<Spinner>("Spinner");
    registry.Register<SpriteDuplicateToExtrude>("SpriteDuplicateToExtrude");
    registry.Register<SunflowerScript>("SunflowerScript");
    registry.Register<TrainReferencePointScript>("TrainReferencePointScript");
    registry.Register<VolumetricLightCylinder>("VolumetricLightCylinder");
    registry.Register<WindArrowColorScript>("WindArrowColorScript");
    // Not to be confused with cedula_behavior below: this one is a component, that one an
    // animator-state behaviour.
    registry.Register<bool_cedua>("bool_cedua");
    registry.Register<particle_seek>("particle_seek");
    registry.Register<rotate_globe>("rotate_globe");
    registry.Register<swipeRotate>("swipeRotate");
    // Animator-state behaviours, named in controller documents.
    engine::StateMachineBehaviour::Register<cedula_behavior>("cedula_behavior");
    // Takes no registry argument, so this name is not added through the registry object that the
    // caller passed.
    engine::StateMachineBehaviour::Register<lmao>("lmao");
}
