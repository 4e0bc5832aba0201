/*
 * Renders small scenes through the whole render system and judges them by a few pixels. A typical
 * test adds a camera and objects through the fixture and calls Frame; several then change a field
 * and call Frame again, so that two images show what the change does. Probe positions follow from
 * the camera's scale, measured from the image centre with rows counting upwards. Some tests also
 * attach command buffers and full-screen passes, which work on the camera's image after the scene
 * is drawn.
 */
#include <filesystem>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/render/CommandBuffer.h"
#include "platform/engine/render/FullScreenPass.h"
#include "platform/engine/render/Graphics.h"
#include "platform/engine/render/Light.h"
#include "platform/engine/render/LineRenderer.h"
#include "platform/engine/render/QualitySettings.h"
#include "platform/engine/render/Screen.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/render/RenderWorldFixture.h"

namespace {

using namespace engine;

using SceneRendering = RenderWorldFixture;

TEST_F(SceneRendering, CamerasDrawTheLayersTheySeeInDepthOrder) {
    Camera& first = AddCamera(Color::Blue());
    AddMesh(Mesh::Cube(), Colored("Unlit/Color", Color::Red()), {0, 0, 0}, Vector3(4));
    auto& hidden = AddMesh(Mesh::Cube(), Colored("Unlit/Color", Color::Green()), {0, 0, -1}, Vector3(2));
    hidden.sceneObject().layer = 5;
    // The mask has one bit per layer; clearing bit 5 hides that layer from this camera and leaves
    // the others visible.
    first.cullingMask = ~(1 << 5);

    auto image = Frame();
    EXPECT_TRUE(Near(image->GetPixel(width / 2, height / 2), Color::Red())) << "the layer-5 cube is not seen";
    EXPECT_TRUE(Near(image->GetPixel(2, 2), Color::Blue()));

    Camera& overlay = AddCamera(Color::Black(), 1);
    // Depth 1 puts this camera after the first, whose depth is 0. Clearing the depth buffer keeps
    // the red cube already drawn from hiding the green one, and the colours stay, so the black
    // background is not used.
    overlay.clearFlags = CameraClearFlags::Depth;
    overlay.cullingMask = 1 << 5;
    image = Frame();
    EXPECT_TRUE(Near(image->GetPixel(width / 2, height / 2), Color::Green())) << "the later camera draws over";
    EXPECT_TRUE(Near(image->GetPixel(2, 2), Color::Blue())) << "a depth-only clear keeps the first image";
}

TEST_F(SceneRendering, TransparentThingsDrawBackToFront) {
    AddCamera(Color::Black());
    // Made near first, so only sorting can put the far one underneath.
    AddMesh(Mesh::Quad(), Colored("Sprites/Default", {1, 0, 0, 0.5f}), {0, 0, -2}, Vector3(4));
    AddMesh(Mesh::Quad(), Colored("Sprites/Default", {0, 0, 1, 0.5f}), {0, 0, 2}, Vector3(8));
    // Blue first gives (0, 0, 0.5) over black, and red on top gives (0.5, 0, 0.25). The opposite
    // order would end at (0.25, 0, 0.5).
    const Color centre = Frame()->GetPixel(width / 2, height / 2);
    EXPECT_TRUE(Near(centre, {0.5f, 0, 0.25f, 1})) << centre.r << " " << centre.g << " " << centre.b;
}

TEST_F(SceneRendering, LightsBrightenAndTintLitSurfaces) {
    AddCamera();
    AddMesh(Mesh::Quad(), Colored("Standard", Color::White()), {0, 0, 0}, Vector3(6));
    // The brightness without a light is measured and not assumed, so the next check is about what
    // the sun adds.
    const float unlit = Frame()->GetPixel(width / 2, height / 2).r;

    auto& sun = CreateObject("Sun");
    sun.AddComponent<Light>()->intensity = 0.5f;  // shines along +z, onto the quad's face
    const float sunlit = Frame()->GetPixel(width / 2, height / 2).r;
    EXPECT_GT(sunlit, unlit + 0.3f);

    // With the sun off, a red tint can come from the lamp alone. The lamp stands 1 unit in front
    // of the quad, well within its range of 3.
    sun.SetActive(false);
    auto& lamp = CreateObject("Lamp");
    lamp.transform().SetPosition({0, 0, -1});
    auto* point = lamp.AddComponent<Light>();
    point->type = LightType::Point;
    point->color = Color::Red();
    point->range = 3;
    const auto image = Frame();
    const Color middle = image->GetPixel(width / 2, height / 2);
    EXPECT_GT(middle.r, middle.g + 0.2f) << "the point light tints red";
    EXPECT_GT(middle.r, image->GetPixel(width / 2 + 80, height / 2).r + 0.1f) << "and fades with distance";
}

TEST_F(SceneRendering, ADirectionalLightCastsTheShadowsOfOpaqueCastersOnReceivers) {
    AddCamera();
    auto& wall = AddMesh(Mesh::Quad(), Colored("Standard", Color::White()), {0, 0, 0}, Vector3(8));
    auto& box = AddMesh(Mesh::Cube(), Colored("Standard", Color::White()), {0, 0, -2});
    auto& sun = CreateObject("Sun");
    sun.transform().SetRotation(QuaternionFromEuler({0, 45, 0}));  // the box's shadow falls 2 units to the right
    auto* light = sun.AddComponent<Light>();
    // At 26 pixels a unit, 2 units are 52 pixels. The lit spot mirrors the shadow's position on
    // the same wall, and both are clear of the box, which reaches about 17 pixels from the centre.
    const glm::ivec2 shadowSpot(width / 2 + 52, height / 2), litSpot(width / 2 - 52, height / 2);

    // The scene stays the same while each case sets the same four fields and renders. The two
    // spots are compared within one image, so a change in overall brightness does not disturb the
    // result.
    struct Case {
        const char* name;
        LightShadows shadows;
        float strength;
        bool wallReceives, boxCasts;
        float darkening;  // of the lit spot's brightness, at least (or at most, for none)
    };
    for (const Case& c : {Case{"no shadows", LightShadows::None, 1, true, true, 0},
                          Case{"hard", LightShadows::Hard, 1, true, true, 0.3f},
                          Case{"soft", LightShadows::Soft, 1, true, true, 0.3f},
                          Case{"half strength", LightShadows::Hard, 0.5f, true, true, 0.12f},
                          Case{"wall receives none", LightShadows::Hard, 1, false, true, 0},
                          Case{"box casts none", LightShadows::Hard, 1, true, false, 0}}) {
        SCOPED_TRACE(c.name);
        light->shadows = c.shadows;
        light->shadowStrength = c.strength;
        wall.receiveShadows = c.wallReceives;
        box.castShadows = c.boxCasts;
        const auto image = Frame();
        const float lit = image->GetPixel(litSpot.x, litSpot.y).r, shaded = image->GetPixel(shadowSpot.x, shadowSpot.y).r;
        // A darkening of 0 means that no shadow is expected, and the spots must then agree to
        // within 0.02.
        if (c.darkening > 0) EXPECT_GT(lit - shaded, c.darkening) << lit << " " << shaded;
        else EXPECT_NEAR(lit, shaded, 0.02f);
    }
    // The last case left the box casting no shadow, so that is switched on again before the light
    // turns. The strength of 1 and the receiving wall carry over from that case.
    light->shadows = LightShadows::Hard;
    box.castShadows = true;
    sun.transform().SetRotation(QuaternionFromEuler({0, -45, 0}));
    const auto turned = Frame();
    EXPECT_LT(turned->GetPixel(litSpot.x, litSpot.y).r, turned->GetPixel(shadowSpot.x, shadowSpot.y).r - 0.3f)
        << "the shadow follows the light to the other side";
}

TEST_F(SceneRendering, RenderersWhollyOutsideTheViewAreLeftOut) {
    AddCamera();  // at z = -10, 60 degrees high: about 3.8 units each side at the centre cube's distance
    AddMesh(Mesh::Cube(), Colored("Unlit/Color", Color::Red()), {0, 0, 0});
    // The centre at 4.2 is outside the view but the left side at 3.7 is inside, so a test of the
    // centre point alone would drop this cube.
    AddMesh(Mesh::Cube(), Colored("Unlit/Color", Color::White()), {4.2f, 0, 0});  // across the right edge
    for (const Vector3 away : {Vector3(0, 0, -20), Vector3(40, 0, 0), Vector3(0, -40, 0), Vector3(0, 0, 5000)})
        AddMesh(Mesh::Cube(), Colored("Unlit/Color", Color::Blue()), away);  // behind, beside, below, beyond far
    const auto image = Frame();
    // Two draws for six cubes. Pixels could not show this, since a cube outside the view leaves no
    // trace even when it is drawn.
    EXPECT_EQ(Graphics::drawCalls(), 2);
    EXPECT_TRUE(Near(image->GetPixel(width / 2, height / 2), Color::Red()));
    EXPECT_TRUE(Near(image->GetPixel(width - 2, height / 2), Color::White())) << "the cube across the edge is drawn";
}

TEST_F(SceneRendering, RendererMaterialCopiesChangeOneRendererOnly) {
    AddCamera();
    auto shared = Colored("Unlit/Color", Color::Red());
    auto& left = AddMesh(Mesh::Cube(), shared, {-3, 0, 0}, Vector3(2));
    AddMesh(Mesh::Cube(), shared, {3, 0, 0}, Vector3(2));
    // material() gives this renderer a copy of its own, so the new colour stays off the material
    // the right cube still uses.
    left.material()->SetColor(Color::Green());
    EXPECT_EQ(shared->color(), Color::Red());
    const auto image = Frame();
    // 52 pixels are 2 units at z = 0, where the line of sight meets the cubes' inner sides at x =
    // -2 and x = 2. The shader is unlit, so which face is hit does not matter.
    EXPECT_TRUE(Near(image->GetPixel(width / 2 - 52, height / 2), Color::Green()));
    EXPECT_TRUE(Near(image->GetPixel(width / 2 + 52, height / 2), Color::Red()));
}

TEST_F(SceneRendering, CamerasCanDrawIntoRenderTextures) {
    Camera& camera = AddCamera(Color::Green());
    camera.targetTexture = std::make_shared<RenderTexture>(64, 32);
    AddMesh(Mesh::Cube(), Colored("Unlit/Color", Color::Red()), {0, 0, 0}, Vector3(4));
    const auto screen = Frame();
    EXPECT_TRUE(Near(screen->GetPixel(width / 2, height / 2), Color::Black())) << "nothing reaches the screen";
    const auto offscreen = camera.targetTexture->ReadPixels();
    EXPECT_TRUE(Near(offscreen->GetPixel(32, 16), Color::Red()));
    EXPECT_TRUE(Near(offscreen->GetPixel(1, 1), Color::Green()));
}

TEST_F(SceneRendering, CommandListsAndFullScreenPassesWorkOnTheCameraImage) {
    Camera& camera = AddCamera(Color::Black());
    auto& cube = AddMesh(Mesh::Cube(), Colored("Unlit/Color", Color::Red()), {0, 0, 0}, Vector3(4));
    // The cube drawn white into a half-size temporary target, offered to shaders as _Outline.
    auto outline = std::make_shared<CommandBuffer>();
    // Negative sizes divide the camera's own size, so -2 asks for half of it.
    outline->GetTemporaryRT("_Mask", -2, -2);
    outline->SetRenderTarget("_Mask");
    outline->ClearRenderTarget(true, true, Color::Clear());
    outline->DrawRenderer(&cube, Colored("Unlit/Color", Color::White()));
    outline->SetGlobalTexture("_Outline", "_Mask");
    // The calls above record steps; they run when the camera reaches this event, before the passes
    // that sample _Outline.
    camera.AddCommandBuffer(CameraEvent::BeforeImageEffects, outline);
    // A pass that adds the mask's blue to the image, then one that swaps red and green.
    const char* addMask = R"(
#ifdef VERTEX
layout(location = 0) in vec3 a_Position;
layout(location = 2) in vec2 a_UV;
out vec2 v_UV;
void main() { v_UV = a_UV; gl_Position = vec4(a_Position.xy, 0.0, 1.0); }
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform sampler2D _Outline;
in vec2 v_UV;
layout(location = 0) out vec4 fragColor;
void main() { fragColor = texture(_MainTex, v_UV) + vec4(0.0, 0.0, texture(_Outline, v_UV).b, 0.0); }
#endif
)";
    std::string swap = addMask;
    // The searched text must match the shader above to the letter. If it were not found, find
    // would return npos and replace would throw.
    swap.replace(swap.find("texture(_MainTex, v_UV) + vec4(0.0, 0.0, texture(_Outline, v_UV).b, 0.0)"),
                 std::string("texture(_MainTex, v_UV) + vec4(0.0, 0.0, texture(_Outline, v_UV).b, 0.0)").size(),
                 "texture(_MainTex, v_UV).grba");
    camera.sceneObject().AddComponent<FullScreenPass>()->material =
        std::make_shared<Material>(Shader::FromSource("Test/AddMask", addMask));
    auto* swapPass = camera.sceneObject().AddComponent<FullScreenPass>();
    swapPass->material = std::make_shared<Material>(Shader::FromSource("Test/Swap", swap));

