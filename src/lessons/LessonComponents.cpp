/*
 * Fills one type registry with the lesson scripts by passing it to each family's own register
 * function in turn. No type is named here; the families decide what they add.
 */
#include "lessons/LessonComponents.h"

#include "lessons/body/BodyComponents.h"
#include "lessons/enablers/EnablerComponents.h"
#include "lessons/explore/ExploreComponents.h"
#include "lessons/matter/MatterComponents.h"
#include "lessons/minigames/MiniGameComponents.h"
#include "lessons/motion/MotionComponents.h"
#include "lessons/balance/BalanceComponents.h"
#include "lessons/boardgame/BoardGameComponents.h"
#include "lessons/circuits/CircuitComponents.h"
#include "lessons/enablers/EnablerComponents.h"
#include "lessons/pressure/PressureComponents.h"
#include "lessons/readers/ReaderComponents.h"
#include "lessons/sceneswitches/SceneSwitchComponents.h"
#include "lessons/tapanimations/TapAnimationComponents.h"

// A new family needs both its header above and a call here, as nothing else in this function would
// pick it up. The registry is borrowed for the length of the call and no reference to it is kept.
void RegisterLessonComponents(engine::TypeRegistry& registry) {
    RegisterTapAnimationComponents(registry);
    RegisterEnablerComponents(registry);
    RegisterReaderComponents(registry);
    RegisterSceneSwitchComponents(registry);
    RegisterExploreComponents(registry);
    RegisterBodyComponents(registry);
    RegisterMiniGameComponents(registry);
    RegisterBoardGameComponents(registry);
    RegisterBalanceComponents(registry);
    RegisterPressureComponents(registry);
    RegisterCircuitComponents(registry);
    RegisterMotionComponents(registry);
    RegisterMatterComponents(registry);
}
