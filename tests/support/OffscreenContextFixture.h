#pragma once
// A test fixture with an offscreen OpenGL context (EGL surfaceless, or a hidden
// window on a display); the test is skipped, saying why, when none can be made.
// Views are set in pixels: x right and y up from the bottom-left corner.
#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include <memory>
#include <string>

#include "platform/engine/render/Graphics.h"
#include "platform/engine/render/GraphicsContext.h"

namespace testsupport {

class OffscreenContextFixture : public testing::Test {
protected:
    static constexpr int width = 320, height = 240;

    void SetUp() override {
        std::string error;
        context = engine::GraphicsContext::CreateOffscreen(width, height, &error);
        if (!context) GTEST_SKIP() << "no offscreen rendering here: " << error;
        engine::Graphics::SetRenderTarget(nullptr);
        engine::ViewState view;
        view.projection = glm::orthoNO(0.0f, float(width), 0.0f, float(height), -100.0f, 100.0f);
        engine::Graphics::SetView(view);
    }

    // Counts pixels of a region (from the bottom left) for which the test holds.
    template <typename Test>
    static int Count(const engine::Texture2D& image, int x0, int y0, int x1, int y1, Test test) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += test(image.GetPixel(x, y)) ? 1 : 0;
        return n;
    }

    static bool Near(engine::Color a, engine::Color b, float tolerance = 0.02f) {
        return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
               std::abs(a.b - b.b) <= tolerance && std::abs(a.a - b.a) <= tolerance;
    }

    std::unique_ptr<engine::GraphicsContext> context;
};

}  // namespace testsupport
