/*
 * Owns the graphics context and runs the drawing part of each frame. Start picks a window, an
 * offscreen image or nothing, and the rest follows from whether context_ and window_ are set.
 * BeginFrame passes window events to the listeners; Render then draws cameras, canvases and
 * overlays, reports GPU errors, writes the requested screenshots and presents.
 */
#include "platform/engine/render/RenderSystem.h"

#include <algorithm>

#include <epoxy/gl.h>

#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/CanvasRenderer.h"
#include "platform/engine/render/Graphics.h"
#include "platform/engine/render/Screen.h"

namespace engine {

RenderSystem::RenderSystem() = default;
RenderSystem::~RenderSystem() = default;

bool RenderSystem::Start(const RenderStartOptions& options) {
    std::string error;
    if (!options.headless) {
        WindowSettings settings;
        settings.title = options.title;
        settings.width = options.size.x;
        settings.height = options.size.y;
        if (OpenWindow(settings, &error)) return true;
        LogWarning("no window (" + error + "); trying to draw offscreen");
    }
    // Reached with headless false only after the window failed, so that case falls back to
    // offscreen even when the offscreen option is off.
    if (!options.headless || options.offscreen) {
        if (StartOffscreen(options.size, &error)) return true;
        LogWarning(error + "; nothing is drawn and screenshots are not written");
        return false;
    }
    // Screen still gets the requested size, so code that reads it has one without a context.
    Screen::SetSize(options.size);
    Log("headless: nothing is drawn");
    return false;
}

bool RenderSystem::OpenWindow(const WindowSettings& settings, std::string* error) {
    auto window = Window::Open(settings, error);
    if (!window) return false;
    // window_ is a plain pointer to the object context_ owns, taken before the move empties the
    // local. StartOffscreen and Close clear it before they drop that object.
    window_ = window.get();
    context_ = std::move(window);
    Screen::SetSize(context_->DrawableSize());
    Log("rendering in a window: " + context_->Describe());
    return true;
}

bool RenderSystem::StartOffscreen(glm::ivec2 size, std::string* error) {
    auto context = GraphicsContext::CreateOffscreen(size.x, size.y, error);
    if (!context) return false;
    window_ = nullptr;
    context_ = std::move(context);
    Screen::SetSize(size);
    Log("rendering offscreen at " + std::to_string(size.x) + "x" + std::to_string(size.y) + ": " + context_->Describe());
    return true;
}

void RenderSystem::Close() {
    window_ = nullptr;
    context_.reset();
}

void RenderSystem::AddEventListener(std::function<void(const WindowEvent&)> listener) {
    listeners_.push_back(std::move(listener));
}

void RenderSystem::AddOverlay(std::function<void()> draw) { overlays_.push_back(std::move(draw)); }

void RenderSystem::BeginFrame() {
    if (!window_) return;
    window_->PollEvents([this](const WindowEvent& e) {
        // Updated before the listeners run, so they already see the new size.
        if (e.type == WindowEvent::Type::Resized) Screen::SetSize(e.size);
        if (e.type == WindowEvent::Type::Quit) Application::Quit();
        for (const auto& listener : listeners_) listener(e);
    });
}

void RenderSystem::Render() {
    if (!context_) {  // headless: nothing is drawn
        for (const std::string& path : screenshotRequests_)
            LogError("screenshot " + path + " not written: nothing is drawn (no window or offscreen context)");
        // Dropped once reported, so each request is logged as an error once and not again every
        // frame.
        screenshotRequests_.clear();
        return;
    }
    DrawFrame();
    ReportGpuErrors();
    // Must come before Present, because a window's back buffer is undefined after a swap.
    SaveScreenshots();
    context_->Present();
}

void RenderSystem::ReportGpuErrors() {
    // glGetError hands back one flag a call and clears it, so the loop runs until none is left.
    for (GLenum error = glGetError(); error != GL_NO_ERROR; error = glGetError()) {
        if (gpuErrorsReported_ < 10) LogError("OpenGL error " + std::to_string(error) + " while drawing a frame");
        // The count runs across frames. The tenth error logs its own line and then this notice;
        // the eleventh makes the count 11, and both tests stay false from then on.
        if (++gpuErrorsReported_ == 10) LogError("further OpenGL errors are not reported");
    }
}

void RenderSystem::DrawFrame() {
    context_->MakeCurrent();
    Screen::SetSize(context_->DrawableSize());
    Graphics::ResetStatistics();
    Graphics::SetRenderTarget(nullptr);
    Graphics::Clear(true, true, Color::Black());
    for (Camera* camera : Camera::allCameras()) camera->Render();
    // A camera may have left another target set, so the screen is chosen again before the canvases
    // and overlays draw.
    Graphics::SetRenderTarget(nullptr);
    CanvasRenderer::DrawOverlayCanvases();
    for (const auto& overlay : overlays_) overlay();
}

std::shared_ptr<Texture2D> RenderSystem::ReadScreen() {
    if (!context_) return nullptr;
    context_->MakeCurrent();
    Graphics::SetRenderTarget(nullptr);
    return Graphics::ReadPixels();
}

void RenderSystem::RequestScreenshot(std::string path) { screenshotRequests_.push_back(std::move(path)); }

void RenderSystem::SaveScreenshots() {
    if (screenshotRequests_.empty()) return;
    // One read serves all waiting requests. The list is cleared even when a write fails, so a
    // failed screenshot is logged but not tried again.
    const auto image = ReadScreen();
    for (const std::string& path : screenshotRequests_) {
        std::string error;
        if (image && image->SavePng(path, &error))
            Log("screenshot written to " + path);
        else
            LogError("screenshot not written: " + (image ? error : "nothing is drawn"));
    }
    screenshotRequests_.clear();
}

}  // namespace engine
