/*
 * Wraps an SDL window and its OpenGL 3.3 core context, and turns SDL's events into the engine's
 * own. Open creates the pair and makes it current; after that the owner polls events, draws and
 * calls Present. Two units are in play: window units, used for mouse input and resizing, and
 * drawable pixels, which can be finer on dense displays. Pointer and touch positions are reported
 * in drawable pixels with y counted from the bottom, whereas SDL counts from the top.
 */
#include "platform/engine/render/Window.h"

#include <charconv>

#include <SDL2/SDL.h>

namespace engine {

struct Window::Platform {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;

    ~Platform() {
        // The context goes first, while the window it was made for still exists. Both may be null
        // when Open failed halfway.
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        // SDL's video stays initialised for the process, as the EGL display does:
        // shutting it down unloads the GL driver, and the next window loads it again.
    }
};

namespace {

int ButtonIndex(Uint8 sdlButton) {
    // SDL numbers left, middle and right 1, 2 and 3; here right comes before middle. Further
    // buttons keep SDL's number, so the first side button is 4.
    switch (sdlButton) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        default: return sdlButton;
    }
}

std::string KeyName(SDL_Keycode key) {
    switch (key) {
        case SDLK_AC_BACK: return "Escape";  // a device's back key reads as Escape
        default: return SDL_GetKeyName(key);
    }
}

}  // namespace

Window::Window(std::unique_ptr<Platform> platform) : platform_(std::move(platform)) {}
// Defined here, where Platform is complete, because the unique_ptr needs its full type to delete
// it.
Window::~Window() = default;

std::unique_ptr<Window> Window::Open(const WindowSettings& settings, std::string* error) {
    auto fail = [&](const std::string& why) -> std::unique_ptr<Window> {
        // The SDL error is read before the caller's return destroys the platform, whose clean-up
        // calls could replace the message.
        if (error) *error = why + ": " + SDL_GetError();
        return nullptr;
    };
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return fail("no display for a window");
    auto platform = std::make_unique<Platform>();
    // SDL applies these attributes when it creates the window and context, so they have to be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.resizable) flags |= SDL_WINDOW_RESIZABLE;
    flags |= settings.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    platform->window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        settings.width, settings.height, flags);
    if (!platform->window) return fail("the window did not open");
    platform->context = SDL_GL_CreateContext(platform->window);
    if (!platform->context) return fail("the window has no OpenGL 3.3 core context");
    SDL_GL_SetSwapInterval(settings.vsync ? 1 : 0);
    std::unique_ptr<Window> window(new Window(std::move(platform)));
    // Creating the context already made it current in SDL; going through MakeCurrent runs Activate
    // as well.
    window->MakeCurrent();
    return window;
}

std::optional<glm::ivec2> Window::ParseSize(std::string_view text) {
    const auto x = text.find_first_of("xX");
    if (x == std::string_view::npos) return std::nullopt;
    glm::ivec2 size;
    const auto w = std::from_chars(text.data(), text.data() + x, size.x);
    const auto h = std::from_chars(text.data() + x + 1, text.data() + text.size(), size.y);
    // Each number has to fill its side completely, so 1280x720 passes while 1280x720p, x720 and
    // 1280 x 720 do not. A number too large for an int fails through ec.
    if (w.ec != std::errc() || w.ptr != text.data() + x || h.ec != std::errc() || h.ptr != text.data() + text.size())
        return std::nullopt;
    // Also turns away negative numbers, which from_chars accepts.
    if (size.x < 64 || size.y < 64 || size.x > 16384 || size.y > 16384) return std::nullopt;
    return size;
}

void Window::PollEvents(const std::function<void(const WindowEvent&)>& onEvent) {
    const glm::ivec2 windowSize = WindowSize();
    const glm::ivec2 drawable = DrawableSize();
    // The window size is raised to at least 1 so that a window of zero size does not divide by
    // zero.
    const Vector2 scale = Vector2(drawable) / Vector2(glm::max(windowSize, glm::ivec2(1)));
    // With an 800 by 600 window drawn at 1600 by 1200, the mouse at (100, 50) becomes (200, 1200 -
    // 100) = (200, 1100).
    auto fromWindow = [&](float x, float y) { return Vector2(x * scale.x, drawable.y - y * scale.y); };
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        WindowEvent out;
        switch (e.type) {
            case SDL_QUIT: out.type = WindowEvent::Type::Quit; break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    out.type = WindowEvent::Type::Resized;
                    // Asked for afresh, since the event itself carries the size in window units
                    // and the value read before the loop may be out of date.
                    out.size = DrawableSize();
                } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    out.type = WindowEvent::Type::FocusLost;
                } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                    out.type = WindowEvent::Type::FocusGained;
                } else {
                    // Inside the switch, continue goes on to the next SDL event without reaching
                    // onEvent, while break delivers the event.
                    continue;
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (e.button.which == SDL_TOUCH_MOUSEID) continue;  // touches arrive as touches
                out.type = e.type == SDL_MOUSEBUTTONDOWN ? WindowEvent::Type::PointerDown : WindowEvent::Type::PointerUp;
                out.button = ButtonIndex(e.button.button);
                out.position = fromWindow(e.button.x, e.button.y);
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID) continue;
                out.type = WindowEvent::Type::PointerMoved;
                out.position = fromWindow(e.motion.x, e.motion.y);
                break;
            case SDL_MOUSEWHEEL:
                out.type = WindowEvent::Type::Scrolled;
                out.scroll = {e.wheel.preciseX, e.wheel.preciseY};
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP:
                out.type = e.type == SDL_FINGERDOWN   ? WindowEvent::Type::TouchDown
                           : e.type == SDL_FINGERUP ? WindowEvent::Type::TouchUp
                                                    : WindowEvent::Type::TouchMoved;
                out.fingerId = e.tfinger.fingerId;
                // SDL gives finger positions as fractions of the window, so they are multiplied by
                // the drawable size directly: y 0.25 of 1200 pixels becomes 900 from the bottom.
                out.position = {e.tfinger.x * drawable.x, (1 - e.tfinger.y) * drawable.y};
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                out.type = e.type == SDL_KEYDOWN ? WindowEvent::Type::KeyDown : WindowEvent::Type::KeyUp;
                // Named from the key code, which follows the keyboard layout. The characters typed
                // arrive separately as TextTyped.
                out.key = KeyName(e.key.keysym.sym);
                out.repeat = e.key.repeat != 0;
                break;
            case SDL_TEXTINPUT:
                out.type = WindowEvent::Type::TextTyped;
                out.text = e.text.text;
                break;
            default: continue;
        }
        onEvent(out);
    }
}

void Window::SetTitle(const std::string& title) { SDL_SetWindowTitle(platform_->window, title.c_str()); }

glm::ivec2 Window::WindowSize() const {
    glm::ivec2 size;
    SDL_GetWindowSize(platform_->window, &size.x, &size.y);
    return size;
}

void Window::MakeCurrent() {
    SDL_GL_MakeCurrent(platform_->window, platform_->context);
    Activate();
}

// Shows the back buffer of this window; with vsync on, the swap may wait for the display.
void Window::Present() { SDL_GL_SwapWindow(platform_->window); }

glm::ivec2 Window::DrawableSize() const {
    glm::ivec2 size;
    SDL_GL_GetDrawableSize(platform_->window, &size.x, &size.y);
    return size;
}

// Takes window units, not pixels. The new pixel size is reported through a Resized event at a
// later PollEvents.
void Window::Resize(int width, int height) { SDL_SetWindowSize(platform_->window, width, height); }

}  // namespace engine
