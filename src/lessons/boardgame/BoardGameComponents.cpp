/*
 * Enters the sungka game script in the registry under its class name.
 */
#include "lessons/boardgame/BoardGameComponents.h"

#include "lessons/boardgame/SungkaScript.h"
#include "platform/engine/TypeRegistry.h"

void RegisterBoardGameComponents(engine::TypeRegistry& registry) { registry.Register<SungkaScript>("SungkaScript"); }
