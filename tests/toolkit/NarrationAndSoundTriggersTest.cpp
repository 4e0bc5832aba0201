/*
 * Checks the components that tie sound to a scene: speakers that talk along with a narration,
 * clips that start by themselves, sound buttons, random excerpts and animals or animations set off
 * by a tap. ToolkitScene provides the objects, the generated clips, the animators and the main
 * audio source that most expectations look at. Components are mostly configured after they are
 * added and before the next frame runs, so those values must not be needed earlier than that. Time
 * is simulated: a test advances it in seconds or frames and then compares what plays, who talks
 * and which colours or flags have changed.
 */
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "ToolkitScene.h"
#include "platform/engine/Messages.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/engine/particles/ParticleSystem.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/ui/Text.h"
#include "toolkit/ARAudioAutoPlayer.h"
#include "toolkit/ARAudioController.h"
#include "toolkit/AutoplayAudio.h"
#include "toolkit/PlayAudioButtonScript.h"
#include "toolkit/PlayAudioClipBtn.h"
#include "toolkit/RandomlyPlaySounds.h"
#include "toolkit/TapToPlayAnimalSoundController.h"
#include "toolkit/TapToPlayAnimalSoundTrigger.h"
#include "toolkit/TapToPlayAnimationAndSound.h"
#include "toolkit/audio_toggle.h"

using namespace engine;

namespace {

// ---- ARAudioController --------------------------------------------------------------

bool Talks(const SceneObject& speaker) { return ToolkitScene::InState(*speaker.GetComponent<Animator>(), "Talk"); }

// Gives the speaker tests one scene, speakers with a talking animator and a ready controller.
// Tests that need several scenes, or one without a sound manager, build their own instead.
class SpeakersTest : public ::testing::Test {
protected:
    SceneObject& Speaker(const char* name) {
        SceneObject& speaker = scene.Object(name);
        ToolkitScene::AddTalker(speaker);
        return speaker;
    }
    // The cutoff of 1 second shortens a dialogue's last turn: a clip of 10 seconds gives a
    // SpeakerAnimTime of 9. A monologue goes on talking until the clip itself ends.
    ARAudioController* Controller(ARAudioType type, std::vector<SceneObject*> speakers, float seconds,
                                  std::vector<float> stamps = {}) {
        auto* controller = scene.Object("Narration").AddComponent<ARAudioController>();
        controller->aRAudioType = type;
        for (SceneObject* s : speakers) controller->speakerList.push_back(s);
        controller->soundClip = ToolkitScene::Clip("narration", seconds);
        controller->speakerAnimCutoff = 1;
        controller->timeStamps = std::move(stamps);
        return controller;
    }
    /// Runs until the narration's playback position reaches the time.
    void RunToNarration(float seconds) {
        // Asks for a playing source as well as the position, so the position of a source that does
        // not play cannot end the wait. A failing ASSERT leaves this helper only; the calling test
        // carries on.
        ASSERT_TRUE(scene.test.RunUntil([&] { return scene.MainPlays() && scene.main->time() >= seconds; }));
    }

