/*
 * Runs the LipSync component on small characters in a headless world. Play starts the clip's sound
 * on an audio source, and while it sounds the clip's mouth shape is turned through the poses into
 * weights for a blend system and rotations of bones. At the end of the clip the face goes back to
 * rest and the finished event is raised, but a clip cut short raises nothing. Most tests build the
 * same character and step the world to a moment inside a shape; the last one loads its character
 * from a scene document.
 */
#include "platform/lipsync/LipSync.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/engine/FieldCodec.h"
#include "platform/engine/SceneDocument.h"
#include "platform/engine/Time.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/render/RenderComponents.h"
#include "platform/engine/render/SkinnedMeshRenderer.h"
#include "platform/lipsync/BlendShapeBlendSystem.h"
#include "platform/lipsync/LipSyncClip.h"
#include "platform/lipsync/LipSyncComponents.h"
#include "support/TestWorld.h"

namespace {

using namespace engine;
using namespace lipsync;

constexpr float kFrame = 1.0f / 60;

// A one-second line: rest, then "AI" from 0.2 s, "E" from 0.6 s, rest from 0.9 s.
std::shared_ptr<LipSyncClip> Line(const char* name = "line") {
    auto audio = AudioClip::Create(name, std::vector<float>(8000, 0.2f), 1, 8000);
    return LipSyncClip::Create(name, audio, {{0.2f, Viseme::AI, 1}, {0.6f, Viseme::E, 1}, {0.9f, Viseme::Rest, 1}});
}

// A face mesh with the blend shapes "open" and "wide".
std::shared_ptr<Mesh> Face() {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "face";
    mesh->vertices = {Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(0, 1, 0)};
    mesh->triangles = {0, 1, 2};
    // The order gives the indexes the tests read: weight 0 is "open" and weight 1 is "wide". Each
    // shape has one offset for each of the three vertices.
    for (const char* shape : {"open", "wide"})
        mesh->blendShapes.push_back({shape, std::vector<Vector3>(3, Vector3(0, -0.1f, 0)), {}});
    return mesh;
}

Quaternion JawOpen() { return AngleAxis(20, Vector3(1, 0, 0)); }

float DegreesBetween(const Quaternion& a, const Quaternion& b) {
    // The product is the rotation that leads from a to b. It is normalized because the angle is
    // read from a unit quaternion, and rounding could leave it slightly off.
    return glm::degrees(glm::angle(glm::normalize(glm::inverse(a) * b)));
}

// A blend system of one blendable, "open", ready when told to be.
class ScriptedBlendSystem : public BlendSystem {
public:
    // Takes effect only at the next OnVariableChanged, which copies it to isReady, so a test has
    // to make that call after setting it.
    bool readyOnChange = false;
    int changes = 0;
    float open = 0;
    void OnVariableChanged() override {
        ++changes;
        isReady = readyOnChange;
    }
    int blendableCount() const override { return 1; }
    std::string BlendableName(int) const override { return "open"; }
    void SetBlendableValue(int, float value) override { open = value; }
};

class LipSyncTest : public testing::Test {
protected:
    struct Character {
        SkinnedMeshRenderer* face;
        LipSync* lipSync;
        AudioSource* source;
        Transform* jaw;
    };

    void SetUp() override {
        RegisterRenderComponents(TypeRegistry::Global());
        RegisterLipSyncComponents(TypeRegistry::Global());
    }

    // A character whose "AI" opens the mouth and the jaw and whose "E" widens it.
    Character MakeCharacter() {
        SceneObject& body = test.world().CreateObject("Character");
        Character c{};
        c.jaw = &test.world().CreateObject("Jaw", &body.transform()).transform();
        c.face = body.AddComponent<SkinnedMeshRenderer>();
        c.face->sharedMesh = Face();
        body.AddComponent<BlendShapeBlendSystem>()->SetCharacterMesh(c.face);
        c.source = body.AddComponent<AudioSource>();
        // It is not handed the blend system: LipSync finds the one on its own object.
        c.lipSync = body.AddComponent<LipSync>();
        c.lipSync->audioSource = c.source;
        // The weights are those at full intensity. The E pose lists no bone, so the jaw has to
        // come back from AI's 20 degrees without being told to when E takes over.
        c.lipSync->poses = {MouthPose{Viseme::AI, {{"open", 100}}, {{c.jaw, Vector3(0), JawOpen()}}},
                            MouthPose{Viseme::E, {{"wide", 80}}, {}}};
        return c;
    }

