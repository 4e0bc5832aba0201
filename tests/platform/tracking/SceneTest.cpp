// The tracking system inside the engine: AR start and stop, target objects and their
// trackable components, placement relative to the AR camera.
#include "TrackingFixture.h"

#include "platform/engine/TypeRegistry.h"
#include "platform/tracking/SharedFrameSource.h"
#include "platform/tracking/SyntheticSource.h"
#include "platform/tracking/scene/ARBehaviour.h"
#include "platform/tracking/scene/TrackableBehaviour.h"
#include "platform/tracking/scene/TrackingComponents.h"
#include "platform/tracking/scene/TrackingSystem.h"
#include "platform/tracking/scene/TurnOffBehaviour.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace tracking::testing {
namespace {

// A headless world whose AR camera films a synthetic scene in lockstep.
class SceneTest : public ::testing::Test {
protected:
    // Adding the AR component starts the camera at once, before a frame has run, so the frame
    // source factory has to be in place before a test calls MakeArCamera. The factory wraps the
    // same `scene` at every call, which lets a test show and hide pages while the engine films
    // them, also after AR is stopped and started again.
    void SetUp() override {
        RegisterTrackingComponents(engine::TypeRegistry::Global());
        scene = std::make_shared<SyntheticSource>(TestIntrinsics());
        for (int i = 0; i < 3; ++i) scene->AddPage(TestPageNames()[i], TestPage(i), kPageWidth);
        system = &test.world().System<TrackingSystem>();
        system->SetFrameSourceFactory([this] { return std::make_unique<SharedFrameSource>(scene); });
        system->SetLockstep(true);
        system->RegisterStartedCallback([this] { ++started; });
    }

    // The camera stands away from the origin and is turned 30 degrees about y. With an identity
    // transform, a target placed in world space without regard to the camera would still look
    // right.
    ARBehaviour* MakeArCamera() {
        engine::SceneObject& camera = engine::CreateObject("ARCamera");
        camera.transform().SetPosition({1, 2, 3});
        camera.transform().SetRotation(engine::AngleAxis(30, {0, 1, 0}));
        return camera.AddComponent<ARBehaviour>();
    }

    // EXPECT is used because gtest's ASSERT macros need a function returning void. A failed load
    // is therefore reported, but the test goes on with the returned dataset.
    std::shared_ptr<DataSet> LoadDataSet() {
        auto ds = system->CreateDataSet();
        EXPECT_TRUE(ds->Load(SharedDataSet(), StorageType::Absolute));
        EXPECT_TRUE(system->ActivateDataSet(ds));
        return ds;
    }

    // The match is exact, including case, and gives null when no trackable has the name, so
    // callers check before they dereference.
    TrackableBehaviour* Trackable(const std::string& name) {
        for (TrackableBehaviour* t : system->States().GetTrackableBehaviours())
            if (t->TrackableName() == name) return t;
        return nullptr;
    }

    // Where the AR camera's projection puts a world point, in picture pixels.
    glm::vec2 Project(ARBehaviour& ar, const glm::vec3& world) {
        // Engine camera space looks along +z while the projection expects -z ahead, hence the
        // negated z below. Pixel centres lie at whole numbers: ndc.x = 0 gives 319.5, the middle
        // of 640 columns, and ndc.y = 1 gives -0.5, the upper edge of the top row.
        glm::vec3 c = ar.transform().InverseTransformPoint(world);
        glm::vec4 clip = ar.ProjectionMatrix(0.01f, 100.0f) * glm::vec4(c.x, c.y, -c.z, 1.0f);
        glm::vec2 ndc(clip.x / clip.w, clip.y / clip.w);
        return {(ndc.x + 1) / 2 * 640 - 0.5f, (1 - ndc.y) / 2 * 480 - 0.5f};
    }

