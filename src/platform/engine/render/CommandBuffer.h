#pragma once
// A list of drawing commands a camera runs at a point of its drawing (see
// Camera::AddCommandBuffer): clear, set the target, draw a renderer with a
// material, copy through a material, temporary targets by name, and global
// shader inputs.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Ref.h"
#include "platform/engine/render/CameraView.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/RenderTexture.h"

namespace engine {

class Renderer;

/// A target named by a command: the camera's image, a texture, or a temporary
/// target by its name.
struct RenderTargetIdentifier {
    enum class Kind { CameraTarget, Texture, Temporary };
    Kind kind = Kind::CameraTarget;
    std::shared_ptr<RenderTexture> texture;
    std::string name;

    /// The camera's image, a texture, or a temporary target by name.
    RenderTargetIdentifier() = default;
    RenderTargetIdentifier(std::shared_ptr<RenderTexture> t) : kind(Kind::Texture), texture(std::move(t)) {}
    RenderTargetIdentifier(std::string temporaryName) : kind(Kind::Temporary), name(std::move(temporaryName)) {}
    RenderTargetIdentifier(const char* temporaryName) : RenderTargetIdentifier(std::string(temporaryName)) {}
    static RenderTargetIdentifier CameraTarget() { return {}; }
};

/// What a list runs against: the camera's view and its image.
struct CommandContext {
    CameraView view;
    RenderTexture* cameraTarget = nullptr;  ///< null: the screen
};

class CommandBuffer {
public:
    std::string name;

    /// Removes every command.
    void Clear() { commands_.clear(); }
    int commandCount() const { return static_cast<int>(commands_.size()); }

    // The commands, run in the order they were added.
    /// Clears the current target.
    void ClearRenderTarget(bool clearDepth, bool clearColor, Color color);
    /// Draws into a target from here on.
    void SetRenderTarget(RenderTargetIdentifier target);
    /// Draws a renderer's geometry with another material, in one of its passes.
    void DrawRenderer(Renderer* renderer, std::shared_ptr<Material> material, int pass = 0);
    /// Copies source to destination through a material ("Hidden/Blit" when null).
    void Blit(RenderTargetIdentifier source, RenderTargetIdentifier destination,
              std::shared_ptr<Material> material = nullptr, int pass = 0);
    /// A temporary target by name, also set as the global texture of that name;
    /// width or height -1 takes the camera image's, -n the camera image's divided by n.
    void GetTemporaryRT(std::string temporaryName, int width, int height, int depthBits = 0,
                        FilterMode filter = FilterMode::Bilinear, int antiAliasing = 1);
    /// Frees a temporary target.
    void ReleaseTemporaryRT(std::string temporaryName);
    /// Sets global shader inputs (see Shader::Globals); a texture may be a temporary target.
    void SetGlobalTexture(std::string property, RenderTargetIdentifier texture);
    void SetGlobalColor(std::string property, Color color);
    void SetGlobalVector(std::string property, Vector4 value);
    void SetGlobalFloat(std::string property, float value);

    /// Runs the commands (cameras call this; without a context nothing happens).
    void Execute(const CommandContext& context) const;

private:
    std::vector<std::function<void(const CommandContext&)>> commands_;
};

}  // namespace engine
