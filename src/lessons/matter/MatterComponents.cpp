/*
 * Enters the lesson components of this folder into a type registry, pairing each C++ class with a
 * text name. The includes supply the class definitions that the registrations name as template
 * arguments. The function keeps no state of its own and writes only to the registry it is given.
 */
#include "lessons/matter/MatterComponents.h"

#include "lessons/matter/AR4StrokeEngineController.h"
#include "lessons/matter/ARAmihanController.h"
#include "lessons/matter/ARBoilController.h"
#include "lessons/matter/ARChangeMatterController.h"
#include "lessons/matter/ARChocolateHillsController.h"
#include "lessons/matter/ARDayNightSkyController.h"
#include "lessons/matter/ARHourglassController.h"
#include "lessons/matter/ARMatterStatesController.h"
#include "lessons/matter/ARMeltingButterController.h"
#include "lessons/matter/ARMoonController.h"
#include "lessons/matter/ARPhagocytosisController.h"
#include "lessons/matter/ARSaltController.h"
#include "lessons/matter/ARSeasonsController.h"
#include "lessons/matter/ARShadowController.h"
#include "lessons/matter/CandleScript.h"
#include "lessons/matter/EclipseToggle.h"
#include "lessons/matter/PopsicleScript.h"
#include "lessons/matter/SunriseSunsetScript.h"
#include "lessons/matter/WeatherDisturbancesScript.h"

// The type and its text are two separate arguments, and the compiler does not compare them:
// renaming a class forces a change between the angle brackets but leaves the string untouched.
// Each string here equals its class name. A further component needs both its header above and a
// line here; the list runs in alphabetical order, which makes a gap or a double entry easy to
// spot.
void RegisterMatterComponents(engine::TypeRegistry& registry) {
    registry.Register<AR4StrokeEngineController>("AR4StrokeEngineController");
    registry.Register<ARAmihanController>("ARAmihanController");
    registry.Register<ARBoilController>("ARBoilController");
    registry.Register<ARChangeMatterController>("ARChangeMatterController");
    registry.Register<ARChocolateHillsController>("ARChocolateHillsController");
    registry.Register<ARDayNightSkyController>("ARDayNightSkyController");
    registry.Register<ARHourglassController>("ARHourglassController");
    registry.Register<ARMatterStatesController>("ARMatterStatesController");
    registry.Register<ARMeltingButterController>("ARMeltingButterController");
    registry.Register<ARMoonController>("ARMoonController");
    registry.Register<ARPhagocytosisController>("ARPhagocytosisController");
    registry.Register<ARSaltController>("ARSaltController");
    registry.Register<ARSeasonsController>("ARSeasonsController");
    registry.Register<ARShadowController>("ARShadowController");
    registry.Register<CandleScript>("CandleScript");
    registry.Register<EclipseToggle>("EclipseToggle");
    registry.Register<PopsicleScript>("PopsicleScript");
    registry.Register<SunriseSunsetScript>("SunriseSunsetScript");
    registry.Register<WeatherDisturbancesScript>("WeatherDisturbancesScript");
}