    auto image = Frame();
    // The cube's (1, 0, 0) plus the mask's blue is (1, 0, 1), and exchanging red and green gives
    // (0, 1, 1). In the corner the mask is clear and adds nothing to black.
    EXPECT_TRUE(Near(image->GetPixel(width / 2, height / 2), {0, 1, 1, 1})) << "red cube, blue mask, then swapped";
    EXPECT_TRUE(Near(image->GetPixel(3, 3), Color::Black()));

    swapPass->SetEnabled(false);
    camera.RemoveCommandBuffer(CameraEvent::BeforeImageEffects, outline);
    Shader::Globals().SetTexture("_Outline", nullptr);  // reads as white: full blue everywhere
    image = Frame();
    EXPECT_TRUE(Near(image->GetPixel(width / 2, height / 2), {1, 0, 1, 1}));
    EXPECT_TRUE(Near(image->GetPixel(3, 3), Color::Blue()));
}

TEST_F(SceneRendering, SpritesAndLinesDrawWithTheirColours) {
    Camera& camera = AddCamera(Color::Black());
    camera.orthographic = true;
    camera.orthographicSize = 3;  // 300 pixels for 6 units: 50 pixels a unit
    auto picture = std::make_shared<Texture2D>(2, 1);
    picture->SetPixel(0, 0, Color::Red());
    picture->SetPixel(1, 0, Color::Green());
    picture->filterMode = FilterMode::Point;
    auto& spriteObject = CreateObject("Sprite");
    spriteObject.transform().SetPosition({0, 1, 0});
    auto* sprite = spriteObject.AddComponent<SpriteRenderer>();
    // Centred on y = 1, the sprite covers 50 pixels either side of cx and 25 either side of cy +
    // 50. Probes 25 pixels left and right of cx fall in the middle of its two texels.
    sprite->sprite = Sprite::Create(picture, {0, 0, 2, 1}, {0.5f, 0.5f}, 1);  // 2 x 1 units
    auto* line = CreateObject("Line").AddComponent<LineRenderer>();
    line->SetPositions({{-1.5f, -1, 0}, {1.5f, -1, 0}});
    line->SetWidth(0.4f);
    line->SetColors(Color::White(), Color::Blue());

    auto image = Frame();
    const int cx = width / 2, cy = height / 2;
    EXPECT_TRUE(Near(image->GetPixel(cx - 25, cy + 50), Color::Red()));
    EXPECT_TRUE(Near(image->GetPixel(cx + 25, cy + 50), Color::Green()));
    // The line is 150 pixels long, and cx - 70 is 5 pixels in, or 1/30 of the way to blue. Red and
    // green are about 0.97 there, within 0.05 of the expected 0.93.
    EXPECT_TRUE(Near(image->GetPixel(cx - 70, cy - 50), {0.93f, 0.93f, 1, 1}, 0.05f)) << "near the white start";
    EXPECT_TRUE(Near(image->GetPixel(cx + 70, cy - 50), {0.07f, 0.07f, 1, 1}, 0.05f)) << "near the blue end";
    // A width of 0.4 units is 20 pixels, 10 either side of cy - 50, so a probe 20 pixels below the
    // middle is clear of the line.
    EXPECT_TRUE(Near(image->GetPixel(cx, cy - 70), Color::Black())) << "the line is 0.4 units wide";

    sprite->flipX = true;
    sprite->color = {1, 1, 1, 0.5f};
    image = Frame();
    // Flipping brings the green texel to the left, and an alpha of 0.5 over black halves it.
    EXPECT_TRUE(Near(image->GetPixel(cx - 25, cy + 50), {0, 0.5f, 0, 1}));
}

