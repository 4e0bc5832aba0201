#pragma once
// A shader program found by name among the built-in shaders
// (resources/shaders/<name>.shader). A file holds both stages, each inside
// "#ifdef VERTEX" / "#ifdef FRAGMENT", written in the GLSL that both OpenGL 3.3
// core and OpenGL ES 3.0 accept, and states its render state with pragmas:
//   #pragma queue Transparent     (Background, Geometry, AlphaTest, Transparent, Overlay or a number)
//   #pragma blend alpha           (off, alpha, additive, premultiplied)
//   #pragma zwrite off / #pragma ztest off / #pragma cull back (both faces are drawn otherwise)
//   #pragma property _EmissionColor 0 0 0 0   (a default: one number or four)
// Inputs nobody sets read as 1 (vectors and colours: white), "_ST" tilings as (1, 1, 0, 0).
// Compiling waits for the first draw, so shaders are found and materials made
// without a GPU.
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Asset.h"
#include "platform/engine/render/ShaderProperties.h"

namespace engine {

/// Render queue values: lower draws first; from Transparent on, back to front.
namespace RenderQueue {
inline constexpr int Background = 1000;
inline constexpr int Geometry = 2000;
inline constexpr int AlphaTest = 2450;
inline constexpr int Transparent = 3000;
inline constexpr int Overlay = 4000;
}  // namespace RenderQueue

enum class BlendMode { Off, Alpha, Additive, Premultiplied };

class Shader : public Asset {
public:
    std::string_view AssetType() const override { return "Shader"; }

    /// The built-in shader of that name (cached); null and an error line when there is none.
    static std::shared_ptr<Shader> Find(const std::string& name);
    /// A shader from source text in the same form as the files.
    static std::shared_ptr<Shader> FromSource(const std::string& name, const std::string& source);
    /// Shader inputs every material falls back to (set by command lists and code).
    static ShaderProperties& Globals();

    ~Shader();
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;

    int renderQueue() const { return queue_; }
    BlendMode blend() const { return blend_; }
    bool zWrite() const { return zWrite_; }
    bool zTest() const { return zTest_; }
    bool cull() const { return cull_; }
    /// Values of the inputs the shader declares defaults for.
    const ShaderProperties& defaults() const { return defaults_; }

    /// One active uniform of the linked program.
    struct Uniform {
        std::string name;
        int location = -1;
        unsigned type = 0;  ///< GL type enum
        int size = 1;       ///< array length
    };

    /// Compiles (once per context) and binds the program; false, with one error
    /// line, when it does not compile.
    bool Use();
    /// The uniforms of the linked program (after Use).
    const std::vector<Uniform>& uniforms() const { return uniforms_; }
    /// Location of a uniform of the linked program, or -1.
    int Location(const std::string& uniform) const;

private:
    Shader(std::string name, std::string source);
    void ReadPragmas();
    void ReadDefault(const std::string& property, std::istream& numbers);
    bool Build();

    std::string source_;
    int queue_ = RenderQueue::Geometry;
    BlendMode blend_ = BlendMode::Off;
    bool zWrite_ = true, zTest_ = true, cull_ = false;
    unsigned program_ = 0, generation_ = 0;
    bool failed_ = false;
    std::vector<Uniform> uniforms_;
    ShaderProperties defaults_;
};

}  // namespace engine
