/*
 * Checks two ways of making objects glow: a command list that AddGlowModuleToARCam puts on the
 * main camera for GlowObjectCmd objects, and a separate GlowPrePass camera that draws tagged
 * objects for GlowObject. The GlowSetup tests run components and frames without rendering, execute
 * the list by hand and read the global shader values it leaves. The GlowRendering tests draw real
 * frames and sample their pixels. Setup order matters for the command list: the tagged camera
 * comes first, then the experience, then the objects that are to glow.
 */
#include <gtest/gtest.h>

#include "ar/AddGlowModuleToARCam.h"
#include "ar/GlowComposite.h"
#include "ar/GlowController.h"
#include "ar/GlowObject.h"
#include "ar/GlowObjectCmd.h"
#include "ar/GlowPrePass.h"
#include "platform/engine/physics/BoxCollider.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/render/Screen.h"
#include "platform/engine/render/Shader.h"
#include "platform/engine/render/RenderWorldFixture.h"

namespace {

using namespace engine;

// A main camera, a glowing experience and a cube that may glow, without a GPU.
class GlowSetup : public testing::Test {
protected:
    // Anti-aliasing and the shader globals are static, so they outlive the test's world. Without
    // this reset, the 2 set by an equipped camera could still be there when another test expects
    // 0.
    void TearDown() override {
        QualitySettings::SetAntiAliasing(0);
        Shader::Globals().Clear();
    }

    Camera& AddMainCamera() {
        auto& object = CreateObject("ARCamera");
        object.tag = "MainCamera";
        return *object.AddComponent<Camera>();
    }

    // The returned component is not glowing yet; a caller starts it with StartGlow(). The colour
    // is assigned after AddComponent but before a frame runs, so the object's first frame already
    // sees it.
    GlowObjectCmd& AddGlowingCube(Color color = Color::Yellow()) {
        auto& cube = CreateObject("Cube");
        cube.AddComponent<MeshFilter>()->sharedMesh = Mesh::Cube();
        cube.AddComponent<MeshRenderer>()->SetSharedMaterial(std::make_shared<Material>("Unlit/Color"));
        auto* glow = cube.AddComponent<GlowObjectCmd>();
        glow->GlowColor = color;
        return *glow;
    }

    TestWorld test;
};

TEST_F(GlowSetup, TheExperienceEquipsTheMainCameraForItsLifetime) {
    Camera& camera = AddMainCamera();
    auto& experience = CreateObject("Experience");
    experience.SetActive(false);  // fields are set before it is created, as content does
    experience.AddComponent<AddGlowModuleToARCam>()->intensity = 3;
    // Activating the object is what equips the camera: the checks below run without a frame in
    // between.
    experience.SetActive(true);
    EXPECT_EQ(QualitySettings::antiAliasing(), 2);
    ASSERT_NE(camera.sceneObject().GetComponent<GlowComposite>(), nullptr);
    EXPECT_EQ(camera.sceneObject().GetComponent<GlowComposite>()->Intensity, 3);
    ASSERT_NE(camera.sceneObject().GetComponent<GlowController>(), nullptr);
    const auto lists = camera.GetCommandBuffers(CameraEvent::BeforeImageEffects);
    ASSERT_EQ(lists.size(), 1u);
    EXPECT_EQ(lists[0]->name, "Glowing Objects Buffer");

    test.RunFrames(1);  // the list is built every frame
    camera.GetCommandBuffers(CameraEvent::BeforeImageEffects)[0]->Execute({});
    EXPECT_TRUE(Shader::Globals().GetTexture("_GlowBlurredTex"));
    Destroy(&experience);
    test.RunFrames(1);
    EXPECT_EQ(QualitySettings::antiAliasing(), 0) << "anti-aliasing is off again";
    EXPECT_EQ(camera.sceneObject().GetComponent<GlowComposite>(), nullptr) << "the composite pass is gone";
    EXPECT_EQ(camera.sceneObject().GetComponent<GlowController>(), nullptr);
    EXPECT_TRUE(camera.GetCommandBuffers(CameraEvent::BeforeImageEffects).empty());
    EXPECT_FALSE(GlowController::_instance);
    EXPECT_FALSE(Shader::Globals().GetTexture("_GlowPrePassTex")) << "the glow images are let go";
    EXPECT_FALSE(Shader::Globals().GetTexture("_GlowBlurredTex"));
}

TEST_F(GlowSetup, WithoutAMainCameraNothingIsAdded) {
    CreateObject("Experience").AddComponent<AddGlowModuleToARCam>();
    EXPECT_EQ(QualitySettings::antiAliasing(), 0);
    EXPECT_FALSE(GlowController::_instance);
}

// The order of creation decides. The first cube lives through a frame while no controller exists
// and is not picked up later; the second is added after the controller and is on its list one
// frame on.
TEST_F(GlowSetup, AnObjectStartedBeforeAnyControllerNeverGlows) {
    AddMainCamera();
    GlowObjectCmd& early = AddGlowingCube();
    test.RunFrames(1);
    CreateObject("Experience").AddComponent<AddGlowModuleToARCam>();
    GlowObjectCmd& late = AddGlowingCube();
    test.RunFrames(1);
    const auto& list = GlowController::_instance->_glowableObjects;
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].get(), &late);
    EXPECT_NE(list[0].get(), &early);
}