TEST_F(SceneRendering, ASpriteIsTintedByItsMaterialsColour) {
    // Pages fade parts by their materials' colour, sprites among them.
    Camera& camera = AddCamera(Color::Black());
    camera.orthographic = true;
    auto picture = std::make_shared<Texture2D>(1, 1);
    picture->SetPixel(0, 0, Color::White());
    auto* sprite = CreateObject("Sprite").AddComponent<SpriteRenderer>();
    sprite->sprite = Sprite::Create(picture, {0, 0, 1, 1}, {0.5f, 0.5f}, 0.5f);  // 2 x 2 units
    sprite->material()->SetColor({0.5f, 0.5f, 0.5f, 1});
    auto image = Frame();
    EXPECT_TRUE(Near(image->GetPixel(width / 2, height / 2), {0.5f, 0.5f, 0.5f, 1}, 0.03f));
    sprite->material()->SetColor(Color::Red());
    image = Frame();
    EXPECT_TRUE(Near(image->GetPixel(width / 2, height / 2), Color::Red())) << "a later colour shows at the next frame";
}

TEST_F(SceneRendering, ScreenshotsAreWrittenAfterTheFrame) {
    AddCamera(Color::Red());
    const auto path = test.dataPath() / "shot.png";
    // The request does not write the picture itself; that happens with the frame that follows, so
    // a frame has to run before the file is loaded.
    render().RequestScreenshot(path.string());
    test.RunFrames(1);
    const auto shot = Texture2D::Load(path.string());
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->width(), width);
    EXPECT_TRUE(Near(shot->GetPixel(5, 5), Color::Red()));
    EXPECT_TRUE(test.log().Contains(LogLevel::Info, "screenshot written"));

    // Once drawing is closed there is no image to save. The world still runs frames, but the
    // request must end in a logged error and leave no file.
    render().Close();
    render().RequestScreenshot((test.dataPath() / "none.png").string());
    test.RunFrames(1);
    EXPECT_FALSE(std::filesystem::exists(test.dataPath() / "none.png"));
    EXPECT_TRUE(test.log().Contains(LogLevel::Error, "nothing is drawn"));
}