    ToolkitScene scene;
};

TEST_F(SpeakersTest, AMonologueSpeakerTalksWhileTheNarrationPlays) {
    SceneObject& a = Speaker("A");
    SceneObject& b = Speaker("B");
    Controller(ARAudioType::Monologue, {&a, &b}, 3);
    scene.test.RunFrames(1);
    // Unequal flags mean that exactly one of the two is active, whichever the draw picked.
    ASSERT_NE(a.activeSelf(), b.activeSelf()) << "one speaker is drawn";
    SceneObject& speaker = a.activeSelf() ? a : b;
    // The narration starts about 2 seconds in: it is silent at 1.9 and heard at 2.1. Its 3 seconds
    // then end at about 5, so the speaker still talks at 4.9 and has stopped by 5.2.
    scene.test.RunFor(1.9);
    EXPECT_FALSE(scene.MainPlays());
    scene.test.RunFor(0.2);
    EXPECT_EQ(scene.MainClipName(), "narration");
    EXPECT_TRUE(Talks(speaker));
    scene.test.RunFor(2.8);
    EXPECT_TRUE(Talks(speaker));
    scene.test.RunFor(0.3);
    EXPECT_FALSE(Talks(speaker)) << "stops with the clip's end";
}

TEST_F(SpeakersTest, AMonologueSpeakerStopsWhenThePageIsLost) {
    SceneObject& a = Speaker("A");
    Controller(ARAudioType::Monologue, {&a}, 10);
    scene.test.RunFor(3);
    ASSERT_TRUE(Talks(a));
    // Stopping the sounds is how the loss of a page reaches the controller. With most of the 10
    // second clip left, nothing but the silence can end the talking within two frames.
    SoundManager::StopAllSounds();
    scene.test.RunFrames(2);
    EXPECT_FALSE(Talks(a));
}

TEST_F(SpeakersTest, ADialogueArrangesThePairAndHandsTheTurnOverAtEachTimeStamp) {
    SceneObject& a = Speaker("A");
    SceneObject& b = Speaker("B");
    ARAudioController* controller = Controller(ARAudioType::Dialogue, {&a, &b}, 10, {3.0f, 7.5f});
    scene.test.RunFrames(1);
    ASSERT_TRUE(a.activeSelf() && b.activeSelf());
    // The first speaker stands on the right turned by +45 degrees, the second on the left.
    SceneObject& first = a.transform().localPosition().x > 0 ? a : b;
    // Both names go by position, not by order of speech: the speaker on the left, called second
    // here, opens the dialogue.
    SceneObject& second = &first == &a ? b : a;
    EXPECT_NEAR(first.transform().localPosition().x, 0.25f, 1e-5f);
    EXPECT_NEAR(second.transform().localPosition().x, -0.25f, 1e-5f);
    EXPECT_NEAR(first.transform().localEulerAngles().y, 45, 1e-3f);
    // The mirrored turn of -45 degrees reads as 360 - 45 = 315.
    EXPECT_NEAR(second.transform().localEulerAngles().y, 315, 1e-3f);
    EXPECT_FLOAT_EQ(first.transform().localScale().x, 0.5f);

    // The stamps at 3 and 7.5 cut the narration into three turns: left until 3, right until 7.5,
    // then left again. Each check sits 0.1 seconds to one side of a stamp, so a late or early
    // change would show.
    RunToNarration(2.9f);
    EXPECT_TRUE(Talks(second));
    EXPECT_FALSE(Talks(first));
    RunToNarration(3.1f);
    EXPECT_TRUE(Talks(first));
    EXPECT_FALSE(Talks(second));
    RunToNarration(7.6f);
    EXPECT_TRUE(Talks(second));
    EXPECT_FALSE(Talks(first));
    EXPECT_FLOAT_EQ(controller->SpeakerAnimTime(), 9.0f);
    // The last turn closes at 9 - 0.05 = 8.95 seconds, so the speaker still talks at 8.9 and is
    // quiet at 9.0.
    RunToNarration(8.9f);
    EXPECT_TRUE(Talks(second));
    RunToNarration(9.0f);
    EXPECT_FALSE(Talks(second)) << "the last turn ends 0.05 s before SpeakerAnimTime";
}

TEST(DialoguePairTest, TwoSpeakersBothTalkWhicheverIndexIsDrawn) {
    // Several seeds vary which speaker is drawn first, while the expectations only ask that one of
    // the two talks and that the roles then swap.
    for (std::uint32_t seed : {1u, 2u, 3u, 4u}) {
        ToolkitScene scene;
        // Random's state is static, so it is seeded before the frames in which the controller
        // makes its draw.
        Random::InitState(seed);
        SceneObject& a = scene.Object("A");
        SceneObject& b = scene.Object("B");
        ToolkitScene::AddTalker(a);
        ToolkitScene::AddTalker(b);
        auto* controller = scene.Object("Narration").AddComponent<ARAudioController>();
        controller->aRAudioType = ARAudioType::Dialogue;
        controller->speakerList = {&a, &b};
        controller->soundClip = ToolkitScene::Clip("narration", 4);
        controller->timeStamps = {1};
        scene.test.RunFor(2);
        ASSERT_TRUE(a.activeSelf() && b.activeSelf()) << seed;
        const bool aTalksFirst = Talks(a);
        EXPECT_NE(Talks(a), Talks(b)) << seed;
        // Playback began about 2 seconds in, so one more second brings it to the single stamp at
        // 1, where the turn passes.
        scene.test.RunFor(1);
        EXPECT_NE(Talks(a), aTalksFirst) << "the turn passed, seed " << seed;
    }
}

TEST(DialogueEndTest, ATurnEndsWithTheClipWhenItsStampIsBeyondOrTheSoundStops) {
    struct Case {
        const char* name;
        std::vector<float> stamps;
        bool pageLost;
    };
    // In the first case the second turn would last until 20 seconds although the clip ends at 5,
    // so waiting for the stamp alone would never finish. In the second the sound stops before the
    // first stamp at 3 is reached.
    for (const Case& c : {Case{"a time stamp beyond the clip", {3.0f, 20.0f}, false},
                          Case{"the page lost during the first turn", {3.0f, 7.5f}, true}}) {
        SCOPED_TRACE(c.name);
        ToolkitScene local;
        SceneObject& a = local.Object("A");
        ToolkitScene::AddTalker(a);
        auto* controller = local.Object("Narration").AddComponent<ARAudioController>();
        controller->aRAudioType = ARAudioType::Dialogue;
        controller->speakerList = {&a};
        controller->soundClip = ToolkitScene::Clip("narration", 5);
        controller->timeStamps = c.stamps;
        local.test.RunFor(2);
        ASSERT_TRUE(Talks(a)) << "one speaker takes both parts";
        if (c.pageLost) SoundManager::StopAllSounds();
        // A lost page has to silence the speaker within 0.1 seconds; otherwise the whole clip of 5
        // seconds is given time to run out.
        local.test.RunFor(c.pageLost ? 0.1 : 5.0);
        EXPECT_FALSE(Talks(a));
        EXPECT_FALSE(local.MainPlays());
    }
}

TEST(SpeakersWithoutSoundManagerTest, ADialogueRunsThroughItsTurnsWithoutPause) {
    // The argument leaves out the sound manager, so there is no playback position to time the
    // turns by. The speaker must not be left talking, and the controller has to stay enabled.
    ToolkitScene scene(false);
    SceneObject& a = scene.Object("A");
    ToolkitScene::AddTalker(a);
    auto* controller = scene.Object("Narration").AddComponent<ARAudioController>();
    controller->aRAudioType = ARAudioType::Dialogue;
    controller->speakerList = {&a};
    controller->soundClip = ToolkitScene::Clip("narration", 5);
    controller->timeStamps = {1, 2};
    scene.test.RunFor(1.6);
    EXPECT_FALSE(Talks(a));
    EXPECT_TRUE(controller->IsEnabled());
}

// ---- single clips: AutoplayAudio, audio_toggle, ARAudioAutoPlayer ---------------------

TEST(SingleClipsTest, AutoplayAudioPlaysAfterItsDelayAndNotesPlayOnDemand) {
    ToolkitScene scene;
    auto* autoplay = scene.Object("Autoplay").AddComponent<AutoplayAudio>();
    autoplay->delay = 1;
    autoplay->soundClip = ToolkitScene::Clip("welcome", 2);
    // Checks on both sides of the delay of 1 second: silent at 0.9 and playing at 1.1.
    scene.test.RunFor(0.9);
    EXPECT_FALSE(scene.MainPlays());
    scene.test.RunFor(0.2);
    EXPECT_EQ(scene.MainClipName(), "welcome");

    auto* notes = scene.Object("Notes").AddComponent<audio_toggle>();
    notes->audioList = {ToolkitScene::Clip("do", 1), ToolkitScene::Clip("re", 1), ToolkitScene::Clip("mi", 1)};
    // The welcome clip has just begun its 2 seconds, so the first note also shows that a new sound
    // replaces the one on the main source.
    scene.test.RunFrames(1);
    EXPECT_EQ(scene.MainClipName(), "do") << "the first note plays at the start";
    // Calls the method by its name, with the index as argument. Indices count from 0, so 2 is the
    // third note and 3 is the first one past the list.
    InvokeOperation(*notes, "PlayNote", 2);
    EXPECT_EQ(scene.MainClipName(), "mi");
    notes->PlayNote(3);
    EXPECT_EQ(scene.MainClipName(), "mi") << "an index past the list plays nothing";
}

TEST(SingleClipsTest, TheAutoPlayerRunsItsParticlesWhileItsNarrationByNamePlays) {
    ToolkitScene scene;
    scene.OpenSoundBundle({{"story", 1.0f}});
    auto* sparkles = scene.Object("Sparkles").AddComponent<ParticleSystem>();
    // Leaves live particles behind, so the count of 0 after the first frame proves that the player
    // clears them as well as stopping the system.
    sparkles->Emit(5);
    auto* player = scene.Object("Player").AddComponent<ARAudioAutoPlayer>();
    player->particleList = {sparkles};
    player->soundClip = ToolkitScene::Clip("story", 1);  // authored as the bundle's clip
    scene.test.RunFrames(1);
    EXPECT_FALSE(sparkles->isPlaying());
    EXPECT_EQ(sparkles->particleCount(), 0);
    // This narration too begins about 2 seconds after the start, and the particles begin with it.
    scene.test.RunFor(2.1);
    EXPECT_EQ(scene.MainClipName(), "story");
    EXPECT_NE(scene.main->clip, player->soundClip) << "the bundle's clip, found by name";
    EXPECT_TRUE(sparkles->isPlaying());
    scene.test.RunFor(1.0);
    // Looks at emission rather than at isPlaying, because particles already released may live on
    // after the clip has ended.
    EXPECT_FALSE(sparkles->isEmitting());
}

// ---- sound buttons ------------------------------------------------------------------

TEST(SoundButtonsTest, ATapColoursTheButtonResetsItsGroupAndPlays) {
    ToolkitScene scene;
    scene.OpenSoundBundle({{"cat", 2.0f}, {"dog", 2.0f}});
    const Color clicked{1, 0.5f, 0, 1};
    SceneObject& group = scene.Object("Buttons");
    // Builds a box with a sprite of its own and a child icon with another. The shared parent is
    // what makes the buttons one group.
    auto button = [&](const char* name, float x, bool reclickable) -> SceneObject& {
        SceneObject& box = scene.Box(name, {x, 0, 10}, &group);
        box.AddComponent<SpriteRenderer>();
        scene.Object("Icon", &box).AddComponent<SpriteRenderer>();
        return box;
    };
    SceneObject& byClip = button("ByClip", -2, false);
    auto* first = byClip.AddComponent<PlayAudioButtonScript>();
    first->audioClip = ToolkitScene::Clip("hello", 2);
    first->buttonCickedColor = clicked;
    SceneObject& byName = button("ByName", 0, true);
    auto* second = byName.AddComponent<PlayAudioButtonScript>();
    second->audioName = "cat";
    second->buttonCickedColor = clicked;
    second->isReclickable = true;
    SceneObject& clipName = button("ClipName", 2, false);
    auto* third = clipName.AddComponent<PlayAudioClipBtn>();
    third->audioFile = ToolkitScene::Clip("dog", 2);
    third->buttonCickedColor = clicked;
    auto colours = [](const SceneObject& b) {
        std::vector<Color> all;
        for (auto* sprite : b.GetComponentsInChildren<SpriteRenderer>()) all.push_back(sprite->color);
        return all;
    };
    // Two colours each, for the box's sprite and its icon: a tap must recolour the children too.
    const std::vector<Color> white(2, Color::White()), played(2, clicked);

    scene.TapOn(byClip);
    EXPECT_TRUE(first->isPlayed);
    EXPECT_EQ(colours(byClip), played);
    EXPECT_EQ(scene.MainClipName(), "hello");
    // Half a second of playback makes a restart visible. An ignored tap leaves the position above
    // 0.4, while a repeated play, as with the reclickable button below, drops it under 0.1.
    scene.test.RunFor(0.5);
    scene.TapOn(byClip);
    EXPECT_GT(scene.main->time(), 0.4f) << "a played button that is not reclickable ignores the tap";

    scene.TapOn(byName);
    EXPECT_FALSE(first->isPlayed);
    EXPECT_EQ(colours(byClip), white);
    EXPECT_EQ(colours(byName), played);
    EXPECT_EQ(scene.MainClipName(), "cat");
    scene.test.RunFor(0.5);
    scene.TapOn(byName);
    EXPECT_LT(scene.main->time(), 0.1f) << "a reclickable button plays again";

    // This button has a different component type from the one played before it, yet its tap still
    // resets that one, so the group works across both types.
    scene.TapOn(clipName);
    EXPECT_EQ(colours(byName), white);
    EXPECT_EQ(colours(clipName), played);
    EXPECT_EQ(scene.MainClipName(), "dog");
    EXPECT_NE(scene.main->clip, third->audioFile) << "played by name from the bundle";
}

// ---- RandomlyPlaySounds -------------------------------------------------------------

/// The excerpts (start, end in seconds) heard over a minute, with each one's gain.
std::set<std::pair<float, float>> Excerpts(std::vector<float> stamps, std::vector<float>& gains) {
    ToolkitScene scene;
    auto* sounds = scene.Object("Sounds").AddComponent<RandomlyPlaySounds>();
    sounds->sourceAudioClip = ToolkitScene::Clip("birds", 3);
    sounds->timeStamps = std::move(stamps);
    sounds->Awake();  // the clip is set after creation here; content sets it before
    std::set<std::pair<float, float>> heard;
    std::shared_ptr<AudioClip> last;
    // 3600 frames are the minute of listening, long enough for each possible excerpt to turn up
    // among the random picks.
    for (int frame = 0; frame < 3600; ++frame) {
        scene.test.RunFrames(1);
        const auto& clip = scene.main->clip;
        // Counts an excerpt once, not once a frame. Holding last as a shared pointer keeps the old
        // clip alive, so a new one cannot appear at the same address and be taken for it.
        if (!clip || clip == last) continue;
        last = clip;
        EXPECT_EQ(clip->name, "random");
        // The source counts up by one a sample: an excerpt's values give its start and gain.
        const float gain = clip->data().size() > 1 ? clip->data()[1] - clip->data()[0] : 0;
        gains.push_back(gain);
        // Dividing the first value by the gain gives the sample index, and 8000 samples make a
        // second. With a gain of 0.5 an excerpt from second 1 begins with the value 4000, and 4000
        // / 0.5 / 8000 = 1.
        const float start = clip->data()[0] / gain / 8000;
        // Rounding to tenths of a second keeps small float differences from adding the same
        // excerpt to the set twice.
        heard.insert({std::round(start * 10) / 10, std::round((start + clip->length()) * 10) / 10});
    }
    return heard;
}

TEST(RandomlyPlaySoundsTest, ExcerptsRunBetweenNeighbouringStampsAndTheLastOnlyFromTheOneBefore) {
    using Heard = std::set<std::pair<float, float>>;
    std::vector<float> gains;
    // With three stamps 0 to 2 is missing, because the last stamp is reached only from its
    // neighbour. With four, 0 to 2 appears since 2 is no longer last, while 0 to 3 and 1 to 3 stay
    // out.
    EXPECT_EQ(Excerpts({0, 1, 2}, gains), (Heard{{0, 1}, {1, 2}}));
    EXPECT_EQ(Excerpts({0, 1, 2, 3}, gains), (Heard{{0, 1}, {0, 2}, {1, 2}, {2, 3}}));
    // Excerpts appends to the list it is given, so this covers the gains of both runs.
    for (float gain : gains) {
        EXPECT_GE(gain, 0.5f - 1e-4f);
        EXPECT_LE(gain, 1.0f + 1e-4f);
    }
}

// ---- TapToPlayAnimationAndSound -----------------------------------------------------

// Idle (1 s) -> Wave on "play" over 0.25 s; Wave (1 s) -> Idle when played.
constexpr const char* kWaver = R"({
  "name": "Waver",
  "parameters": [{"name": "play", "type": "Trigger"}],
  "layers": [{"name": "Base Layer", "defaultState": "Idle", "states": [
    {"name": "Idle", "clip": {"name": "IdleClip", "loop": true, "length": 1},
     "transitions": [{"to": "Wave", "conditions": [{"parameter": "play", "mode": "If"}], "duration": 0.25}]},
    {"name": "Wave", "clip": {"name": "WaveClip", "length": 1},
     "transitions": [{"to": "Idle", "hasExitTime": true, "exitTime": 1, "duration": 0}]}]}]})";

