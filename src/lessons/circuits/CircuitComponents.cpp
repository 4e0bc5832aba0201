/*
 * Gives the type registry the component classes of the circuits lessons, each under a string equal
 * to its class name. It keeps no state of its own and only passes the classes on to the registry
 * it is given.
 */
#include "lessons/circuits/CircuitComponents.h"

#include "lessons/circuits/ACGeneratorController.h"
#include "lessons/circuits/ARMagnetController.h"
#include "lessons/circuits/ARRutherfordController.h"
#include "lessons/circuits/DCMotorController.h"
#include "lessons/circuits/ElectricCircuitController.h"
#include "lessons/circuits/ElectricCircuitParticlePathFlow.h"
#include "lessons/circuits/ElectricCircuitPath_Comp.h"
#include "lessons/circuits/ElectromagneticNailController.h"
#include "lessons/circuits/FlipMagnets.h"
#include "lessons/circuits/LightBulbToggleScript.h"
#include "lessons/circuits/MagnetPoleController.h"
#include "lessons/circuits/OpenClosedCircuitScript.h"
#include "platform/engine/TypeRegistry.h"

// A new circuits component needs its header included above and its own line here. The string is
// separate from the type, so renaming a class alone leaves its registered name unchanged. The
// public header only declares TypeRegistry; its full definition is needed here for the Register
// calls.
void RegisterCircuitComponents(engine::TypeRegistry& registry) {
    registry.Register<ACGeneratorController>("ACGeneratorController");
    registry.Register<ARMagnetController>("ARMagnetController");
    registry.Register<ARRutherfordController>("ARRutherfordController");
    registry.Register<DCMotorController>("DCMotorController");
    registry.Register<ElectricCircuitController>("ElectricCircuitController");
    registry.Register<ElectricCircuitParticlePathFlow>("ElectricCircuitParticlePathFlow");
    registry.Register<ElectricCircuitPath_Comp>("ElectricCircuitPath_Comp");
    registry.Register<ElectromagneticNailController>("ElectromagneticNailController");
    registry.Register<FlipMagnets>("FlipMagnets");
    registry.Register<LightBulbToggleScript>("LightBulbToggleScript");
    registry.Register<MagnetPoleController>("MagnetPoleController");
    registry.Register<OpenClosedCircuitScript>("OpenClosedCircuitScript");
}
