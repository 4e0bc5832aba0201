/*
 * Enters each lesson component type in the type registry under a text name, one call per type. The
 * registry is passed in by the caller and nothing is kept here. Register is a template
 * instantiated with the concrete class, which is why the header of each component is included
 * above.
 */
#include "lessons/tapanimations/TapAnimationComponents.h"

#include "lessons/tapanimations/ARAstronautController.h"
#include "lessons/tapanimations/ARBirdController.h"
#include "lessons/tapanimations/ARCatMoodController.h"
#include "lessons/tapanimations/ARChickController.h"
#include "lessons/tapanimations/ARCondenseController.h"
#include "lessons/tapanimations/ARDryController.h"
#include "lessons/tapanimations/AREvaporateController.h"
#include "lessons/tapanimations/ARFlagController.h"
#include "lessons/tapanimations/ARFreezeMeltController.h"
#include "lessons/tapanimations/ARFrogJumpController.h"
#include "lessons/tapanimations/ARGlowFishController.h"
#include "lessons/tapanimations/ARJouleApparatusController.h"
#include "lessons/tapanimations/ARLampController.h"
#include "lessons/tapanimations/ARLightningController.h"
#include "lessons/tapanimations/ARMazeController.h"
#include "lessons/tapanimations/ARSymmetryController.h"
#include "lessons/tapanimations/ARVineController.h"
#include "lessons/tapanimations/ARWeatherController.h"
#include "lessons/tapanimations/AnimalTap.h"
#include "lessons/tapanimations/Animation.h"
#include "lessons/tapanimations/BookTap.h"
#include "lessons/tapanimations/Sensestap.h"
#include "lessons/tapanimations/flag_switch.h"

// A new component needs both its include and a line here. The calls follow the order of the
// includes, so the two lists can be compared side by side. Each name is a plain string that the
// C++ compiler does not tie to the class: renaming a class leaves its registered name as it was,
// and the spelling, including case, has to be kept by hand.
void RegisterTapAnimationComponents(engine::TypeRegistry& registry) {
    registry.Register<ARAstronautController>("ARAstronautController");
    registry.Register<ARBirdController>("ARBirdController");
    registry.Register<ARCatMoodController>("ARCatMoodController");
    registry.Register<ARChickController>("ARChickController");
    registry.Register<ARCondenseController>("ARCondenseController");
    registry.Register<ARDryController>("ARDryController");
    registry.Register<AREvaporateController>("AREvaporateController");
    registry.Register<ARFlagController>("ARFlagController");
    registry.Register<ARFreezeMeltController>("ARFreezeMeltController");
    registry.Register<ARFrogJumpController>("ARFrogJumpController");
    registry.Register<ARGlowFishController>("ARGlowFishController");
    registry.Register<ARJouleApparatusController>("ARJouleApparatusController");
    registry.Register<ARLampController>("ARLampController");
    registry.Register<ARLightningController>("ARLightningController");
    registry.Register<ARMazeController>("ARMazeController");
    registry.Register<ARSymmetryController>("ARSymmetryController");
    registry.Register<ARVineController>("ARVineController");
    registry.Register<ARWeatherController>("ARWeatherController");
    // AnimalTap, BookTap and Sensestap react to the object that was hit, unlike the tap-anywhere
    // controllers.
    registry.Register<AnimalTap>("AnimalTap");
    // This is the global lesson class derived from engine::Behaviour, not a type of the engine
    // namespace.
    registry.Register<Animation>("Animation");
    registry.Register<BookTap>("BookTap");
    registry.Register<Sensestap>("Sensestap");
    registry.Register<flag_switch>("flag_switch");
}