// Does without the fixture, whose SetUp would already have started offscreen drawing. The first
// Start makes no image and returns false, yet still sets the screen's size; the second, on the
// same system, asks for an offscreen image. The skip sits between them, so the first half is
// checked even where nothing can be drawn.
TEST(RenderStart, HeadlessDrawsOffscreenOnlyWhenAsked) {
    TestWorld test;
    RenderSystem& render = test.world().System<RenderSystem>();
    RenderStartOptions options;
    options.headless = true;
    options.size = {320, 480};
    EXPECT_FALSE(render.Start(options));
    EXPECT_EQ(render.context(), nullptr);
    EXPECT_EQ(Screen::size(), glm::ivec2(320, 480)) << "conversions still know the screen's size";
    EXPECT_TRUE(test.log().Contains(LogLevel::Info, "headless"));
    options.offscreen = true;
    if (!render.Start(options)) GTEST_SKIP() << "no offscreen rendering here";
    EXPECT_EQ(render.window(), nullptr);
    EXPECT_EQ(render.ReadScreen()->width(), 320);
}

TEST_F(SceneRendering, AntiAliasingSoftensEdges) {
    AddCamera(Color::Black());
    auto& cube = AddMesh(Mesh::Cube(), Colored("Unlit/Color", Color::White()), {0, 0, 0}, Vector3(4));
    // The tilt makes edges cut through pixels at varying places instead of running along rows and
    // columns.
    cube.transform().SetEulerAngles({0, 0, 30});
    auto partial = [](const Texture2D& image) {
        int n = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const float v = image.GetPixel(x, y).r;
                // White on black gives in-between values where several samples are averaged. With
                // four samples an edge pixel holds 0.25, 0.5 or 0.75, all inside this range.
                n += v > 0.1f && v < 0.9f;
            }
        return n;
    };
    EXPECT_EQ(partial(*Frame()), 0);
    QualitySettings::SetAntiAliasing(4);
    EXPECT_GT(partial(*Frame()), 50);
}

}  // namespace

