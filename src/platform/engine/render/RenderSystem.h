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
#include "platform/engine/render/ShadowMap.h"
#include "platform/engine/render/Texture2D.h"
#include "platform/engine/render/Window.h"

namespace engine {

class Camera;
class Light;
class Renderer;

/// How the app asks to draw.
struct RenderStartOptions {
    bool headless = false;        ///< no window
    bool offscreen = false;       ///< when headless: draw offscreen anyway (for screenshots)
    glm::ivec2 size{540, 960};    ///< window or offscreen image size
    std::string title = "Pagelume";
};

class RenderSystem : public EngineSystem {
public:
    RenderSystem();
    ~RenderSystem() override;

    /// Starts drawing as asked: a window unless headless (falling back to an
    /// offscreen image, then to nothing, when no window opens), or headless an
    /// offscreen image when asked. Every outcome is logged; false when nothing draws.
    bool Start(const RenderStartOptions& options);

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

    /// Called with every window event at the start of the frame (the input system
    /// listens here).
    void AddEventListener(std::function<void(const WindowEvent&)> listener);
    /// Called after the cameras and the overlay canvases have drawn, onto the screen.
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
    /// The depth picture every camera draws its shadowing light's casters into.
    ShadowMap& shadowMap() { return shadowMap_; }

    void BeginFrame() override;
    void Render() override;

private:
    void DrawFrame();
    void SaveScreenshots();
    /// Logs the GPU's error flags (the first few only).
    void ReportGpuErrors();

    std::unique_ptr<GraphicsContext> context_;
    Window* window_ = nullptr;
    std::vector<std::function<void(const WindowEvent&)>> listeners_;
    std::vector<std::function<void()>> overlays_;
    std::vector<std::string> screenshotRequests_;
    std::vector<Renderer*> renderers_;
    std::vector<Camera*> cameras_;
    std::vector<Light*> lights_;
    ShadowMap shadowMap_;
    int gpuErrorsReported_ = 0;
};

}  // namespace engine