/// A tappable bird with the waving animator and a source whose clip is its tweet.
TapToPlayAnimationAndSound* Bird(ToolkitScene& scene) {
    SceneObject& bird = scene.Box("Bird", {0, 0, 10});
    ToolkitScene::AddAnimator(bird, kWaver);
    auto* source = bird.AddComponent<AudioSource>();
    // The source must stay silent by itself, so that a sound heard later is the tap's doing.
    source->playOnAwake = false;
    source->clip = ToolkitScene::Clip("tweet", 0.5f);
    // Added last, so that the animator and the source with its clip are already on the object for
    // it to use.
    return bird.AddComponent<TapToPlayAnimationAndSound>();
}

TEST(TapToPlayAnimationAndSoundTest, TapsCountOnlyInTheStartStateOutsideTransitions) {
    ToolkitScene scene;
    auto* tap = Bird(scene);
    SceneObject& bird = tap->sceneObject();
    Animator* animator = bird.GetComponent<Animator>();
    tap->soundType = SoundType::Additive;
    scene.test.RunFrames(2);
    // The test does not set the trigger's name; after the first frames it matches the one
    // parameter of the animator.
    EXPECT_EQ(tap->trigger, "play");

    scene.TapOn(bird);
    EXPECT_TRUE(animator->IsInTransition(0));
    ASSERT_EQ(scene.sound->additiveAudSrcs.size(), 1u) << "an additive sound";
    // The blend to Wave takes 0.25 seconds and this tap falls inside it. An accepted tap would
    // have added a second source.
    scene.TapOn(bird);
    EXPECT_EQ(scene.sound->additiveAudSrcs.size(), 1u) << "ignored in a transition";
    scene.test.RunFor(0.4);
    ASSERT_TRUE(ToolkitScene::InState(*animator, "Wave"));
    scene.TapOn(bird);
    // An accepted tap would leave the trigger pending in Wave, which has no transition to use it
    // up, and the bird would wave again as soon as it returned to Idle.
    EXPECT_FALSE(animator->GetBool("play")) << "ignored away from the start state";
    // Wave lasts 1 second and leaves at its end without a blend, so the bird is back in Idle and
    // taps count again.
    scene.test.RunFor(1);
    ASSERT_TRUE(ToolkitScene::InState(*animator, "Idle"));
    scene.TapOn(bird);
    EXPECT_TRUE(animator->IsInTransition(0));
    EXPECT_FALSE(scene.MainPlays());
}

