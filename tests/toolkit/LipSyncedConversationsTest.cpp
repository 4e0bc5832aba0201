/*
 * Lets characters speak in simulated time and checks which line starts when. Lines are short
 * generated clips whose names carry the speaker and a number, so a list of names shows the whole
 * order of speech. The fixture makes characters and conversations, and its Heard steps the scene
 * frame by frame and notes each change of a character's playing clip. Most timing checks compare
 * those start times with a delay plus the lengths of the lines before.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ToolkitScene.h"
#include "platform/lipsync/LipSync.h"
#include "platform/lipsync/LipSyncClip.h"
#include "toolkit/BonesOnlyBlendSystem.h"
#include "toolkit/GestureInstance.h"
#include "toolkit/LipSyncTrigger.h"
#include "toolkit/LongLipSyncTrigger.h"
#include "toolkit/lipsync_conversation.h"

using namespace engine;
using lipsync::LipSync;
using lipsync::LipSyncClip;

namespace {

using Lines = std::vector<std::shared_ptr<LipSyncClip>>;

// The sound and the lip clip get the same name, so a check of either one tells which line is
// playing. One mouth shape is enough, as these tests look at timing and order.
std::shared_ptr<LipSyncClip> Line(const std::string& name, float seconds = 1) {
    return LipSyncClip::Create(name, ToolkitScene::Clip(name, seconds), {{0.1f, lipsync::Viseme::AI, 1}});
}

// Numbers count from 0, so LinesOf("first", 2) gives "first0" and "first1".
Lines LinesOf(const std::string& speaker, int count) {
    Lines lines;
    for (int i = 0; i < count; ++i) lines.push_back(Line(speaker + std::to_string(i)));
    return lines;
}

class LipSyncTest : public ::testing::Test {
protected:
    LipSync* Character(const char* name) {
        SceneObject& character = scene.Object(name);
        character.AddComponent<AudioSource>()->playOnAwake = false;
        return character.AddComponent<LipSync>();
    }
    /// The lines said over that time, in order, each once when it starts,
    /// with the time each began.
    std::vector<std::pair<std::string, double>> Heard(std::vector<LipSync*> characters, double seconds) {
        std::vector<std::pair<std::string, double>> heard;
        std::vector<std::shared_ptr<LipSyncClip>> last;
        // Starts from what is playing now, so a line already under way when listening begins is
        // not reported as new.
        for (LipSync* character : characters) last.push_back(character->playingClip());
        const double start = Time::time();
        // Counts 60 frames to a second: 5 seconds are 300 frames.
        for (int frame = 0; frame < seconds * 60; ++frame) {
            scene.test.RunFrames(1);
            for (std::size_t i = 0; i < characters.size(); ++i) {
                const auto& clip = characters[i]->playingClip();
                // A line counts in the first frame its clip differs from the one before. The same
                // clip is heard again only if another clip or a silent frame came between.
                if (clip && clip != last[i]) heard.emplace_back(clip->name, Time::time() - start);
                last[i] = clip;
            }
        }
        return heard;
    }
    /// A conversation of the two characters with that many lines each, awake.
    lipsync_conversation* Conversation(LipSync* first, LipSync* second, int firstLines, int secondLines) {
        // The holder stays inactive while the speakers and lines are filled in, so the
        // conversation finds them all when it wakes.
        SceneObject& holder = scene.Inactive("Conversation");
        auto* conversation = holder.AddComponent<lipsync_conversation>();
        conversation->firstAvatar = first;
        conversation->secondAvatar = second;
        conversation->firstConvo = LinesOf("first", firstLines);
        conversation->secondConvo = LinesOf("second", secondLines);
        holder.SetActive(true);
        return conversation;
    }
    static std::vector<std::string> Names(const std::vector<std::pair<std::string, double>>& heard) {
        std::vector<std::string> names;
        for (const auto& [name, time] : heard) names.push_back(name);
        return names;
    }

    ToolkitScene scene;
};

TEST_F(LipSyncTest, ALineAtStartSpeaksThroughTheNarrationChannelAndStopsWithAllSounds) {
    LipSync* character = Character("Teacher");
    auto* trigger = scene.Object("Trigger").AddComponent<LipSyncTrigger>();
    trigger->AvatarLipSync = character;
    trigger->LipSyncClip = Line("hello", 3);
    // The start is pinned between two checks: still silent after 0.45 seconds, speaking after
    // 0.55.
    scene.test.RunFor(0.45);
    EXPECT_FALSE(character->isPlaying());
    scene.test.RunFor(0.1);
    EXPECT_TRUE(character->isPlaying());
    // The character was given an audio source of its own, so this shows that the trigger moved it
    // to the scene's main one.
    EXPECT_EQ(character->audioSource.get(), scene.main);
    EXPECT_EQ(scene.MainClipName(), "hello");
    SoundManager::StopAllSounds();
    scene.test.RunFrames(1);
    EXPECT_FALSE(character->isPlaying()) << "the page's loss silences the character";
}

TEST_F(LipSyncTest, AChainOfLinesPlaysBackToBackAfterTheFirstDelay) {
    LipSync* character = Character("Teacher");
    SceneObject& holder = scene.Inactive("Trigger");
    auto* trigger = holder.AddComponent<LongLipSyncTrigger>();
    trigger->AvatarLipSync = character;
    trigger->LipSyncClip = LinesOf("line", 3);
    holder.SetActive(true);
    const auto heard = Heard({character}, 5);
    EXPECT_EQ(Names(heard), (std::vector<std::string>{"line0", "line1", "line2"}));
    ASSERT_EQ(heard.size(), 3u);
    // The first line waits half a second, and each line lasts one: 0.5, 1.5, 2.5. The last ends at
    // 3.5, and listening on to 5 shows that the chain does not start over.
    EXPECT_NEAR(heard[0].second, 0.5, 0.05);
    EXPECT_NEAR(heard[1].second, 1.5, 0.05);
    EXPECT_NEAR(heard[2].second, 2.5, 0.05);
    EXPECT_EQ(trigger->lipSyncArrayIndex, 2);
}

TEST_F(LipSyncTest, AConversationAlternatesUntilTheSpeakerWhoseTurnItIsHasNoLineLeft) {
    struct Case {
        int firstLines, secondLines;
        std::vector<std::string> said;
    };
    // With 3 and 2 lines the talk ends after "first2", as the second speaker has none left. With 2
    // and 3 it ends after "second1": the first speaker has run out, so "second2" is never said.
    for (const Case& c : {Case{3, 2, {"first0", "second0", "first1", "second1", "first2"}},
                          Case{2, 3, {"first0", "second0", "first1", "second1"}}}) {
        SCOPED_TRACE(std::to_string(c.firstLines) + " and " + std::to_string(c.secondLines) + " lines");
        LipSync* first = Character("First");
        LipSync* second = Character("Second");
        auto* conversation = Conversation(first, second, c.firstLines, c.secondLines);
        const auto heard = Heard({first, second}, 12);
        EXPECT_EQ(Names(heard), c.said);
        // Each line lasts one second and another second passes before the reply, so lines start at
        // 1, 3, 5, 7 and 9. The 12 seconds of listening reach past the longest case.
        for (std::size_t i = 0; i < heard.size(); ++i) EXPECT_NEAR(heard[i].second, 1 + 2.0 * i, 0.05) << i;
        // The next case makes characters with the same names, so this one's objects are destroyed
        // and a frame is run first.
        Destroy(&conversation->sceneObject());
        Destroy(&first->sceneObject());
        Destroy(&second->sceneObject());
        scene.test.RunFrames(1);
    }
}

TEST_F(LipSyncTest, ADisabledConversationLetsTheLineItStartedEndAndSaysNoMore) {
    LipSync* first = Character("First");
    LipSync* second = Character("Second");
    auto* conversation = Conversation(first, second, 2, 2);
    // The first line runs from 1 to 2 seconds, so the conversation is disabled in the middle of
    // it. The reply would have come at 3 seconds, well inside the 4 seconds listened to next.
    scene.test.RunFor(1.5);
    ASSERT_TRUE(first->isPlaying());
    conversation->SetEnabled(false);
    EXPECT_EQ(Names(Heard({first, second}, 4)), std::vector<std::string>{}) << "nothing new after the first line";
    EXPECT_FALSE(first->isPlaying());
    EXPECT_FALSE(second->isPlaying());
}

TEST(GestureAndBlendSystemTest, AGestureIsValidOnlyForAnExactTriggerNameAndBonesAreReadyAtOnce) {
    ToolkitScene scene;
    SceneObject& character = scene.Object("Character");
    Animator* animator = ToolkitScene::AddTalker(character);
    // The wrong names differ in case, are cut short or are empty, so a match that ignores case or
    // accepts a prefix would fail here.
    for (const auto& [name, valid] : std::vector<std::pair<std::string, bool>>{{"play", true}, {"Play", false},
                                                                                {"pla", false}, {"", false}}) {
        GestureInstance gesture{"wave", nullptr, name};
        EXPECT_EQ(gesture.IsValid(*animator), valid) << name;
    }
    EXPECT_TRUE(character.AddComponent<BonesOnlyBlendSystem>()->isReady);
}

}  // namespace
