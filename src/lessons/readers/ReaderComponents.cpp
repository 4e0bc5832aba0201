/*
 * Lists the page reader classes in one function, so that the caller needs only the registry and
 * none of the reader headers.
 */
#include "lessons/readers/ReaderComponents.h"

#include "lessons/readers/IntroPhil_P6_Script.h"
#include "lessons/readers/OralComm_P9_Script.h"
#include "lessons/readers/PersonalDev_P20_Script.h"
#include "lessons/readers/PersonalDev_P30_Script.h"
#include "lessons/readers/WorldReligions_P47_Script.h"
#include "lessons/readers/WorldReligions_P79_Script.h"

void RegisterReaderComponents(engine::TypeRegistry& registry) {
    // The names are separate string literals: renaming a class leaves its registered name as it
    // was until the literal is changed too.
    registry.Register<OralComm_P9_Script>("OralComm_P9_Script");
    registry.Register<PersonalDev_P20_Script>("PersonalDev_P20_Script");
    registry.Register<PersonalDev_P30_Script>("PersonalDev_P30_Script");
    registry.Register<WorldReligions_P47_Script>("WorldReligions_P47_Script");
    registry.Register<WorldReligions_P79_Script>("WorldReligions_P79_Script");
    registry.Register<IntroPhil_P6_Script>("IntroPhil_P6_Script");
}
