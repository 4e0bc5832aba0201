/*
 * Enters the balance and weighing script types in the registry, each under a string equal to its
 * class name.
 */
#include "lessons/balance/BalanceComponents.h"

#include "lessons/balance/ARPlatformBalanceController.h"
#include "lessons/balance/ARSeesawController.h"
#include "lessons/balance/ARWheelbarrowController.h"
#include "lessons/balance/ApplyRelativeGravity.h"
#include "lessons/balance/ChangeScenePhysicsRelToRotation.h"
#include "lessons/balance/WeighingScaleWeightsScript.h"
#include "platform/engine/TypeRegistry.h"

void RegisterBalanceComponents(engine::TypeRegistry& registry) {
    // The name is passed separately from the type, so renaming a class does not change the name it
    // is registered under until the string is edited too.
    registry.Register<ARPlatformBalanceController>("ARPlatformBalanceController");
    registry.Register<WeighingScaleWeightsScript>("WeighingScaleWeightsScript");
    registry.Register<ARSeesawController>("ARSeesawController");
    registry.Register<ARWheelbarrowController>("ARWheelbarrowController");
    registry.Register<ApplyRelativeGravity>("ApplyRelativeGravity");
    registry.Register<ChangeScenePhysicsRelToRotation>("ChangeScenePhysicsRelToRotation");
}
