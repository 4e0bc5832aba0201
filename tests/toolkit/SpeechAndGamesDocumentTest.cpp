/*
 * Loads one document that holds the toolkit's audio, speech and game components, each with fields
 * written under their authored names, and then reads some of them back. Nodes and parts are turned
 * into objects and components by the loader, and Get finds a component by its node's name.
 * Renaming a field in a component without keeping its authored name would break content, and this
 * is where it should show. No frames are run, so only loading is tested, not behaviour.
 */
#include <gtest/gtest.h>

#include "ToolkitScene.h"
#include "platform/engine/ui/UiDocument.h"
#include "toolkit/ARAudioController.h"
#include "toolkit/ARToyCabinetController.h"
#include "toolkit/CategorizerForTwo.h"
#include "toolkit/ItemMatchingFromText.h"
#include "toolkit/ItemPanel.h"
#include "toolkit/PlayAudioButtonScript.h"
#include "toolkit/TrueOrFalseTriviaGame.h"

using namespace engine;
using uitest::Get;
using uitest::Node;
using uitest::Part;

namespace {

// Content names every field as authored: a document setting the fields of each
// component loads whole.
TEST(SpeechAndGamesDocumentTest, EveryComponentLoadsWithItsAuthoredFieldNames) {
    // Must come before the load: its constructor registers the component types in the global
    // registry, which is how a name in the document leads to a type.
    ToolkitScene scene;
    // Points at the node called Target. One reference serves fields of different kinds: in
    // CategorizerForTwo it fills both an object and a transform.
    const Json ref = {{"ref", "Target"}};
    // Everything goes into a single load, so references can cross nodes. Parts with no check of
    // their own below, such as those under Speech, are covered by the load alone.
    uitest::Load({
        Node("Target", {Part("BoxCollider")}),
        Node("Narration", {Part("ARAudioController", {{"speakerList", {ref}}, {"aRAudioType", 1},
                                                      {"speakerAnimCutoff", 0.5}, {"timeStamps", {1.5, 3}}}),
                           Part("ARAudioAutoPlayer", {{"particleList", Json::array()}}),
                           Part("AutoplayAudio", {{"delay", 3}}),
                           Part("audio_toggle", {{"audioList", Json::array()}}),
                           Part("RandomlyPlaySounds", {{"timeStamps", {0, 1}}, {"loop", false}})}),
        Node("Button", {Part("PlayAudioButtonScript", {{"audioName", "hello"}, {"buttonCickedColor", "yellow"},
                                                       {"isReclickable", true}}),
                        Part("PlayAudioClipBtn", {{"audioFile", nullptr}}),
                        Part("TapToPlayAnimationAndSound", {{"soundType", 0}, {"trigger", "jump"}, {"playOnStart", true}}),
                        Part("TapToPlayAnimalSoundTrigger", {{"animalSound", "Moo!"}}),
                        Part("TapToPlayAnimalSoundController", {{"animalSoundText", nullptr}})}),
        Node("Speech", {Part("LipSyncTrigger", {{"ClipDelay", 1}}),
                        Part("LongLipSyncTrigger", {{"LipSyncClip", Json::array()}, {"ClipDelay", 0.25}}),
                        Part("lipsync_conversation", {{"delay", 2}}), Part("BonesOnlyBlendSystem")}),
        Node("Quiz", {Part("TrueOrFalseTriviaGame",
                           {{"items", {{{"question", "Ice is cold."}, {"isTrue", true}, {"explanation", "It is."}}}},
                            {"nextButton", ref}})}),
        Node("Sorting", {Part("ImageCategorizer", {{"buttons", Json::array()}}),
                         Part("CategorizerForTwo", {{"items", {{{"gameObject", ref}, {"endTrans", ref}}}}}),
                         Part("ClassifyingObjects", {{"amp", 0.1}, {"freq", 30}, {"duration", 2}}),
                         Part("ClassifyingFruits", {{"center", ref}})}),
        Node("Finding", {Part("ItemMatchingFromText",
                              {{"textAndItemPairs", {{{"text", "Find it"}, {"item", ref}, {"onCorrect", Json::array()}}}},
                               {"onComplete", {{{"target", ref}, {"operation", "SetActive"}, {"argument", false}}}}}),
                         Part("ItemPanel", {{"infoMode", 1}}),
                         Part("ARChoicePickController", {{"feedbackObj", {ref, ref, ref}}}),
                         Part("ARSearchPickController", {{"pickObj", {ref}}}),
                         Part("ARToyCabinetController", {{"fInputWait", 2.5}, {"objList", {ref}}})}),
    });
    // Enums are authored as numbers: 1 is read back as Dialogue here, and as NameAndDesc for the
    // panel's infoMode. Reordering either enum would change what existing content means.
    EXPECT_EQ(Get<ARAudioController>("Narration").aRAudioType, ARAudioType::Dialogue);
    // The list mixes 1.5 with a whole 3, and both arrive as floats.
    EXPECT_EQ(Get<ARAudioController>("Narration").timeStamps, (std::vector<float>{1.5f, 3}));
    // A colour may be authored by name.
    EXPECT_EQ(Get<PlayAudioButtonScript>("Button").buttonCickedColor, Color::Yellow());
    EXPECT_TRUE(Get<PlayAudioButtonScript>("Button").isReclickable) << "the sound button's own fields";
    // Stops the test on a wrong size, because the next check indexes the first item.
    ASSERT_EQ(Get<TrueOrFalseTriviaGame>("Quiz").items.size(), 1u);
    EXPECT_TRUE(Get<TrueOrFalseTriviaGame>("Quiz").items[0].isTrue);
    // Shows that a reference inside a list of structures is resolved to the real object, not just
    // kept as a name.
    EXPECT_EQ(Get<CategorizerForTwo>("Sorting").items.at(0).gameObject->name, "Target");
    EXPECT_EQ(Get<ItemMatchingFromText>("Finding").textAndItemPairs.at(0).text, "Find it");
    EXPECT_EQ(Get<ItemPanel>("Finding").infoMode, InfoMode::NameAndDesc);
    EXPECT_FLOAT_EQ(Get<ARToyCabinetController>("Finding").fInputWait, 2.5f);
}

}  // namespace
