/*
 * Enters the body and life components in the type registry, each under a string equal to its class
 * name. Register takes the class as a template argument, so the header of each one is included
 * above the function. The function keeps no state of its own and hands everything to the registry
 * passed in.
 */
#include "lessons/body/BodyComponents.h"

#include "lessons/body/AnimalBodyPartsScript.h"
#include "lessons/body/BloodCirculate.h"
#include "lessons/body/CentrifugeScript.h"
#include "lessons/body/HeartPump.h"
#include "lessons/body/LegMuscleScript.h"
#include "lessons/body/NeuronMessageTransimissionScript.h"
#include "lessons/body/ScriptureAutoPlayScript.h"
#include "lessons/body/SitJumpJogScript.h"
#include "lessons/body/SkinScript.h"
#include "lessons/body/SoundWavesEars.h"
#include "lessons/body/StomataController.h"
#include "lessons/body/SweatGlandController.h"
#include "lessons/body/SynapticTransmissionScript.h"
#include "lessons/body/VilliController.h"
#include "lessons/body/VoiceOverAnimationScript.h"

// A new component needs both its header and a line here. The names are literals, so renaming a
// class leaves its registered name as it was, odd spellings such as "Transimission" included.
void RegisterBodyComponents(engine::TypeRegistry& registry) {
    registry.Register<AnimalBodyPartsScript>("AnimalBodyPartsScript");
    registry.Register<BloodCirculate>("BloodCirculate");
    registry.Register<CentrifugeScript>("CentrifugeScript");
    registry.Register<HeartPump>("HeartPump");
    registry.Register<LegMuscleScript>("LegMuscleScript");
    registry.Register<NeuronMessageTransimissionScript>("NeuronMessageTransimissionScript");
    registry.Register<ScriptureAutoPlayScript>("ScriptureAutoPlayScript");
    registry.Register<SitJumpJogScript>("SitJumpJogScript");
    registry.Register<SkinScript>("SkinScript");
    registry.Register<SoundWavesEars>("SoundWavesEars");
    registry.Register<StomataController>("StomataController");
    registry.Register<SweatGlandController>("SweatGlandController");
    registry.Register<SynapticTransmissionScript>("SynapticTransmissionScript");
    registry.Register<VilliController>("VilliController");
    registry.Register<VoiceOverAnimationScript>("VoiceOverAnimationScript");
}
