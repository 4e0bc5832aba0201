/*
 * Adds the molecule settings type to the global asset loaders and the script types to the caller's
 * registry, each under a string equal to its class name.
 */
#include "lessons/pressure/PressureComponents.h"

#include "lessons/pressure/MoleculeBounceScript.h"
#include "lessons/pressure/PascalVaseFillScript.h"
#include "lessons/pressure/PascalVaseScript.h"
#include "lessons/pressure/PlungerScriptOneOnly.h"
#include "lessons/pressure/WaterpumpScript.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/assets/SettingsAsset.h"

void RegisterPressureComponents(engine::TypeRegistry& registry) {
    engine::RegisterSettingsAsset<MoleculeBounceData>(engine::AssetLoaders::Global());
    registry.Register<MoleculeBounceScript>("MoleculeBounceScript");
    registry.Register<PlungerScript>("PlungerScript");
    // Needs its own entry although it derives from PlungerScript: its constructor sets the -1.6
    // limit and turns molecule moves off.
    registry.Register<PlungerScriptOneOnly>("PlungerScriptOneOnly");
    registry.Register<PascalVaseScript>("PascalVaseScript");
    registry.Register<PascalVaseFillScript>("PascalVaseFillScript");
    registry.Register<WaterpumpScript>("WaterpumpScript");
}