TEST(TapToPlayAnimationAndSoundTest, PlayOnStartActsOnceTheStartStateHasNearlyPlayed) {
    ToolkitScene scene;
    auto* tap = Bird(scene);
    tap->playOnStart = true;
    Animator* animator = tap->sceneObject().GetComponent<Animator>();
    // Idle is 1 second long: at 0.8 it has not played far enough, and by 1.0 the automatic start
    // has happened.
    scene.test.RunFor(0.8);
    EXPECT_FALSE(scene.MainPlays());
    scene.test.RunFor(0.2);
    EXPECT_EQ(scene.MainClipName(), "tweet") << "the main channel by default";
    // The exact frame of the start is left open, so both the blend and the state it leads to are
    // accepted.
    EXPECT_TRUE(animator->IsInTransition(0) || ToolkitScene::InState(*animator, "Wave"));
}

// ---- animal sounds ------------------------------------------------------------------

TEST(AnimalSoundsTest, ATapPlaysTheSoundWritesItOutAndMovesTheBurstToThatAnimal) {
    ToolkitScene scene;
    SceneObject& farm = scene.Object("Farm");
    auto* controller = farm.AddComponent<TapToPlayAnimalSoundController>();
    controller->animalSoundText = scene.Object("Caption").AddComponent<Text>();
    auto animal = [&](const char* name, float x, const char* sound) {
        SceneObject& box = scene.Box(name, {x, 0, 10}, &farm);
        auto* trigger = box.AddComponent<TapToPlayAnimalSoundTrigger>();
        trigger->audioClip = ToolkitScene::Clip(name, 1);
        trigger->animalSound = sound;
        auto* burst = scene.Object("Burst", &box).AddComponent<ParticleSystem>();
        // Stopped at the outset, so that a playing burst later on can only come from the tap.
        burst->Stop();
        trigger->particle = burst;
        return trigger;
    };
    TapToPlayAnimalSoundTrigger* cow = animal("Cow", -1.5f, "Moo!");
    TapToPlayAnimalSoundTrigger* sheep = animal("Sheep", 1.5f, "Baa!");

    scene.TapOn(cow->sceneObject());
    EXPECT_TRUE(cow->isClicked);
    EXPECT_EQ(controller->animalSoundText->text, "Moo!");
    EXPECT_EQ(scene.MainClipName(), "Cow");
    EXPECT_TRUE(cow->particle->isPlaying());

    // Tapping the second animal has to undo the first one's state completely: its flag is cleared,
    // its burst stops and the particles already released are removed, not left to fade.
    scene.TapOn(sheep->sceneObject());
    EXPECT_FALSE(cow->isClicked);
    EXPECT_FALSE(cow->particle->isPlaying());
    EXPECT_EQ(cow->particle->particleCount(), 0);
    EXPECT_TRUE(sheep->isClicked);
    EXPECT_TRUE(sheep->particle->isPlaying());
    EXPECT_EQ(controller->animalSoundText->text, "Baa!");
    EXPECT_EQ(scene.MainClipName(), "Sheep");
}

}  // namespace
