/*
 * Records drawing as a list of closures and runs them later: each recording method stores copies
 * of its arguments, and Execute calls the closures in order with the camera's context. Targets are
 * looked up when a command runs, so GetTemporaryRT has to run before the commands that name its
 * target. Temporary targets and shader globals are shared by all command buffers, so one list can
 * use a target that an earlier one got.
 */
#include "platform/engine/render/CommandBuffer.h"

#include <map>

#include "platform/engine/Log.h"
#include "platform/engine/render/Graphics.h"
#include "platform/engine/render/Renderer.h"

namespace engine {
namespace {

// Temporary targets live until released, reused while their size stays.
std::map<std::string, std::shared_ptr<RenderTexture>>& Temporaries() {
    static std::map<std::string, std::shared_ptr<RenderTexture>> targets;
    return targets;
}

std::shared_ptr<RenderTexture> Resolve(const RenderTargetIdentifier& id, const CommandContext& c) {
    switch (id.kind) {
        case RenderTargetIdentifier::Kind::CameraTarget:
            // The deleter does nothing because the context, not this pointer, stands for the
            // target's owner. For the screen the result holds null, so callers check the kind to
            // tell the screen from a failed lookup.
            return std::shared_ptr<RenderTexture>(c.cameraTarget, [](RenderTexture*) {});
        case RenderTargetIdentifier::Kind::Texture: return id.texture;
        case RenderTargetIdentifier::Kind::Temporary: {
            auto found = Temporaries().find(id.name);
            if (found != Temporaries().end()) return found->second;
            LogError("command list uses temporary target '" + id.name + "' before getting it");
            return nullptr;
        }
    }
    return nullptr;
}

// A positive size is taken as it is. For a camera 1080 high, -1 gives 1080 and -2 gives 540; 0
// also gives the full size. The result is at least 1, however large the divisor.
int SizeFrom(int asked, int cameraSize) {
    if (asked > 0) return asked;
    return std::max(1, cameraSize / std::max(1, -asked));
}

}  // namespace

void CommandBuffer::ClearRenderTarget(bool clearDepth, bool clearColor, Color color) {
    commands_.push_back([=](const CommandContext&) { Graphics::Clear(clearDepth, clearColor, color); });
}

void CommandBuffer::SetRenderTarget(RenderTargetIdentifier target) {
    commands_.push_back([target](const CommandContext& c) {
        // Handled apart because null is a valid target here, the screen, while null from Resolve
        // below means failure and leaves the current target in place.
        if (target.kind == RenderTargetIdentifier::Kind::CameraTarget) return Graphics::SetRenderTarget(c.cameraTarget);
        if (auto t = Resolve(target, c)) Graphics::SetRenderTarget(t.get());
    });
}

void CommandBuffer::DrawRenderer(Renderer* renderer, std::shared_ptr<Material> material, int pass) {
    // Held through a Ref and tested when the command runs, as the renderer may be gone by then;
    // the draw is then skipped.
    commands_.push_back([ref = Ref<Renderer>(renderer), material, pass](const CommandContext& c) {
        if (ref && material) ref->DrawGeometry(*material, c.view, pass);
    });
}

void CommandBuffer::Blit(RenderTargetIdentifier source, RenderTargetIdentifier destination,
                         std::shared_ptr<Material> material, int pass) {
    commands_.push_back([=](const CommandContext& c) {
        const auto from = Resolve(source, c);
        if (!from && source.kind != RenderTargetIdentifier::Kind::CameraTarget) return;
        const auto to = Resolve(destination, c);
        if (!to && destination.kind != RenderTargetIdentifier::Kind::CameraTarget) return;
        // Reached with no source just when the source is the camera and the camera draws to the
        // screen.
        if (!from) {
            LogError("command list copies from the screen, which cannot be read as a texture");
            return;
        }
        // A null destination at this point means the screen, since failed lookups have returned
        // above.
        Graphics::Blit(from, to.get(), material.get(), pass);
    });
}

void CommandBuffer::GetTemporaryRT(std::string temporaryName, int width, int height, int depthBits, FilterMode filter,
                                   int antiAliasing) {
    commands_.push_back([=](const CommandContext& c) {
        const int w = SizeFrom(width, c.view.pixelSize.x), h = SizeFrom(height, c.view.pixelSize.y);
        auto& slot = Temporaries()[temporaryName];
        // A target is made anew when its size, depth or sample count differs. Any positive
        // depthBits is compared as 24, so asking for 16 again does not make a new target each
        // time.
        if (!slot || slot->width() != w || slot->height() != h || slot->depth() != (depthBits > 0 ? 24 : 0) ||
            slot->antiAliasing() != antiAliasing)
            slot = std::make_shared<RenderTexture>(w, h, depthBits, antiAliasing);
        slot->name = temporaryName;
        slot->filterMode = filter;
        // Done on each run, also for a reused target, as the global may have been set to something
        // else since.
        Shader::Globals().SetTexture(temporaryName, slot);
    });
}

void CommandBuffer::ReleaseTemporaryRT(std::string temporaryName) {
    // Until the name is got again, commands that use it log an error and find nothing. Releasing
    // an unknown name does nothing.
    commands_.push_back([temporaryName](const CommandContext&) { Temporaries().erase(temporaryName); });
}

void CommandBuffer::SetGlobalTexture(std::string property, RenderTargetIdentifier texture) {
    // Refused while recording, so no command is added and the error appears once and not on each
    // run.
    if (texture.kind == RenderTargetIdentifier::Kind::CameraTarget) {
        LogError("command list '" + name + "': the camera's image cannot be a global texture; copy it to a target first");
        return;
    }
    commands_.push_back([=](const CommandContext& c) { Shader::Globals().SetTexture(property, Resolve(texture, c)); });
}

void CommandBuffer::SetGlobalColor(std::string property, Color color) {
    commands_.push_back([=](const CommandContext&) { Shader::Globals().SetColor(property, color); });
}

void CommandBuffer::SetGlobalVector(std::string property, Vector4 value) {
    commands_.push_back([=](const CommandContext&) { Shader::Globals().SetVector(property, value); });
}

void CommandBuffer::SetGlobalFloat(std::string property, float value) {
    commands_.push_back([=](const CommandContext&) { Shader::Globals().SetFloat(property, value); });
}

// Leaves the list unchanged, so the same buffer can run again for each frame or camera until
// Clear.
void CommandBuffer::Execute(const CommandContext& context) const {
    for (const auto& command : commands_) command(context);
}

}  // namespace engine
