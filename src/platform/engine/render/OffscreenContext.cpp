/*
 * Makes an OpenGL 3.3 core context with nothing visible on screen and gives it a framebuffer to
 * stand in for the screen. Create tries EGL first and a hidden SDL window second, and both fill
 * the same Platform, whose destructor releases whichever parts were made. The framebuffer calls
 * act on the current context, so Create, Resize and the destructor make it current before touching
 * the framebuffer or its two renderbuffers.
 */
#include "platform/engine/render/OffscreenContext.h"

#include <cstdlib>

#include <SDL2/SDL.h>
#include <epoxy/egl.h>
#include <epoxy/gl.h>

namespace engine {

// Either an EGL display and context, or a hidden SDL window and its GL context.
struct OffscreenContext::Platform {
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext context = EGL_NO_CONTEXT;
    SDL_Window* window = nullptr;
    SDL_GLContext sdlContext = nullptr;

    // Also runs on a Platform whose start failed halfway, so each handle is tested first. The EGL
    // context is unbound before it is destroyed, since EGL puts off destroying a context that is
    // still current.
    ~Platform() {
        if (context != EGL_NO_CONTEXT) {
            eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
            eglDestroyContext(display, context);
        }
        // The display stays initialised: terminating it unloads the driver,
        // and the next context would load it again.
        if (sdlContext) SDL_GL_DeleteContext(sdlContext);
        if (window) SDL_DestroyWindow(window);  // SDL's video stays initialised, see Window
    }

    bool MakeCurrent() const {
        if (context != EGL_NO_CONTEXT) return eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context);
        return SDL_GL_MakeCurrent(window, sdlContext) == 0;
    }
};

namespace {

// An OpenGL 3.3 core context on Mesa's surfaceless EGL platform.
std::string StartEgl(OffscreenContext::Platform& p) {
    // Without a display this asks for EGL's client extensions, which can be read before any
    // display is initialised.
    if (!epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_MESA_platform_surfaceless"))
        return "EGL has no surfaceless platform";
    // Started once per process and shared by later contexts. A failure is kept as well, so later
    // calls return at the check below without trying again.
    static const EGLDisplay display = [] {
        EGLDisplay d = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        return d != EGL_NO_DISPLAY && eglInitialize(d, nullptr, nullptr) ? d : EGL_NO_DISPLAY;
    }();
    if (display == EGL_NO_DISPLAY) return "EGL surfaceless display did not start";
    p.display = display;
    // EGL creates OpenGL ES contexts unless told otherwise, so this must come before
    // eglCreateContext.
    if (!eglBindAPI(EGL_OPENGL_API)) return "EGL cannot bind OpenGL";
    const EGLint attributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 3,
                                 EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE};
    // No config is needed because the context never gets an EGL surface: drawing goes to
    // renderbuffers.
    p.context = eglCreateContext(p.display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attributes);
    if (p.context == EGL_NO_CONTEXT) return "EGL cannot create an OpenGL 3.3 core context";
    return {};
}

// A hidden window's OpenGL 3.3 core context (needs a display, such as Xvfb).
std::string StartHiddenWindow(OffscreenContext::Platform& p) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) return "no display for a hidden window (DISPLAY is not set)";
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return std::string("SDL video did not start: ") + SDL_GetError();
    // SDL reads these attributes when it creates the window and context, so they must be set
    // first.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    p.window = SDL_CreateWindow("offscreen", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!p.window) return std::string("hidden window failed: ") + SDL_GetError();
    p.sdlContext = SDL_GL_CreateContext(p.window);
    if (!p.sdlContext) return std::string("hidden window has no OpenGL 3.3 core context: ") + SDL_GetError();
    return {};
}

}  // namespace

OffscreenContext::OffscreenContext(std::unique_ptr<Platform> platform) : platform_(std::move(platform)) {}

// The body runs before platform_ is destroyed, so the context still exists here. If it cannot be
// made current the deletes are skipped, as they would act on whatever context is current instead.
OffscreenContext::~OffscreenContext() {
    if (platform_->MakeCurrent()) DeleteFramebuffer();
}

std::unique_ptr<OffscreenContext> OffscreenContext::Create(int width, int height, std::string* error) {
    auto platform = std::make_unique<Platform>();
    std::string eglError = StartEgl(*platform);
    if (!eglError.empty()) {
        // A fresh Platform drops whatever the EGL attempt left, so MakeCurrent and the destructor
        // see only the SDL handles.
        platform = std::make_unique<Platform>();
        const std::string windowError = StartHiddenWindow(*platform);
        if (!windowError.empty()) {
            if (error) *error = "no offscreen OpenGL context: " + eglError + "; " + windowError;
            return nullptr;
        }
    }
    std::unique_ptr<OffscreenContext> context(new OffscreenContext(std::move(platform)));
    context->size_ = {width, height};
    context->MakeCurrent();
    context->CreateFramebuffer();
    return context;
}

void OffscreenContext::MakeCurrent() {
    platform_->MakeCurrent();
    Activate();
}

void OffscreenContext::Resize(int width, int height) {
    // An unchanged size returns before MakeCurrent, so callers cannot count on Resize to switch
    // contexts.
    if (glm::ivec2(width, height) == size_) return;
    MakeCurrent();
    DeleteFramebuffer();
    // Must be set before CreateFramebuffer, which takes the storage size from it.
    size_ = {width, height};
    CreateFramebuffer();
}

// Leaves the new framebuffer bound. Depth and stencil share one renderbuffer, 24 and 8 bits,
// attached to both points at once.
void OffscreenContext::CreateFramebuffer() {
    glGenRenderbuffers(1, &color_);
    glBindRenderbuffer(GL_RENDERBUFFER, color_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size_.x, size_.y);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, size_.x, size_.y);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
}

void OffscreenContext::DeleteFramebuffer() {
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteRenderbuffers(1, &color_);
    glDeleteRenderbuffers(1, &depth_);
    // OpenGL ignores the name 0 in deletes, so calling this twice does no harm.
    framebuffer_ = color_ = depth_ = 0;
}

}  // namespace engine
