#include "ar/ArComponents.h"

#include "ar/ARPanel.h"
#include "ar/CameraFocusController.h"
#include "ar/CustomTrackableEventHandler.h"
#include "ar/PagelumeVuforiaHandler.h"
#include "ar/PreARPanel.h"
#include "ar/PrefabUnloader.h"
#include "ar/PreloadedTrackableEventHandler.h"
#include "ar/SimulateOnTargetDetected.h"
#include "platform/engine/TypeRegistry.h"

void RegisterArComponents(engine::TypeRegistry& registry) {
    registry.Register<PagelumeVuforiaHandler>("PagelumeVuforiaHandler");
    registry.Register<CameraFocusController>("CameraFocusController");
    registry.Register<CustomTrackableEventHandler>("CustomTrackableEventHandler");
    registry.Register<PreloadedTrackableEventHandler>("PreloadedTrackableEventHandler");
    registry.Register<PrefabUnloader>("PrefabUnloader");
    registry.Register<SimulateOnTargetDetected>("SimulateOnTargetDetected");
    registry.Register<ARPanel>("ARPanel");
    registry.Register<PreARPanel>("PreARPanel");
}
