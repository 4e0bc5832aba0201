#pragma once
// The app's window (SDL2) and its OpenGL 3.3 core context: resizable, phone-like
// portrait by default; its events are handed to a callback each frame.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/render/GraphicsContext.h"
#include "platform/engine/render/WindowEvent.h"

namespace engine {

/// How a window opens.
struct WindowSettings {
    std::string title = "Pagelume";
    int width = 540;
    int height = 960;
    bool resizable = true;
    bool vsync = true;
    bool hidden = false;
};

class Window : public GraphicsContext {
public:
    /// Opens a window; null and a reason when there is no display or no OpenGL 3.3.
    static std::unique_ptr<Window> Open(const WindowSettings& settings, std::string* error = nullptr);
    /// Reads a size written "WxH" (as --window takes it); empty when malformed
    /// or outside 64..16384 pixels a side.
    static std::optional<glm::ivec2> ParseSize(std::string_view text);
    ~Window() override;

    /// Hands every pending event to the callback.
    void PollEvents(const std::function<void(const WindowEvent&)>& onEvent);
    void SetTitle(const std::string& title);
    /// Window size in screen coordinates (may differ from the drawable size on high-density screens).
    glm::ivec2 WindowSize() const;

    void MakeCurrent() override;
    void Present() override;
    glm::ivec2 DrawableSize() const override;
    unsigned ScreenFramebuffer() const override { return 0; }
    /// Asks the window for a new size.
    void Resize(int width, int height) override;

    /// The SDL objects underneath (opaque).
    struct Platform;

private:
    explicit Window(std::unique_ptr<Platform> platform);
    std::unique_ptr<Platform> platform_;
};

}  // namespace engine
