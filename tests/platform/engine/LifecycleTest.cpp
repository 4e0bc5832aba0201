/*
 * Checks when and in what order the engine calls a component's hooks. Recorder components append
 * "tag.Hook" strings to one shared vector; the tests add, enable, disable or destroy components,
 * step the test world by whole frames and compare the vector with the sequence they expect.
 * Several tests empty the vector midway, so that a comparison covers one phase alone. Static
 * assertions check, at compile time, which frame hooks are detected as overridden.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/TypeBuilder.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

std::vector<std::string> calls;

struct Recorder : Behaviour {
    // Read at each call, so a change after AddComponent affects later entries only; Awake and
    // OnEnable are already logged by then.
    std::string tag = "r";
    void Awake() override { calls.push_back(tag + ".Awake"); }
    void OnEnable() override { calls.push_back(tag + ".OnEnable"); }
    void Start() override { calls.push_back(tag + ".Start"); }
    void Update() override { calls.push_back(tag + ".Update"); }
    void LateUpdate() override { calls.push_back(tag + ".LateUpdate"); }
    void FixedUpdate() override { calls.push_back(tag + ".FixedUpdate"); }
    void OnDisable() override { calls.push_back(tag + ".OnDisable"); }
    void OnDestroy() override { calls.push_back(tag + ".OnDestroy"); }
};

struct Thrower : Behaviour {
    void Update() override { throw std::runtime_error("boom"); }
};

class LifecycleTest : public ::testing::Test {
protected:
    // The vector is global and outlives a test, so entries left by the previous one must go.
    void SetUp() override { calls.clear(); }
    TestWorld test;
};

TEST_F(LifecycleTest, HooksRunInEngineOrder) {
    SceneObject& o = CreateObject("O");
    o.AddComponent<Recorder>();
    EXPECT_EQ(calls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    calls.clear();
    // A frame lasts 1/60 s (about 0.0167 s), less than the 0.02 s step seen in TimeTest, so with
    // that step this single frame could pass without a FixedUpdate.
    test.world().time().fixedDeltaTime = 1.0f / 60.0f;  // one physics step per frame
    test.RunFrames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"r.Start", "r.FixedUpdate", "r.Update", "r.LateUpdate"}));
    calls.clear();
    Destroy(&o);
    EXPECT_TRUE(calls.empty()) << "destruction is deferred to the end of the frame";
    test.RunFrames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"r.OnDisable", "r.OnDestroy"})) << "no frame hooks after Destroy";
}

TEST_F(LifecycleTest, ActivationAndEnablingCallEnableAndDisable) {
    SceneObject& parent = CreateObject("P");
    SceneObject& child = CreateObject("C", &parent.transform());
    // Must come before AddComponent, which would otherwise run Awake at once.
    parent.SetActive(false);
    auto* r = child.AddComponent<Recorder>();
    EXPECT_TRUE(calls.empty()) << "no Awake while the object is inactive in the hierarchy";
    parent.SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    calls.clear();
    r->SetEnabled(false);
    r->SetEnabled(false);
    parent.SetActive(false);  // already disabled: no second OnDisable
    // The component's own flag is still off, so reactivating the parent brings no OnEnable; the
    // one expected comes from SetEnabled(true).
    parent.SetActive(true);
    r->SetEnabled(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"r.OnDisable", "r.OnEnable"}));
    calls.clear();
    test.RunFrames(1);
    // Start was still pending after all the switching, and runs ahead of the other hooks in the
    // first frame.
    EXPECT_EQ(calls.front(), "r.Start");
}

TEST_F(LifecycleTest, DisabledOrDestroyedBeforeItsFirstFrameNeverStarts) {
    SceneObject& o = CreateObject("O");
    auto* disabled = o.AddComponent<Recorder>();
    disabled->tag = "d";
    disabled->SetEnabled(false);
    auto* gone = o.AddComponent<Recorder>();
    gone->tag = "g";
    Destroy(gone);
    calls.clear();
    // The destroyed component goes at the end of the first frame; the second frame shows that
    // neither starts later.
    test.RunFrames(2);
    for (const auto& c : calls) EXPECT_EQ(c.find(".Start"), std::string::npos) << c;
    // The disabled component is still found; only the destroyed one has gone.
    EXPECT_EQ(o.GetComponents<Recorder>().size(), 1u);
}

TEST_F(LifecycleTest, AThrowingHookIsLoggedAndTheFrameGoesOn) {
    CreateObject("Bad").AddComponent<Thrower>();
    CreateObject("Good").AddComponent<Recorder>();
    test.RunFrames(2);
    // Two frames give two errors, so a component that throws is called again in the next frame.
    EXPECT_EQ(test.log().Count(LogLevel::Error, "Update of Bad"), 2);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "r.Update"), 2);
}

TEST_F(LifecycleTest, ComponentsAddedDuringUpdateStartNextFrame) {
    struct Late : Recorder {
        // Set in the constructor because Awake logs during AddComponent, before a caller could
        // change the tag.
        Late() { tag = "late"; }
    };
    struct Spawner : Behaviour {
        bool spawned = false;
        void Update() override {
            if (!spawned) sceneObject().AddComponent<Late>();
            spawned = true;
        }
    };
    CreateObject("S").AddComponent<Spawner>();
    test.RunFrames(1);
    // LateUpdate comes after Update in the same frame, yet skips the new component because it has
    // not started.
    EXPECT_EQ(calls, (std::vector<std::string>{"late.Awake", "late.OnEnable"})) << "no frame hooks before Start";
    calls.clear();
    test.RunFrames(1);
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front(), "late.Start");
}

// The world calls only the frame hooks a type overrides, however it overrides
// them (privately, through a base) and however it was added (by type, by name).
struct PrivateLate : Behaviour {
private:
    void LateUpdate() override { calls.push_back("private.LateUpdate"); }
};
struct FixedBase : Behaviour {
    void FixedUpdate() override { calls.push_back("base.FixedUpdate"); }
};
struct FromFixedBase : FixedBase {};
struct Passive : Behaviour {};

static_assert(Component::FrameHooksOf<Passive>() == 0);
// The masks are compared whole, so a hook detected by mistake fails as surely as a missed one.
static_assert(Component::FrameHooksOf<Recorder>() == kEveryFrameHook);
static_assert(Component::FrameHooksOf<PrivateLate>() == kLateUpdateHook);
static_assert(Component::FrameHooksOf<FromFixedBase>() == kFixedUpdateHook);

TEST_F(LifecycleTest, OverriddenFrameHooksRunHoweverTheComponentWasAdded) {
    // The registry is global, and the two additions by name below need these entries.
    TypeRegistry::Global().Register<PrivateLate>("LifecycleTestPrivateLate");
    TypeRegistry::Global().Register<FromFixedBase>("LifecycleTestFromFixedBase");
    test.world().time().fixedDeltaTime = 1.0f / 60.0f;
    SceneObject& o = CreateObject("O");
    o.AddComponent<Passive>();
    o.AddComponent<PrivateLate>();
    o.AddComponent("LifecycleTestFromFixedBase");
    o.AddComponent("LifecycleTestPrivateLate");
    test.RunFrames(1);
    // FixedUpdate comes first although its component was added third: the phase decides the order,
    // not the order of adding. PrivateLate appears twice, once added by type and once by name.
    EXPECT_EQ(calls, (std::vector<std::string>{"base.FixedUpdate", "private.LateUpdate", "private.LateUpdate"}));
}

}  // namespace
