/*
 * Enters the AR layer's component types in the registry it is given, each under a string equal to
 * its class name. The calls run in one straight pass, so a type that others inherit described
 * fields from has to stand above them. A component added to this layer needs its own line here.
 */
#include "ar/ArComponents.h"

#include "ar/ARPanel.h"
#include "ar/AddGlowModuleToARCam.h"
#include "ar/CameraFocusController.h"
#include "ar/CustomTrackableEventHandler.h"
#include "ar/GlowComposite.h"
#include "ar/GlowController.h"
#include "ar/GlowObject.h"
#include "ar/GlowObjectCmd.h"
#include "ar/GlowPrePass.h"
#include "ar/PagelumeVuforiaHandler.h"
#include "ar/PreARPanel.h"
#include "ar/PrefabUnloader.h"
#include "ar/PreloadedTrackableEventHandler.h"
#include "ar/SimulateOnTargetDetected.h"
#include "ar/TrackableEventHandler.h"
#include "platform/engine/TypeRegistry.h"

void RegisterArComponents(engine::TypeRegistry& registry) {
    registry.Register<PagelumeVuforiaHandler>("PagelumeVuforiaHandler");
    registry.Register<CameraFocusController>("CameraFocusController");
    registry.Register<TrackableEventHandler>("TrackableEventHandler");  // first: the handlers inherit its field
    // Describe in this class names TrackableEventHandler as its base, so this line must stay below
    // that one.
    registry.Register<CustomTrackableEventHandler>("CustomTrackableEventHandler");
    registry.Register<PreloadedTrackableEventHandler>("PreloadedTrackableEventHandler");
    registry.Register<PrefabUnloader>("PrefabUnloader");
    registry.Register<SimulateOnTargetDetected>("SimulateOnTargetDetected");
    registry.Register<ARPanel>("ARPanel");
    registry.Register<PreARPanel>("PreARPanel");
    registry.Register<AddGlowModuleToARCam>("AddGlowModuleToARCam");
    registry.Register<GlowController>("GlowController");
    registry.Register<GlowComposite>("GlowComposite");
    registry.Register<GlowObjectCmd>("GlowObjectCmd");
    registry.Register<GlowObject>("GlowObject");
    registry.Register<GlowPrePass>("GlowPrePass");
}
