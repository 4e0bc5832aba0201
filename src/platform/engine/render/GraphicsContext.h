#pragma once
// An OpenGL context to draw with: a window's or an offscreen one. Only one is
// current at a time; GPU objects made in a context that has since closed are
// made anew in the next one (see GpuGeneration).
#include <memory>
#include <string>

#include <glm/vec2.hpp>

namespace engine {

class GraphicsContext {
public:
    virtual ~GraphicsContext();

    /// An offscreen context of this size: EGL without a surface (Mesa), else a
    /// hidden window when a display exists. nullptr and a reason when neither works.
    static std::unique_ptr<GraphicsContext> CreateOffscreen(int width, int height, std::string* error = nullptr);
    /// The current context, or null.
    static GraphicsContext* Current();

    /// Makes this the context that draws.
    virtual void MakeCurrent() = 0;
    /// Shows the finished frame (windows) or does nothing (offscreen).
    virtual void Present() = 0;
    /// Size in pixels of the screen image.
    virtual glm::ivec2 DrawableSize() const = 0;
    /// The framebuffer that holds the screen image.
    virtual unsigned ScreenFramebuffer() const = 0;
    /// Resizes an offscreen screen image; windows follow their window instead.
    virtual void Resize(int width, int height) = 0;
    /// A one-line description: kind of context, GL renderer and version.
    std::string Describe() const;

protected:
    GraphicsContext();
    /// Called by subclasses once their context is current for the first time.
    void Activate();

private:
    unsigned generation_ = 0;
};

/// Counter of the current context (0 when none): a GPU object whose recorded
/// generation differs was made in another context and must be made again.
unsigned GpuGeneration();

}  // namespace engine