namespace {

using namespace engine;

// The glow highlight's drawing: a flat mask of the glowing object, blurred at
// half size in two-pass steps, added around the object by a full-screen pass.
TEST_F(SceneRendering, GlowShadersRingObjectsWithAHalo) {
    Camera& camera = AddCamera(Color::Black());
    auto& cube = AddMesh(Mesh::Cube(), Colored("Unlit/Color", Color::Red()), {0, 0, 0}, Vector3(4));
    auto mask = std::make_shared<Material>("Hidden/GlowCmdShader");
    auto blur = std::make_shared<Material>("Hidden/Blur");
    // The blur below asks for passes 0 and 1, so the shader must have both.
    ASSERT_EQ(blur->shader->passCount(), 2);
    auto glow = std::make_shared<CommandBuffer>();
    glow->GetTemporaryRT("_GlowPrePassTex", width, height);
    glow->SetRenderTarget("_GlowPrePassTex");
    glow->ClearRenderTarget(true, true, Color::Clear());
    glow->SetGlobalColor("_GlowColor", Color::Green());
    glow->DrawRenderer(&cube, mask);
    glow->GetTemporaryRT("_GlowBlurredTex", width / 2, height / 2);
    glow->GetTemporaryRT("_TempTex0", width / 2, height / 2);
    glow->Blit("_GlowPrePassTex", "_GlowBlurredTex");
    // The step is 1.5 pixels of the half-size target in texture coordinates: 1.5 / 100 = 0.015
    // across and 1.5 / 150 = 0.01 up. Dividing by the full size would halve the blur's reach.
    glow->SetGlobalVector("_BlurSize", Vector4(1.5f / (width / 2), 1.5f / (height / 2), 0, 0));
    // OpenGL leaves reading and writing one texture in the same draw undefined, so pass 0 writes
    // to _TempTex0 and pass 1 brings the image back. Each round therefore ends in _GlowBlurredTex,
    // where the next one starts.
    for (int i = 0; i < 4; ++i) {
        glow->Blit("_GlowBlurredTex", "_TempTex0", blur, 0);
        glow->Blit("_TempTex0", "_GlowBlurredTex", blur, 1);
    }
    camera.AddCommandBuffer(CameraEvent::BeforeImageEffects, glow);
    camera.sceneObject().AddComponent<FullScreenPass>()->material = std::make_shared<Material>("Hidden/GlowComposite");

    const auto image = Frame();
    const int cx = width / 2, cy = height / 2;
    // The edge is searched for in the image, from the red centre to the first pixel that is no
    // longer red. The halo probe then stays 3 pixels outside the cube even if perspective or size
    // changes.
    int edge = cx;  // the cube's right edge on this row
    while (edge < width && image->GetPixel(edge, cy).r > 0.5f) ++edge;
    // Leaves room for the probe at edge + 3, and stops the test if the search ran across the whole
    // row.
    ASSERT_LT(edge, width - 20);
    EXPECT_TRUE(Near(image->GetPixel(cx, cy), Color::Red())) << "no glow over the object itself";
    EXPECT_GT(image->GetPixel(edge + 3, cy).g, 0.1f) << "a green halo just outside";
    EXPECT_LT(image->GetPixel(edge + 3, cy).r, 0.1f);
    EXPECT_TRUE(Near(image->GetPixel(5, 5), Color::Black())) << "nothing far away";
}

}  // namespace
