/*
 * Checks the window from reading its size out of a string to delivering its input. Events are
 * pushed into SDL's queue by hand and must come out with positions counted from the bottom, first
 * from the window itself and then, after one frame of a world, from the input system. Tests that
 * open a window first make sure of a virtual display and are skipped where none can be had.
 */
#include "platform/engine/render/Window.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "platform/engine/input/InputSystem.h"
#include "platform/engine/render/Graphics.h"
#include "platform/engine/render/RenderSystem.h"
#include "support/TestWorld.h"
#include "support/XvfbDisplay.h"

// libdbus, which SDL's video starts, keeps one allocation it never frees; leak
// checking in sanitizer builds ignores it.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }

namespace {

using namespace engine;

TEST(Window, ParsesSizesWrittenWidthByHeight) {
    EXPECT_EQ(Window::ParseSize("540x960"), glm::ivec2(540, 960));
    EXPECT_EQ(Window::ParseSize("1280X720"), glm::ivec2(1280, 720));
    // Covers missing and extra parts, signs, letters and leading spaces. 10x10 and 99999x100 are
    // well formed but out of range.
    for (const char* bad : {"", "540", "x960", "540x", "540x960x2", "-540x960", "ax960", "10x10", "99999x100", " 540x960"})
        EXPECT_EQ(Window::ParseSize(bad), std::nullopt) << bad;
}

TEST(Window, OpensDrawsAndReportsEventsInScreenCoordinates) {
    std::string why;
    if (!testsupport::XvfbDisplay::Ensure(&why)) GTEST_SKIP() << why;
    WindowSettings settings;
    settings.width = 180;
    settings.height = 320;
    auto window = Window::Open(settings, &why);
    if (!window) GTEST_SKIP() << "no window here: " << why;
    EXPECT_EQ(window->DrawableSize(), glm::ivec2(180, 320));

    // A null target means drawing to the window itself.
    Graphics::SetRenderTarget(nullptr);
    Graphics::Clear(true, true, Color::Red());
    // Read before Present, because a back buffer's content cannot be relied on after it has been
    // shown.
    const auto image = Graphics::ReadPixels();
    ASSERT_TRUE(image);
    EXPECT_EQ(image->GetPixel(90, 160), Color::Red());
    window->Present();

    SDL_Event click{};
    click.type = SDL_MOUSEBUTTONDOWN;
    click.button.button = SDL_BUTTON_LEFT;
    click.button.x = 10;
    click.button.y = 20;  // from the top, as windows count
    SDL_PushEvent(&click);
    SDL_Event back{};
    back.type = SDL_KEYDOWN;
    back.key.keysym.sym = SDLK_AC_BACK;
    SDL_PushEvent(&back);
    std::vector<WindowEvent> events;
    // SDL may queue events of its own when a window opens, so everything is collected and the
    // wanted types are picked out below.
    window->PollEvents([&](const WindowEvent& e) { events.push_back(e); });
    auto find = [&](WindowEvent::Type type) {
        for (const auto& e : events)
            if (e.type == type) return e;
        // Records the failure without ending the test; the empty event lets the caller carry on.
        ADD_FAILURE() << "no event of type " << static_cast<int>(type);
        return WindowEvent{};
    };
    const WindowEvent down = find(WindowEvent::Type::PointerDown);
    EXPECT_EQ(down.button, 0);
    // y is turned over against the window height: 320 - 20 = 300.
    EXPECT_EQ(down.position, Vector2(10, 300)) << "positions count from the bottom";
    EXPECT_EQ(find(WindowEvent::Type::KeyDown).key, "Escape") << "the back key reads as Escape";
}

}  // namespace

namespace {

using namespace engine;

TEST(Window, FeedsTheInputSystemEachFrame) {
    std::string why;
    if (!testsupport::XvfbDisplay::Ensure(&why)) GTEST_SKIP() << why;
    TestWorld test;
    RenderSystem& render = test.world().System<RenderSystem>();
    if (!render.OpenWindow({"input", 180, 320, false, false, true}, &why)) GTEST_SKIP() << "no window here: " << why;
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 10;
    move.motion.y = 20;
    SDL_PushEvent(&move);
    SDL_Event click{};
    click.type = SDL_MOUSEBUTTONDOWN;
    click.button.button = SDL_BUTTON_LEFT;
    click.button.x = 10;
    click.button.y = 20;
    SDL_PushEvent(&click);
    SDL_Event back{};
    back.type = SDL_KEYDOWN;
    back.key.keysym.sym = SDLK_AC_BACK;
    SDL_PushEvent(&back);
    // Asked for before the frame runs, so that the queued events find a listener when the window
    // is polled.
    test.world().System<InputSystem>();  // listens to the window
    // One frame must be enough to carry all three queued events to the input system.
    test.RunFrames(1);
    const InputSystem& input = test.world().System<InputSystem>();
    EXPECT_TRUE(input.PointerWentDown(0));
    EXPECT_EQ(input.pointerPosition(), Vector2(10, 300));
    EXPECT_TRUE(input.KeyWentDown(KeyCode::Escape)) << "the back key";
    // Closes the window while the world that owns the render system still exists.
    render.Close();
}

}  // namespace
