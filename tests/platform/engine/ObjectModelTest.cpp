/*
 * Checks the scene object tree: sibling order and path lookup, local and world poses, rotations,
 * component searches and references to destroyed objects. Each test builds a small tree in the
 * fixture's own world, changes it and compares the result with values worked out by hand, vectors
 * within a tolerance. Since the fixture is made anew for each test, object names and counts start
 * fresh.
 */
#include <gtest/gtest.h>

#include "platform/engine/Behaviour.h"
#include "platform/engine/SceneObject.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

struct Marker : Behaviour {};
struct OtherMarker : Behaviour {};

// Compares each axis by absolute difference, so eps is in the units of the values passed: lengths
// for positions, degrees for angles.
void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

class ObjectModelTest : public ::testing::Test {
protected:
    TestWorld test;
};

TEST_F(ObjectModelTest, TreeOrderAndLookup) {
    SceneObject& root = CreateObject("Root");
    SceneObject& a = CreateObject("A", &root.transform());
    SceneObject& b = CreateObject("B", &root.transform());
    SceneObject& c = CreateObject("C", &b.transform());
    EXPECT_EQ(root.transform().childCount(), 2);
    EXPECT_EQ(root.transform().GetChild(1), &b.transform());
    // An index past the last child gives null, so callers can probe without checking childCount
    // first.
    EXPECT_EQ(root.transform().GetChild(5), nullptr);
    EXPECT_EQ(b.transform().GetSiblingIndex(), 1);
    // Moving B to the front pushes A from index 0 to 1; no sibling is lost or swapped out.
    b.transform().SetSiblingIndex(0);
    EXPECT_EQ(root.transform().GetChild(0), &b.transform());
    EXPECT_EQ(a.transform().GetSiblingIndex(), 1);
    EXPECT_EQ(root.transform().Find("B/C"), &c.transform());
    EXPECT_EQ(root.transform().Find("A"), &a.transform());
    EXPECT_EQ(root.transform().Find("B/X"), nullptr);
    // Find is given a path with a step for each level, while FindDeep reaches the grandchild by
    // its bare name.
    EXPECT_EQ(root.transform().FindDeep("C"), &c.transform());
    EXPECT_EQ(c.scene(), root.scene());
    EXPECT_TRUE(c.transform().IsChildOf(&root.transform()));

    // Emptied so that the error looked for below can only come from the refused SetParent.
    test.log().Clear();
    root.transform().SetParent(&c.transform());  // a cycle is refused
    EXPECT_EQ(root.transform().parent(), nullptr);
    EXPECT_TRUE(test.log().Contains(LogLevel::Error, "own descendant"));
}

TEST_F(ObjectModelTest, WorldPoseAndReparenting) {
    SceneObject& parent = CreateObject("Parent");
    parent.transform().SetPosition({1, 2, 3});
    parent.transform().SetEulerAngles({0, 90, 0});
    parent.transform().SetLocalScale({2, 2, 2});
    SceneObject& child = CreateObject("Child", &parent.transform());
    child.transform().SetLocalPosition({1, 0, 0});
    // +X of a parent turned 90 degrees about Y points to world -Z; scale 2.
    ExpectNear(child.transform().position(), {1, 2, 1});
    ExpectNear(parent.transform().InverseTransformPoint(child.transform().position()), {1, 0, 0});
    // Directions are turned but not scaled: +Z becomes +X and keeps length 1. TransformVector
    // below also applies the scale, so +X becomes -Z with length 2.
    ExpectNear(parent.transform().TransformDirection({0, 0, 1}), {1, 0, 0});
    ExpectNear(parent.transform().InverseTransformDirection({1, 0, 0}), {0, 0, 1});
    ExpectNear(parent.transform().TransformVector({1, 0, 0}), {0, 0, -2});

    SceneObject& other = CreateObject("Other");
    other.transform().SetPosition({10, 0, 0});
    const Vector3 before = child.transform().position();
    // Passing true keeps the world pose. The child stays at (1, 2, 1), so under Other at (10, 0,
    // 0) its local position becomes (-9, 2, 1).
    child.transform().SetParent(&other.transform(), true);
    ExpectNear(child.transform().position(), before);
    ExpectNear(child.transform().lossyScale(), {2, 2, 2});
    // Passing false keeps the local values, so (-9, 2, 1) is read back unchanged under the new
    // parent and the world position moves instead.
    child.transform().SetParent(&parent.transform(), false);
    ExpectNear(child.transform().localPosition(), {-9, 2, 1});
}

TEST_F(ObjectModelTest, RotationsAndLookAt) {
    SceneObject& o = CreateObject("O");
    o.transform().SetLocalEulerAngles({10, 20, 30});
    ExpectNear(o.transform().localEulerAngles(), {10, 20, 30}, 1e-3f);
    // The first argument is w, which makes this the identity: forward starts at +Z, and the
    // quarter turn about Y takes it to +X.
    o.transform().SetRotation(Quaternion(1, 0, 0, 0));
    o.transform().Rotate({0, 1, 0}, 90, Space::World);
    ExpectNear(o.transform().forward(), {1, 0, 0});
    o.transform().LookAt({0, 0, -5});
    ExpectNear(o.transform().forward(), {0, 0, -1});
    o.transform().SetPosition({1, 0, 0});
    // Orbits the origin: a quarter turn about Y carries (1, 0, 0) to (0, 0, -1).
    o.transform().RotateAround({0, 0, 0}, {0, 1, 0}, 90);
    ExpectNear(o.transform().position(), {0, 0, -1});
}

TEST_F(ObjectModelTest, ComponentLookupAcrossTheTree) {
    SceneObject& root = CreateObject("Root");
    SceneObject& hidden = CreateObject("Hidden", &root.transform());
    SceneObject& leaf = CreateObject("Leaf", &hidden.transform());
    leaf.AddComponent<Marker>();
    Marker* onRoot = root.AddComponent<Marker>();
    root.AddComponent<OtherMarker>();
    // Hiding the middle object makes the leaf inactive in the hierarchy, while the leaf's own flag
    // stays set.
    hidden.SetActive(false);
    // The search includes the root itself but skips inactive objects, so the leaf's Marker counts
    // only when true is passed.
    EXPECT_EQ(root.GetComponentsInChildren<Marker>().size(), 1u);
    EXPECT_EQ(root.GetComponentsInChildren<Marker>(true).size(), 2u);
    EXPECT_EQ(leaf.GetComponentInParent<OtherMarker>(), root.GetComponent<OtherMarker>());
    EXPECT_EQ(root.GetComponent<Marker>(), onRoot);
    // A lookup by base type matches derived components: Marker and OtherMarker make two.
    EXPECT_EQ(root.GetComponents<Behaviour>().size(), 2u);
    EXPECT_FALSE(leaf.activeInHierarchy());
    EXPECT_TRUE(leaf.activeSelf());
}

TEST_F(ObjectModelTest, RefsReadEmptyOnceTheFrameEnds) {
    SceneObject& parent = CreateObject("Parent");
    SceneObject& child = CreateObject("Child", &parent.transform());
    Ref<SceneObject> childRef = &child;
    Ref<Marker> markerRef = child.AddComponent<Marker>();
    // Only the parent is named, but the child and its Marker are destroyed with it.
    Destroy(&parent);
    EXPECT_TRUE(childRef);            // still there until the end of the frame
    EXPECT_EQ(childRef.alive(), nullptr);  // but already being destroyed
    test.RunFrames(1);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(markerRef);
    EXPECT_EQ(FindObject("Child"), nullptr);
    EXPECT_TRUE(test.world().objects().empty());
}

}  // namespace