TEST_F(GlowSetup, BlurTargetsAreHalfTheScreenAndTheBlurStepFollows) {
    Screen::SetSize({1080, 1920});
    AddMainCamera();
    CreateObject("Experience").AddComponent<AddGlowModuleToARCam>();
    AddGlowingCube().StartGlow();
    test.RunFrames(2);
    GlowController& controller = *GlowController::_instance;
    // The step is 1.5 pixels of the half-size target, as a fraction of its side: 1.5 / 540 is
    // about 0.00278 across and 1.5 / 960 about 0.00156 down.
    EXPECT_FLOAT_EQ(controller._blurTexelSize.x, 1.5f / 540);
    EXPECT_FLOAT_EQ(controller._blurTexelSize.y, 1.5f / 960);

    // Nothing renders in this fixture, so the list is run by hand; the textures and the vector
    // read below are globals it sets.
    controller._commandBuffer->Execute({});
    const auto prePass = Shader::Globals().GetTexture("_GlowPrePassTex");
    const auto blurred = Shader::Globals().GetTexture("_GlowBlurredTex");
    const auto temporary = Shader::Globals().GetTexture("_TempTex0");
    ASSERT_TRUE(prePass && blurred && temporary);
    EXPECT_EQ(prePass->width(), 1080);
    EXPECT_EQ(prePass->height(), 1920);
    EXPECT_EQ(blurred->width(), 540);
    EXPECT_EQ(blurred->height(), 960);
    EXPECT_EQ(temporary->width(), 540);
    EXPECT_EQ(temporary->height(), 960);
    const Vector4 blurSize = Shader::Globals().GetVector("_BlurSize");
    EXPECT_FLOAT_EQ(blurSize.x, 1.5f / 540);
    EXPECT_FLOAT_EQ(blurSize.y, 1.5f / 960);
    EXPECT_EQ(blurSize.z, 0);
    EXPECT_EQ(blurSize.w, 0);
    // TearDown does not touch the screen size, so the test itself sets 540 by 960 for those that
    // follow.
    Screen::SetSize({540, 960});
}

TEST_F(GlowSetup, GlowFadesToItsColourAndOutToBlackThenRests) {
    AddMainCamera();
    CreateObject("Experience").AddComponent<AddGlowModuleToARCam>();
    GlowObjectCmd& glow = AddGlowingCube({1, 0.5f, 0, 1});
    test.RunFrames(1);
    EXPECT_FALSE(glow.enabled) << "at rest from the start";

    glow.StopGlow();  // not glowing: fades towards black, which adds nothing
    test.RunFrames(1);
    EXPECT_EQ(glow.CurrentColor().r, 0);
    EXPECT_EQ(glow.CurrentColor().g, 0);
    EXPECT_TRUE(test.RunUntil([&] { return !glow.enabled; }, 5));
    EXPECT_EQ(glow.CurrentColor(), Color::Black());

    glow.StartGlow();
    test.RunFrames(1);
    // Strictly between the two ends after one frame: the colour moves gradually and does not jump
    // to its target.
    EXPECT_GT(glow.CurrentColor().r, 0);
    EXPECT_LT(glow.CurrentColor().r, 1);
    EXPECT_TRUE(test.RunUntil([&] { return !glow.enabled; }, 5)) << "the fade ends instead of creeping for ever";
    // An exact comparison: the fade must finish on the target colour itself, since a value merely
    // close to it would fail here.
    EXPECT_EQ(glow.CurrentColor(), (Color{1, 0.5f, 0, 1}));
}

using GlowRendering = RenderWorldFixture;

