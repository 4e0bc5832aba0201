#pragma once
// Rendering in the frame: the graphics context (a window, an offscreen image,
// or none when headless, and then nothing is drawn), the cameras, renderers and
// lights that are enabled, window events handed on to listeners, drawings over
// the finished cameras (screen UI), screenshots, and the application-wide
// anti-aliasing setting.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/EngineSystem.h"
#include "platform/engine/render/GraphicsContext.h"
#include "platform/engine/render/Texture2D.h"
#include "platform/engine/render/Window.h"

namespace engine {

class Camera;
class Light;
class Renderer;

class RenderSystem : public EngineSystem {
public:
    RenderSystem();
    ~RenderSystem() override;

    /// Opens the app's window; false and a reason when it cannot.
    bool OpenWindow(const WindowSettings& settings, std::string* error = nullptr);
    /// Draws into an offscreen image of that size (headless screenshots); false
    /// and a reason when no offscreen context can be made.
    bool StartOffscreen(glm::ivec2 size, std::string* error = nullptr);
    /// Closes the window or offscreen image; nothing is drawn afterwards.
    void Close();
    GraphicsContext* context() const { return context_.get(); }
    /// The window, or null when offscreen or headless.
    Window* window() const { return window_; }

    /// Multisampling of the screen image: 1 (off), 2, 4 or 8 samples a pixel.
    int antiAliasing = 1;

    /// Called with every window event at the start of the frame (input listens here).
    void AddEventListener(std::function<void(const WindowEvent&)> listener);
    /// Called after the cameras have drawn, onto the screen (screen UI draws here).
    void AddOverlay(std::function<void()> draw);

    /// The screen image as last drawn; null when nothing draws.
    std::shared_ptr<Texture2D> ReadScreen();
    /// Writes the next finished frame to a PNG file (when something draws); the
    /// result goes to the log.
    void RequestScreenshot(std::string path);

    void Add(Renderer* r) { renderers_.push_back(r); }
    void Remove(Renderer* r) { std::erase(renderers_, r); }
    void Add(Camera* c) { cameras_.push_back(c); }
    void Remove(Camera* c) { std::erase(cameras_, c); }
    void Add(Light* l) { lights_.push_back(l); }
    void Remove(Light* l) { std::erase(lights_, l); }
    const std::vector<Renderer*>& renderers() const { return renderers_; }
    const std::vector<Camera*>& cameras() const { return cameras_; }
    const std::vector<Light*>& lights() const { return lights_; }

    void BeginFrame() override;
    void Render() override;

private:
    void DrawFrame();
    void SaveScreenshots();

    std::unique_ptr<GraphicsContext> context_;
    Window* window_ = nullptr;
    std::vector<std::function<void(const WindowEvent&)>> listeners_;
    std::vector<std::function<void()>> overlays_;
    std::vector<std::string> screenshotRequests_;
    std::vector<Renderer*> renderers_;
    std::vector<Camera*> cameras_;
    std::vector<Light*> lights_;
};

}  // namespace engine
