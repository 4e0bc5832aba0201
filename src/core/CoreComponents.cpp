/*
 * Enters the core component classes in the type registry the caller passes in, each under a string
 * equal to its class name, including the abstract ARScanningSession.
 */
#include "core/CoreComponents.h"

#include "core/ARScanningSession.h"
#include "core/GameManager.h"
#include "core/MasterController.h"
#include "core/SoundManager.h"
#include "core/StartupSequence.h"
#include "platform/engine/TypeBuilder.h"

void RegisterCoreComponents(engine::TypeRegistry& registry) {
    registry.Register<ARScanningSession>("ARScanningSession");
    registry.Register<GameManager>("GameManager");
    registry.Register<MasterController>("MasterController");
    registry.Register<SoundManager>("SoundManager");
    registry.Register<StartupSequence>("StartupSequence");
}
