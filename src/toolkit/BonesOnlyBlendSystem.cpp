/*
 * Readiness is set unconditionally when a variable changes; nothing is looked up first.
 */
#include "toolkit/BonesOnlyBlendSystem.h"

#include "platform/engine/TypeBuilder.h"

void BonesOnlyBlendSystem::OnVariableChanged() { isReady = true; }

void BonesOnlyBlendSystem::Describe(engine::TypeBuilder<BonesOnlyBlendSystem>& t) { t.Base<lipsync::BlendSystem>(); }
