/*
 * Lets a flag hang, blow and follow its pole in a test world, and checks the grid it writes to its
 * mesh. SetUp places the object and adds the mesh filter and then the cloth; each test runs frames
 * and reads the vertices. These are in the flag's local space, with the first column pinned.
 */
#include <gtest/gtest.h>

#include "platform/engine/Random.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/physics/Cloth.h"
#include "platform/engine/render/Mesh.h"
#include "platform/engine/render/MeshFilter.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

class ClothTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fixed seed, so that random gusts repeat from run to run.
        Random::InitState(7);
        flag = &CreateObject("Flag");
        flag->transform().SetPosition({0, 2, 0});
        flag->AddComponent<MeshFilter>();
        cloth = flag->AddComponent<Cloth>();
    }
    // The free corner at the top (last column, first row), in local space.
    Vector3 Corner() const { return cloth->vertices()[cloth->columns - 1]; }
    TestWorld test;
    SceneObject* flag = nullptr;
    Cloth* cloth = nullptr;
};

TEST_F(ClothTest, HangsFromItsPinnedEdge) {
    test.RunFor(3);
    const auto v = cloth->vertices();
    // Vertices are stored row after row, so r * columns is the first one of row r, on the pinned
    // edge.
    for (int r = 0; r < cloth->rows; ++r)
        EXPECT_NEAR(v[r * cloth->columns].x, 0.0f, 1e-4f) << "the pole edge stays put";
    EXPECT_LT(Corner().y, -0.1f) << "the free side droops under gravity";
    EXPECT_NEAR(Corner().z, 0.0f, 1e-3f) << "nothing pushes it out of its plane";
    EXPECT_LT(glm::length(Corner()), 1.5f + 0.1f) << "the cloth does not stretch much";
}

TEST_F(ClothTest, MovesWithItsAccelerationAndFollowsThePole) {
    cloth->externalAcceleration = {0, 0, 20};
    test.RunFor(2);
    EXPECT_GT(Corner().z, 0.5f) << "blown along +z";
    // The steady push is taken away, so movement still seen after three seconds comes from the
    // gusts.
    cloth->externalAcceleration = {0, 0, 0};
    cloth->randomAcceleration = {0, 0, 30};
    test.RunFor(3);
    const Vector3 before = Corner();
    test.RunFrames(5);
    EXPECT_GT(glm::distance(Corner(), before), 1e-3f) << "gusts keep it moving";
    flag->transform().SetPosition({5, 2, 0});
    test.RunFrames(1);
    // An edge that follows the pole keeps its local x of 0; one left behind in the world would
    // read -5.
    EXPECT_NEAR(cloth->vertices()[0].x, 0.0f, 1e-4f) << "the pinned edge moved with the pole";
}

TEST_F(ClothTest, WritesItsGridIntoTheMeshFilter) {
    test.RunFrames(2);
    const auto& mesh = flag->GetComponent<MeshFilter>()->sharedMesh;
    ASSERT_TRUE(mesh);
    EXPECT_EQ(mesh->vertices.size(), static_cast<size_t>(cloth->columns * cloth->rows));
    // Each grid cell is two triangles of three indices: a grid of 4 by 3 vertices has 3 x 2 cells
    // and 36 indices.
    EXPECT_EQ(mesh->triangles.size(), static_cast<size_t>((cloth->columns - 1) * (cloth->rows - 1) * 6));
    EXPECT_EQ(mesh->vertices.size(), mesh->normals.size());
}

}  // namespace