TEST_F(GlowRendering, AGlowingCubeHasAHaloThatFadesOutwardAndGoesWhenGlowStops) {
    Camera& camera = AddCamera(Color::Black());
    camera.sceneObject().tag = "MainCamera";
    CreateObject("Experience").AddComponent<AddGlowModuleToARCam>();
    auto& cube = AddMesh(Mesh::Cube(), Colored("Unlit/Color", Color::Grey()), {0, 0, 0}, Vector3(2));
    auto* glow = cube.sceneObject().AddComponent<GlowObjectCmd>();
    glow->GlowColor = {0, 1, 0, 1};
    glow->StartGlow();
    test.RunUntil([&] { return !glow->enabled; }, 5);

    // The cube's front face spans about 58 pixels around the centre.
    const int cx = width / 2, cy = height / 2, edge = cx + 30;
    auto image = Frame();
    // Four samples along the middle row. Half of the 58 pixels is 29, so edge, at 30 from the
    // centre, is just outside the face; 4 and 16 pixels further out lie in the halo, and the last
    // sample is near the right border.
    const Color inside = image->GetPixel(cx, cy), near = image->GetPixel(edge + 4, cy),
                farther = image->GetPixel(edge + 16, cy), away = image->GetPixel(width - 3, cy);
    EXPECT_TRUE(Near(inside, Color::Grey(), 0.06f)) << "no halo over the object itself: " << inside.g;
    EXPECT_GT(near.g, 0.25f) << "a green halo just beyond the edge";
    // The cube is grey, with red equal to green, so red here would mean the cube's own colour had
    // spread instead of the glow colour.
    EXPECT_LT(near.r, 0.02f);
    EXPECT_GT(farther.g, 0.02f);
    EXPECT_LT(farther.g, near.g) << "the halo fades outward";
    EXPECT_TRUE(Near(away, Color::Black())) << "and is gone far from the object";

    glow->StopGlow();
    test.RunUntil([&] { return !glow->enabled; }, 5);
    // A new frame is needed, since image still holds the pixels drawn while the glow was on.
    image = Frame();
    EXPECT_TRUE(Near(image->GetPixel(edge + 4, cy), Color::Black())) << "no halo once glow has stopped";
    EXPECT_TRUE(Near(image->GetPixel(cx, cy), Color::Grey(), 0.06f));
}

TEST_F(GlowRendering, APrePassCameraDrawsOnlyGlowableObjectsInTheirHoverGlowAndBlursThem) {
    Camera& main = AddCamera(Color::Black());
    main.sceneObject().tag = "MainCamera";
    // A shader of the content that may glow: flat grey, tagged for the glow camera.
    auto glowable = Shader::FromSource("Test/Glowable", R"(
#pragma tag Glowable true
#ifdef VERTEX
layout(location = 0) in vec3 a_Position;
uniform mat4 pl_Model, pl_View, pl_Projection;
void main() { gl_Position = pl_Projection * pl_View * pl_Model * vec4(a_Position, 1.0); }
#endif
#ifdef FRAGMENT
precision mediump float;
layout(location = 0) out vec4 fragColor;
void main() { fragColor = vec4(0.5, 0.5, 0.5, 1.0); }
#endif
)");
    auto& part = AddMesh(Mesh::Cube(), std::make_shared<Material>(glowable), {-1.5f, 0, 0});
    part.sceneObject().AddComponent<BoxCollider>()->size = Vector3(1);
    // Unlike GlowObjectCmd above, this component is not told to start or stop here; moving the
    // pointer onto the part and off it drives the fade.
    auto* glow = part.sceneObject().AddComponent<GlowObject>();
    glow->GlowColor = Color::Red();
    AddMesh(Mesh::Cube(), Colored("Unlit/Color", Color::White()), {1.5f, 0, 0});  // never glows

    Camera& glowCamera = AddCamera(Color::Black(), -1);
    glowCamera.sceneObject().AddComponent<GlowPrePass>();
    // Both images are static and exist as soon as the component is added, before a frame is drawn.
    ASSERT_TRUE(GlowPrePass::PrePass && GlowPrePass::Blurred);
    EXPECT_EQ(GlowPrePass::PrePass->width(), width);
    EXPECT_EQ(GlowPrePass::Blurred->width(), width / 2);
    EXPECT_EQ(Shader::Globals().GetTexture("_GlowBlurredTex"), GlowPrePass::Blurred);

    // The main camera's screen point serves twice: as the pointer position and as the pixel to
    // read in the pre-pass image, which is as wide as the screen.
    const Vector3 over = main.WorldToScreenPoint(part.transform().position());
    test.input().MovePointer({over.x, over.y});
    test.RunUntil([&] { return glow->CurrentColor() == Color::Red(); }, 5);
    Frame();
    auto prePass = GlowPrePass::PrePass->ReadPixels();
    const Vector3 other = main.WorldToScreenPoint({1.5f, 0, 0});
    EXPECT_TRUE(Near(prePass->GetPixel(int(over.x), int(over.y)), Color::Red())) << "drawn in its glow colour";
    EXPECT_TRUE(Near(prePass->GetPixel(int(other.x), int(other.y)), Color::Black())) << "untagged: not drawn";
    auto blurred = GlowPrePass::Blurred->ReadPixels();
    // The blurred image is half size, so coordinates are halved and 9 pixels here stand for 18 on
    // screen. The result must lie between black and full red, as a blurred border does.
    const Color edge = blurred->GetPixel(int(over.x / 2) - 9, int(over.y / 2));
    EXPECT_GT(edge.r, 0.05f) << "the blur spreads past the object's edge";
    EXPECT_LT(edge.r, 0.9f);

    test.input().MovePointer({2, 2});
    test.RunFrames(1);
    EXPECT_TRUE(glow->IsFading()) << "resting at red, it still heard the pointer leave";
    EXPECT_TRUE(test.RunUntil([&] { return !glow->IsFading(); }, 5));
    EXPECT_EQ(glow->CurrentColor(), Color::Black()) << "off the object, the glow fades to black";
}

}  // namespace