    // Waits on the sound's own time, so a delay before it does not matter; false if that time is
    // not reached within 3 s.
    bool RunUntilAudioAt(const Character& c, float seconds) {
        return test.RunUntil([&] { return c.source->time() >= seconds; }, 3);
    }

    TestWorld test;
};

TEST_F(LipSyncTest, PlaysAfterItsDelayDrivesTheBlendShapesAndFinishesOnce) {
    Character c = MakeCharacter();
    auto line = Line();
    int finished = 0;
    const int listener = c.lipSync->onFinishedPlaying.AddListener([&] { ++finished; });
    const double start = Time::time();
    c.lipSync->Play(line, 0.5f);

    test.RunFor(0.45);
    EXPECT_FALSE(c.source->isPlaying()) << "still waiting for its delay";
    ASSERT_TRUE(test.RunUntil([&] { return c.source->isPlaying(); }, 1));
    EXPECT_NEAR(Time::time() - start, 0.5, kFrame + 1e-4);
    EXPECT_EQ(c.source->clip, line->audio()) << "the sound plays through the character's source";

    // Well inside AI, which runs from 0.2 to 0.6 s, so the blend into it is over and the weight is
    // the pose's full 100.
    ASSERT_TRUE(RunUntilAudioAt(c, 0.4f));
    EXPECT_FLOAT_EQ(c.face->GetBlendShapeWeight(0), 100);
    EXPECT_FLOAT_EQ(c.face->GetBlendShapeWeight(1), 0);
    EXPECT_NEAR(DegreesBetween(Quaternion(1, 0, 0, 0), c.jaw->localRotation()), 20, 0.01);
    ASSERT_TRUE(RunUntilAudioAt(c, 0.75f));
    EXPECT_FLOAT_EQ(c.face->GetBlendShapeWeight(0), 0);
    EXPECT_FLOAT_EQ(c.face->GetBlendShapeWeight(1), 80);
    EXPECT_NEAR(DegreesBetween(Quaternion(1, 0, 0, 0), c.jaw->localRotation()), 0, 0.01) << "back from AI";

    ASSERT_TRUE(test.RunUntil([&] { return !c.lipSync->isPlaying(); }, 2));
    EXPECT_EQ(finished, 1);
    // 0.5 s of delay and a one-second clip, with two frames to spare because both the start and
    // the end fall on frame steps.
    EXPECT_NEAR(Time::time() - start, 1.5, 2 * kFrame);
    EXPECT_FLOAT_EQ(c.face->GetBlendShapeWeight(1), 0) << "the face rests after the clip";
    test.RunFor(1);
    EXPECT_EQ(finished, 1) << "raised once a clip";

    c.lipSync->onFinishedPlaying.RemoveListener(listener);
    // No frame runs before the check, so Play itself has to start the sound.
    c.lipSync->Play(line);
    EXPECT_TRUE(c.source->isPlaying()) << "no delay: at once";
    ASSERT_TRUE(test.RunUntil([&] { return !c.lipSync->isPlaying(); }, 2));
    EXPECT_EQ(finished, 1) << "a removed listener is not called";
}

TEST_F(LipSyncTest, AListenerCanPlayTheNextClipBackToBack) {
    Character c = MakeCharacter();
    auto first = Line("first");
    auto second = Line("second");
    std::vector<std::string> ended;
    // The listener calls Play from inside the event. The first clip therefore has to be put away
    // before the event is raised, or clearing it afterwards would throw out the second one.
    c.lipSync->onFinishedPlaying.AddListener([&] {
        ended.push_back(ended.empty() ? "first" : "second");
        if (ended.size() == 1) c.lipSync->Play(second);
    });
    c.lipSync->Play(first);
    ASSERT_TRUE(test.RunUntil([&] { return ended.size() == 1; }, 2));
    EXPECT_EQ(c.lipSync->playingClip(), second);
    EXPECT_TRUE(c.source->isPlaying());
    EXPECT_EQ(c.source->clip, second->audio());
    ASSERT_TRUE(test.RunUntil([&] { return !c.lipSync->isPlaying(); }, 2));
    test.RunFor(0.5);
    EXPECT_EQ(ended, (std::vector<std::string>{"first", "second"}));
}

TEST_F(LipSyncTest, AClipStoppedEarlyRaisesNothingAndTheFaceRests) {
    // Four ways to cut a clip short, each run on a new character. sourceStops tells whether the
    // source is silent afterwards: in the last case it plays a sound that is not LipSync's, 24000
    // samples at 8000 Hz or 3 s, which has to go on playing.
    const struct {
        const char* how;
        void (*stop)(Character&);
        bool sourceStops;
    } cases[] = {
        {"Stop", [](Character& c) { c.lipSync->Stop(); }, true},
        {"disabled", [](Character& c) { c.lipSync->SetEnabled(false); }, true},
        {"source stopped", [](Character& c) { c.source->Stop(); }, true},
        {"source given another sound",
         [](Character& c) {
             c.source->SetClip(AudioClip::Create("music", std::vector<float>(24000, 0.1f), 1, 8000));
             c.source->Play();
         },
         false},
    };
    for (const auto& k : cases) {
        Character c = MakeCharacter();
        int finished = 0;
        c.lipSync->onFinishedPlaying.AddListener([&] { ++finished; });
        c.lipSync->Play(Line());
        ASSERT_TRUE(RunUntilAudioAt(c, 0.4f)) << k.how;
        // The mouth must be open first, or the later check for a rested face would pass without
        // showing anything.
        ASSERT_FLOAT_EQ(c.face->GetBlendShapeWeight(0), 100) << k.how;
        k.stop(c);
        // Longer than the 0.6 s left of the line, so an end wrongly reported would have shown up
        // by then.
        test.RunFor(1.5);
        EXPECT_FALSE(c.lipSync->isPlaying()) << k.how;
        EXPECT_EQ(finished, 0) << k.how;
        EXPECT_FLOAT_EQ(c.face->GetBlendShapeWeight(0), 0) << k.how;
        EXPECT_NEAR(DegreesBetween(Quaternion(1, 0, 0, 0), c.jaw->localRotation()), 0, 0.01) << k.how;
        EXPECT_NE(c.source->isPlaying(), k.sourceStops) << k.how;
    }
}

TEST_F(LipSyncTest, StoppingDuringTheDelayCancelsThePlay) {
    Character c = MakeCharacter();
    int finished = 0;
    c.lipSync->onFinishedPlaying.AddListener([&] { ++finished; });
    c.lipSync->Play(Line(), 0.5f);
    test.RunFor(0.25);
    c.lipSync->Stop();
    // Runs past the 1.5 s at which the delayed line would have ended.
    test.RunFor(2);
    EXPECT_FALSE(c.source->isPlaying());
    EXPECT_EQ(finished, 0);
}

TEST_F(LipSyncTest, UsesItsBlendSystemOnlyWhileReady) {
    SceneObject& body = test.world().CreateObject("Robot");
    auto* blend = body.AddComponent<ScriptedBlendSystem>();
    EXPECT_EQ(blend->changes, 1) << "variable changed runs when the system is created";
    auto* lipSync = body.AddComponent<LipSync>();
    lipSync->poses = {MouthPose{Viseme::AI, {{"open", 60}}, {}}};
    int finished = 0;
    lipSync->onFinishedPlaying.AddListener([&] { ++finished; });

    lipSync->Play(Line());
    ASSERT_NE(body.GetComponent<AudioSource>(), nullptr) << "a source is added when the character has none";
    EXPECT_EQ(lipSync->audioSource.get(), body.GetComponent<AudioSource>());
    EXPECT_FALSE(lipSync->audioSource->playOnAwake);
    // 0.4 s is inside AI, and so is the one more frame run below, so the weight goes from 0
    // straight to the full 60 once the system is ready.
    test.RunFor(0.4);
    EXPECT_EQ(blend->open, 0) << "not ready: not used";
    EXPECT_FLOAT_EQ(lipSync->currentShape()[Viseme::AI], 1) << "the shape is followed all the same";

    blend->readyOnChange = true;
    blend->OnVariableChanged();
    test.RunFrames(1);
    EXPECT_EQ(lipSync->blendSystem.get(), blend) << "the object's own blend system";
    EXPECT_FLOAT_EQ(blend->open, 60);
    ASSERT_TRUE(test.RunUntil([&] { return !lipSync->isPlaying(); }, 2));
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(blend->open, 0);
}

TEST_F(LipSyncTest, RefusesToPlayWithoutAClipOrWhileDisabled) {
    Character c = MakeCharacter();
    c.lipSync->Play(nullptr);
    EXPECT_TRUE(test.log().Contains(LogLevel::Warning, "was given no clip"));
    c.lipSync->SetEnabled(false);
    c.lipSync->Play(Line());
    EXPECT_TRUE(test.log().Contains(LogLevel::Warning, "is disabled or inactive; 'line' does not play"));
    EXPECT_FALSE(c.source->isPlaying());
    EXPECT_FALSE(c.lipSync->isPlaying());
}

// Assets of a test document by name.
class FaceAssets : public AssetSource {
public:
    // The requested type is ignored; a name other than "face" gives null.
    std::shared_ptr<Asset> FindAsset(std::string_view name, std::string_view) override {
        return name == "face" ? face : nullptr;
    }
    std::shared_ptr<Mesh> face = Face();
};

TEST_F(LipSyncTest, LoadsFromAndSavesToSceneDocuments) {
    FaceAssets assets;
    DocumentLoadOptions options;
    options.documentName = "talker.json";
    // Held as a plain pointer, so assets has to outlive both loads that use these options.
    options.assets = &assets;
    // The pose refers to the bone "jaw" before the document defines it further down, so a
    // reference may point forward. "face" is used in two ways: as the id of the renderer and, in
    // its mesh field, as the name of the asset.
    const DocumentLoadResult loaded = LoadDocumentText(R"({"objects": [{
        "id": "talker", "name": "Talker",
        "components": [
            {"type": "SkinnedMeshRenderer", "id": "face", "fields": {"mesh": "face"}},
            {"type": "BlendShapeBlendSystem", "fields": {"characterMesh": {"ref": "face"}}},
            {"type": "AudioSource", "id": "voice", "fields": {"playOnAwake": false}},
            {"type": "LipSync", "fields": {
                "audioSource": {"ref": "voice"},
                "blendTime": 0.05,
                "poses": [{"shape": "AI", "blendables": [{"blendable": "open", "weight": 70}],
                           "bones": [{"bone": {"ref": "jaw"}, "localRotation": [20, 0, 0]}]}]}}
        ],
        "children": [{"id": "jaw", "name": "Jaw"}]}]})",
                                                       options);
    ASSERT_TRUE(loaded.ok()) << loaded.errors.front();
    SceneObject& talker = *loaded.roots.front();
    auto* lipSync = talker.GetComponent<LipSync>();
    ASSERT_NE(lipSync, nullptr);
    EXPECT_TRUE(talker.GetComponent<BlendShapeBlendSystem>()->isReady) << "its renderer was set by the document";
    ASSERT_EQ(lipSync->poses.size(), 1u);
    EXPECT_EQ(lipSync->poses[0].bones[0].bone.get(), talker.transform().GetChild(0));

    lipSync->Play(Line());
    // 0.4 s is past the end of the blend at 0.2 + 0.05 s, so the weight is the document's full 70.
    test.RunFor(0.4);
    EXPECT_FLOAT_EQ(talker.GetComponent<SkinnedMeshRenderer>()->GetBlendShapeWeight(0), 70);

    SaveContext save;
    const std::string saved = SaveDocument(talker, save).dump();
    // The shape is written by name, not by number. dump without an indent puts no space after the
    // colon, which the searched text relies on.
    EXPECT_NE(saved.find(R"("shape":"AI")"), std::string::npos) << saved;

    const DocumentLoadResult bad = LoadDocumentText(
        R"({"objects": [{"components": [{"type": "LipSync", "fields": {"poses": [{"shape": "A"}]}}]}]})", options);
    ASSERT_FALSE(bad.ok());
    EXPECT_NE(bad.errors.front().find("a mouth shape"), std::string::npos) << bad.errors.front();
}

}  // namespace
