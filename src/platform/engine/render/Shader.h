#pragma once
// A shader program found by name among the built-in shaders
// (resources/shaders/<name>.shader). A file holds both stages, each inside
// "#ifdef VERTEX" / "#ifdef FRAGMENT", written in the GLSL that both OpenGL 3.3
// core and OpenGL ES 3.0 accept, and states its render state with pragmas:
//   #pragma queue Transparent     (Background, Geometry, AlphaTest, Transparent, Overlay or a number)
//   #pragma blend alpha           (off, alpha, additive, premultiplied)
//   #pragma zwrite off / #pragma ztest off / #pragma cull back (both faces are drawn otherwise)
//   #pragma property _EmissionColor 0 0 0 0   (a default: one number or four)
//   #pragma passes 2                          (each pass compiled with PASS defined as its number)
//   #pragma tag Glowable true                 (tags that replacement drawing selects by)
// Code for receiving shadows goes inside "#if PL_SHADOWS": while a draw shows no
// shadow the shader is used in a build without it (software renderers run every
// branch of a shader, taken or not).
// Inputs nobody sets read as 1 (vectors and colours: white), "_ST" tilings as (1, 1, 0, 0).
// Compiling waits for the first draw, so shaders are found and materials made
// without a GPU.
#include <iosfwd>
#include <map>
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
    /// Makes a shader (from a content bundle, say) found by Find under its name,
    /// in place of any shader of that name.
    static void Register(std::shared_ptr<Shader> shader);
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
    /// Number of passes (1 unless the file says more).
    int passCount() const { return passCount_; }
    /// The value of a tag, or "" when the shader has none of that name.
    std::string Tag(const std::string& tagName) const;

    /// The inputs the engine sets itself (named "pl_..."), told apart once at link time.
    enum class BuiltIn : unsigned char {
        None, Model, View, Projection, CameraPosition, Ambient, LightCount, LightPosition, LightColor,
        ShadowMap, WorldToShadow, ShadowParams
    };
    /// One active uniform of the linked program.
    struct Uniform {
        std::string name;
        int location = -1;
        unsigned type = 0;  ///< GL type enum
        int size = 1;       ///< array length
        BuiltIn builtIn = BuiltIn::None;
        bool tiling = false;  ///< a "_ST" tiling, read as (1, 1, 0, 0) when unset
    };

    /// Compiles (once per context) and binds the program of a pass (clamped to
    /// the passes there are), in its shadow-free build when shadows is false;
    /// false, with one error line, when it does not compile.
    bool Use(int pass = 0, bool shadows = true);
    /// The uniforms of the program last bound by Use.
    const std::vector<Uniform>& uniforms() const { return (current_ ? *current_ : programs_.front()).uniforms; }
    /// Location of a uniform of the program last bound, or -1.
    int Location(const std::string& uniform) const;

private:
    Shader(std::string name, std::string source);
    void ReadPragmas();
    void ReadDefault(const std::string& property, std::istream& numbers);
    bool Build();
    unsigned BuildPass(int pass, bool shadows);

    std::string source_;
    int queue_ = RenderQueue::Geometry;
    BlendMode blend_ = BlendMode::Off;
    bool zWrite_ = true, zTest_ = true, cull_ = false;
    struct Program {
        unsigned id = 0;
        std::vector<Uniform> uniforms;
        bool built = false;  // tried already (id 0: it did not compile)
    };
    std::vector<Program> programs_{1};
    std::vector<Program> shadowFree_;  // per pass, built on first use
    bool hasShadowCode_ = false;       // the source reads PL_SHADOWS
    const Program* current_ = nullptr;
    int passCount_ = 1;
    unsigned generation_ = 0;
    bool failed_ = false;
    ShaderProperties defaults_;
    std::map<std::string, std::string> tags_;
};

}  // namespace engine
