/*
 * Lists the toolkit's speech and game components for a registry owned by the caller, pairing each
 * class with a string that spells its name. The function keeps no state and checks nothing, so the
 * order the caller uses matters: the types these components build on have to be registered
 * beforehand. Adding a component to this group takes both its header above and a line below.
 */
#include "toolkit/RegisterSpeechAndGames.h"

#include "platform/engine/TypeBuilder.h"
#include "toolkit/ARAudioAutoPlayer.h"
#include "toolkit/ARChoicePickController.h"
#include "toolkit/ARSearchPickController.h"
#include "toolkit/ARToyCabinetController.h"
#include "toolkit/ARAudioController.h"
#include "toolkit/AutoplayAudio.h"
#include "toolkit/BonesOnlyBlendSystem.h"
#include "toolkit/CategorizerForTwo.h"
#include "toolkit/ClassifyingFruits.h"
#include "toolkit/ClassifyingObjects.h"
#include "toolkit/ImageCategorizer.h"
#include "toolkit/ItemMatchingFromText.h"
#include "toolkit/ItemPanel.h"
#include "toolkit/LipSyncTrigger.h"
#include "toolkit/LongLipSyncTrigger.h"
#include "toolkit/PlayAudioButtonScript.h"
#include "toolkit/PlayAudioClipBtn.h"
#include "toolkit/RandomlyPlaySounds.h"
#include "toolkit/SoundButton.h"
#include "toolkit/TapToPlayAnimalSoundController.h"
#include "toolkit/TapToPlayAnimalSoundTrigger.h"
#include "toolkit/TapToPlayAnimationAndSound.h"
#include "toolkit/TrueOrFalseTriviaGame.h"
#include "toolkit/audio_toggle.h"
#include "toolkit/lipsync_conversation.h"

void RegisterToolkitSpeechAndGames(engine::TypeRegistry& registry) {
    // The strings are separate from the class names, so renaming a class leaves its registered
    // name unchanged until the string is edited too.
    registry.Register<ARAudioController>("ARAudioController");
    registry.Register<ARAudioAutoPlayer>("ARAudioAutoPlayer");
    registry.Register<AutoplayAudio>("AutoplayAudio");
    registry.Register<audio_toggle>("audio_toggle");
    // SoundButton is abstract, because its PlaySound is pure virtual; only derived buttons can
    // exist as objects. It is registered ahead of the two that follow, whose Describe functions
    // name it as their base.
    registry.Register<SoundButton>("SoundButton");
    registry.Register<PlayAudioButtonScript>("PlayAudioButtonScript");
    registry.Register<PlayAudioClipBtn>("PlayAudioClipBtn");
    registry.Register<RandomlyPlaySounds>("RandomlyPlaySounds");
    registry.Register<TapToPlayAnimationAndSound>("TapToPlayAnimationAndSound");
    registry.Register<TapToPlayAnimalSoundTrigger>("TapToPlayAnimalSoundTrigger");
    registry.Register<TapToPlayAnimalSoundController>("TapToPlayAnimalSoundController");

    // Lip-synced speech; the lip-sync package's types are registered before these.
    registry.Register<LipSyncTrigger>("LipSyncTrigger");
    registry.Register<LongLipSyncTrigger>("LongLipSyncTrigger");
    // The registered name follows the class's lower-case spelling exactly, as with audio_toggle
    // above.
    registry.Register<lipsync_conversation>("lipsync_conversation");
    registry.Register<BonesOnlyBlendSystem>("BonesOnlyBlendSystem");

    registry.Register<TrueOrFalseTriviaGame>("TrueOrFalseTriviaGame");

    registry.Register<ImageCategorizer>("ImageCategorizer");
    registry.Register<CategorizerForTwo>("CategorizerForTwo");
    registry.Register<ClassifyingObjects>("ClassifyingObjects");
    registry.Register<ClassifyingFruits>("ClassifyingFruits");

    registry.Register<ItemMatchingFromText>("ItemMatchingFromText");
    registry.Register<ItemPanel>("ItemPanel");
    registry.Register<ARChoicePickController>("ARChoicePickController");
    registry.Register<ARSearchPickController>("ARSearchPickController");
    registry.Register<ARToyCabinetController>("ARToyCabinetController");
}
