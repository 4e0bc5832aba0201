/*
 * Tracks which context is current and gives each one a generation number, by which holders of GPU
 * objects notice that theirs came from another context. The pointer and the number are set
 * together in Activate and cleared together in the destructor.
 */
#include "platform/engine/render/GraphicsContext.h"

#include <epoxy/gl.h>

#include "platform/engine/render/OffscreenContext.h"

namespace engine {
namespace {

GraphicsContext* current = nullptr;
unsigned currentGeneration = 0;
unsigned nextGeneration = 1;

}  // namespace

GraphicsContext::GraphicsContext() = default;

GraphicsContext::~GraphicsContext() {
    // Destroying a context that is not current must leave the current one in place.
    if (current == this) {
        current = nullptr;
        currentGeneration = 0;
    }
}

void GraphicsContext::Activate() {
    // Numbered once, so activating again keeps its GPU objects valid.
    if (generation_ == 0) generation_ = nextGeneration++;
    current = this;
    currentGeneration = generation_;
}

GraphicsContext* GraphicsContext::Current() { return current; }
unsigned GpuGeneration() { return currentGeneration; }

std::unique_ptr<GraphicsContext> GraphicsContext::CreateOffscreen(int width, int height, std::string* error) {
    return OffscreenContext::Create(width, height, error);
}

std::string GraphicsContext::Describe() const {
    auto text = [](GLenum name) {
        const auto* s = reinterpret_cast<const char*>(glGetString(name));
        // glGetString returns null on failure, from which a std::string cannot be built.
        return std::string(s ? s : "?");
    };
    return text(GL_RENDERER) + ", OpenGL " + text(GL_VERSION);
}

}  // namespace engine
