/*
 * Draws quads straight through Graphics into an offscreen image and reads pixels back to check
 * blending, depth, render textures and shader failures. Tests place quads in pixel coordinates
 * through Rect, clear first, then draw and read, since a reading shows whatever has been drawn so
 * far. One image also makes a round trip through a PNG file.
 */
#include "platform/engine/render/Graphics.h"

#include <filesystem>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/Log.h"
#include "platform/engine/render/Shader.h"
#include "support/OffscreenContextFixture.h"

namespace {

using namespace engine;

class GraphicsTest : public testsupport::OffscreenContextFixture {
protected:
    // A quad covering the pixel rectangle [x0, x1) x [y0, y1).
    static Matrix4x4 Rect(float x0, float y0, float x1, float y1, float z = 0) {
        // The quad is scaled about the origin and then moved; the other order would scale the
        // centre too. Rect(100, 50, 200, 150) gives a size of 100 x 100 around (150, 100).
        return glm::scale(glm::translate(Matrix4x4(1), Vector3((x0 + x1) / 2, (y0 + y1) / 2, z)),
                          Vector3(x1 - x0, y1 - y0, 1));
    }
};

TEST_F(GraphicsTest, DrawsMeshesWithMaterialsAndSavesThePicture) {
    Graphics::Clear(true, true, Color::Blue());
    Material red("Unlit/Color");
    red.SetColor(Color::Red());
    Graphics::DrawMesh(*Mesh::Quad(), Rect(100, 50, 200, 150), red);
    Material halfGreen("Sprites/Default");
    halfGreen.SetColor(Color{0, 1, 0, 0.5f});
    Graphics::DrawMesh(*Mesh::Quad(), Rect(150, 100, 250, 200), halfGreen);

    const auto image = Graphics::ReadPixels();
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width(), width);
    EXPECT_TRUE(Near(image->GetPixel(10, 10), Color::Blue()));
    EXPECT_TRUE(Near(image->GetPixel(120, 70), Color::Red()));  // rows count from the bottom
    // (175, 125) lies in both quads, so half green plus half red gives (0.5, 0.5, 0). (230, 180)
    // lies in the green quad alone, over the blue clear.
    EXPECT_TRUE(Near(image->GetPixel(175, 125), Color{0.5f, 0.5f, 0, 1}, 0.03f)) << "green blended over red";
    EXPECT_TRUE(Near(image->GetPixel(230, 180), Color{0, 0.5f, 0.5f, 1}, 0.03f)) << "green blended over blue";

    const auto path = std::filesystem::path(testing::TempDir()) / "graphics-test.png";
    std::string error;
    ASSERT_TRUE(image->SavePng(path.string(), &error)) << error;
    const auto reread = Texture2D::Load(path.string(), &error);
    ASSERT_TRUE(reread) << error;
    EXPECT_TRUE(Near(reread->GetPixel(120, 70), Color::Red()));
    EXPECT_TRUE(Near(reread->GetPixel(10, 10), Color::Blue()));
    EXPECT_FALSE(std::filesystem::exists(path.string() + ".partial"));
}

TEST_F(GraphicsTest, DepthKeepsTheNearerSurface) {
    Graphics::Clear(true, true, Color::Black());
    Material near("Unlit/Color"), far("Unlit/Color");
    near.SetColor(Color::Green());
    far.SetColor(Color::Red());
    // The view looks down -z: larger z is nearer. Draw the near one first.
    Graphics::DrawMesh(*Mesh::Quad(), Rect(50, 50, 150, 150, 10), near);
    Graphics::DrawMesh(*Mesh::Quad(), Rect(50, 50, 150, 150, -10), far);
    // Both quads cover (100, 100), so without a depth test the red one, drawn last, would show.
    EXPECT_TRUE(Near(Graphics::ReadPixels()->GetPixel(100, 100), Color::Green()));
}

TEST_F(GraphicsTest, RenderTexturesAreDrawnIntoAndCopiedThroughMaterials) {
    // With four samples the target is multisampled and has to be resolved before its pixels can be
    // read as plain colours; one sample takes the simple path.
    for (int samples : {1, 4}) {
        SCOPED_TRACE(samples);
        RenderTexture target(64, 64, 24, samples);
        Graphics::SetRenderTarget(&target);
        ViewState view;
        // One unit is one pixel of the target, so Rect works in its 64 x 64 pixels.
        view.projection = glm::orthoNO(0.0f, 64.0f, 0.0f, 64.0f, -1.0f, 1.0f);
        Graphics::SetView(view);
        Graphics::Clear(true, true, Color::White());
        Material black("Unlit/Color");
        black.SetColor(Color::Black());
        Graphics::DrawMesh(*Mesh::Quad(), Rect(0, 0, 32, 64), black);  // left half black
        const auto pixels = target.ReadPixels();
        EXPECT_TRUE(Near(pixels->GetPixel(10, 30), Color::Black()));
        EXPECT_TRUE(Near(pixels->GetPixel(50, 30), Color::White()));

        // The target lives on the stack, so the pointer gets a deleter that does nothing; an
        // ordinary shared_ptr would delete it. The pointer must not be used after this iteration
        // ends.
        Graphics::Blit(std::shared_ptr<Texture>(&target, [](Texture*) {}), nullptr);  // stretched over the screen
        const auto screen = Graphics::ReadPixels();
        EXPECT_TRUE(Near(screen->GetPixel(40, 120), Color::Black()));
        EXPECT_TRUE(Near(screen->GetPixel(280, 120), Color::White()));
    }
}

TEST_F(GraphicsTest, BrokenOrMissingShadersAreReportedAndDrawNothing) {
    LogCapture log;
    EXPECT_EQ(Shader::Find("No/Such Shader"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "No/Such Shader"));
    EXPECT_EQ(Shader::Find("../../etc/passwd"), nullptr) << "names stay inside the shader folder";
    auto custom = Shader::FromSource("Custom/Registered", "#pragma queue Transparent\n");
    Shader::Register(custom);
    EXPECT_EQ(Shader::Find("Custom/Registered"), custom);
    EXPECT_EQ(custom->renderQueue(), RenderQueue::Transparent);

    Graphics::Clear(true, true, Color::Black());
    // The vertex source uses an undeclared name, so it cannot compile. Two draws follow, to show
    // that the failure is remembered and that the black image stays untouched.
    Material broken(Shader::FromSource("Test/Broken", "#ifdef VERTEX\nvoid main() { nonsense; }\n#endif\n"));
    Graphics::DrawMesh(*Mesh::Quad(), Rect(0, 0, width, height), broken);
    Graphics::DrawMesh(*Mesh::Quad(), Rect(0, 0, width, height), broken);
    EXPECT_EQ(log.Count(LogLevel::Error, "Test/Broken"), 1) << "a broken shader is reported once";
    EXPECT_TRUE(Near(Graphics::ReadPixels()->GetPixel(100, 100), Color::Black()));
}

}  // namespace