    TestWorld test;
    std::shared_ptr<SyntheticSource> scene;
    TrackingSystem* system = nullptr;
    int started = 0;
};

TEST_F(SceneTest, EnablingStartsArAndLeadsToTheStartedNotification) {
    ARBehaviour* ar = MakeArCamera();
    EXPECT_EQ(started, 0) << "the notification comes at the start of the next frame";
    EXPECT_TRUE(system->Camera().IsStarted());
    EXPECT_TRUE(system->Tracker().IsActive());
    test.RunFrames(1);
    EXPECT_EQ(started, 1);
    EXPECT_TRUE(system->IsStarted());

    // Stopping takes effect inside SetEnabled, so the state is checked without running a frame.
    // The two frames after it show that a stop sends no started notification.
    ar->SetEnabled(false);
    EXPECT_FALSE(system->Camera().IsStarted());
    EXPECT_FALSE(system->Tracker().IsActive());
    EXPECT_FALSE(system->IsStarted());
    test.RunFrames(2);
    EXPECT_EQ(started, 1);

    // A callback registered while AR is off hears the next start. Once its id is unregistered, the
    // restart below leaves `extra` at 1.
    int extra = 0;
    int id = system->RegisterStartedCallback([&] { ++extra; });
    ar->SetEnabled(true);
    test.RunFrames(1);
    EXPECT_EQ(started, 2);
    EXPECT_EQ(extra, 1);
    system->UnregisterStartedCallback(id);
    ar->SetEnabled(false);
    ar->SetEnabled(true);
    test.RunFrames(1);
    EXPECT_EQ(extra, 1);

    // With no condition set the answer is false; once one is set, its result decides.
    EXPECT_FALSE(system->UsesLegacyRendering());
    system->SetLegacyRenderingCondition([] { return true; });
    EXPECT_TRUE(system->UsesLegacyRendering());
}

TEST_F(SceneTest, TargetObjectsFollowTheirPagesRelativeToTheArCamera) {
    ARBehaviour* ar = MakeArCamera();
    test.RunFrames(1);
    auto ds = LoadDataSet();
    auto trackables = system->States().GetTrackableBehaviours();
    ASSERT_EQ(trackables.size(), 3u);
    for (TrackableBehaviour* t : trackables) {
        // The objects made for targets share a generic name, so a target is found by its
        // TrackableName and not by its object's name.
        EXPECT_EQ(t->sceneObject().name, "New Game Object");
        EXPECT_TRUE(t->BelongsTo(*ds));
    }
    TrackableBehaviour* page = Trackable("page1");
    ASSERT_NE(page, nullptr) << "the name keeps its case";
    std::vector<std::pair<TrackingStatus, TrackingStatus>> changes;
    // Registered before the page is shown, so the record begins with the very first change away
    // from NO_POSE.
    page->RegisterStatusListener([&](TrackingStatus a, TrackingStatus b) { changes.emplace_back(a, b); });

    // Show, Truth and Hide take times on the engine's realtime clock; a time from another clock
    // would not match the frames being filmed.
    double now = engine::Time::realtimeSinceStartup();
    scene->Show("page1", now, scene->PoseForWidth(kPageWidth, 0.45, {0.45f, 0.5f}, 20, 8));
    ASSERT_TRUE(test.RunUntil([&] { return page->CurrentStatus() == TrackingStatus::TRACKED; }, 1.0));
    test.RunFrames(3);
    auto truth = scene->Truth(engine::Time::realtimeSinceStartup());
    ASSERT_EQ(truth.size(), 1u);
    // The page's top-right corner in the target object's frame: x right, z towards the top edge.
    float w = kPageWidth / 2, h = ds->Targets()[1].height / 2;
    glm::vec3 corner = page->transform().TransformPoint({w, 0, h});
    // Projecting the placed corner back into the picture tests the pose, the AR camera's own
    // transform and the projection together. An error in one of them moves the point off the true
    // corner.
    glm::vec2 seen = Project(*ar, corner);
    EXPECT_LT(glm::length(seen - truth[0].corners[1]), 3.0f) << seen.x << "," << seen.y;
    // Content standing on the page points away from the page, towards the camera.
    glm::vec3 toCamera = ar->transform().position() - page->transform().position();
    // A dot product of unit vectors above 0.5 means less than 60 degrees between the page's up
    // axis and the direction to the camera. A flipped page would give a negative value.
    EXPECT_GT(glm::dot(page->transform().up(), glm::normalize(toCamera)), 0.5f);

    scene->Hide("page1", engine::Time::realtimeSinceStartup());
    ASSERT_TRUE(test.RunUntil([&] { return page->CurrentStatus() == TrackingStatus::NO_POSE; }, 2.0));
    // Each pair is the old status and the new one. Comparing the whole list also rejects repeated
    // or flickering changes, and it shows that a hidden page passes through EXTENDED_TRACKED
    // before its pose is given up.
    const std::vector<std::pair<TrackingStatus, TrackingStatus>> expected = {
        {TrackingStatus::NO_POSE, TrackingStatus::DETECTED},
        {TrackingStatus::DETECTED, TrackingStatus::TRACKED},
        {TrackingStatus::TRACKED, TrackingStatus::EXTENDED_TRACKED},
        {TrackingStatus::EXTENDED_TRACKED, TrackingStatus::NO_POSE}};
    EXPECT_EQ(changes, expected);
}

TEST_F(SceneTest, DestroyingATargetsTrackablesTakesTheirObjectsAndEverythingUnder) {
    MakeArCamera();
    test.RunFrames(1);
    auto ds = LoadDataSet();
    TrackableBehaviour* page = Trackable("PAGE2");
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->PlaceholderVisible());
    // The placeholder is visible until a TurnOffBehaviour sits on the same object.
    page->sceneObject().AddComponent<TurnOffBehaviour>();
    EXPECT_FALSE(page->PlaceholderVisible());
    // A Ref tests false once its object is destroyed, whereas the raw `page` pointer must not be
    // used after the destruction below.
    engine::Ref<engine::SceneObject> target = &page->sceneObject();
    // Parented to the target's transform, this object has to go together with the target, though
    // nothing destroys it by name.
    engine::Ref<engine::SceneObject> content = &engine::CreateObject("Experience", &page->transform());

    system->States().DestroyTrackableBehavioursOf("PAGE2");
    test.RunFrames(1);
    EXPECT_FALSE(target);
    EXPECT_FALSE(content);
    EXPECT_EQ(system->States().GetTrackableBehaviours().size(), 2u);

    // An active dataset refuses to be destroyed, so the order is deactivate, then destroy. The two
    // trackables left are gone a frame later.
    EXPECT_FALSE(system->DestroyDataSet(ds, true)) << "still active";
    ASSERT_TRUE(system->DeactivateDataSet(ds));
    EXPECT_TRUE(system->ActiveDataSets().empty());
    ASSERT_TRUE(system->DestroyDataSet(ds, true));
    test.RunFrames(1);
    EXPECT_TRUE(system->States().GetTrackableBehaviours().empty());
}

}  // namespace
}  // namespace tracking::testing
