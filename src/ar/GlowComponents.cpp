/*
 * Binds each glow component class to a registry name spelled like the class itself; a class
 * renamed in C++ keeps its registered name unless the string is changed as well.
 */
#include "ar/GlowComponents.h"

#include "ar/AddGlowModuleToARCam.h"
#include "ar/GlowComposite.h"
#include "ar/GlowController.h"
#include "ar/GlowObject.h"
#include "ar/GlowObjectCmd.h"
#include "ar/GlowPrePass.h"
#include "platform/engine/TypeBuilder.h"

void RegisterGlowComponents(engine::TypeRegistry& registry) {
    registry.Register<AddGlowModuleToARCam>("AddGlowModuleToARCam");
    registry.Register<GlowController>("GlowController");
    registry.Register<GlowComposite>("GlowComposite");
    registry.Register<GlowObjectCmd>("GlowObjectCmd");
    registry.Register<GlowObject>("GlowObject");
    registry.Register<GlowPrePass>("GlowPrePass");
}
