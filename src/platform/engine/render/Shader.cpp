#include "platform/engine/render/Shader.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

#include <epoxy/gl.h>

#include "platform/engine/Log.h"
#include "platform/engine/render/GraphicsContext.h"
#include "platform/engine/Resources.h"

namespace engine {
namespace {

// Vertex inputs are bound to fixed locations so every mesh fits every shader.
constexpr const char* attributeNames[] = {"a_Position", "a_Normal", "a_UV", "a_Color", "a_UV2"};

// Accepts a known name or a number: "2100" gives 2100. from_chars leaves value alone when no
// digits lead the word, so an unknown or empty word gives Geometry, 2000.
int QueueFromName(const std::string& word) {
    static const std::map<std::string, int> named{{"Background", RenderQueue::Background},
                                                  {"Geometry", RenderQueue::Geometry},
                                                  {"AlphaTest", RenderQueue::AlphaTest},
                                                  {"Transparent", RenderQueue::Transparent},
                                                  {"Overlay", RenderQueue::Overlay}};
    if (auto found = named.find(word); found != named.end()) return found->second;
    int value = RenderQueue::Geometry;
    std::from_chars(word.data(), word.data() + word.size(), value);
    return value;
}

// Returns 0 on failure and appends to log rather than replacing it, so one message can carry the
// errors of both stages. A compiler log longer than the buffer is cut short.
unsigned Compile(GLenum stage, const std::string& source, std::string& log) {
    const GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char buffer[2048];
        glGetShaderInfoLog(shader, sizeof buffer, nullptr, buffer);
        log += buffer;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

std::map<std::string, std::shared_ptr<Shader>>& Cache() {
    static std::map<std::string, std::shared_ptr<Shader>> cache;
    return cache;
}

// Not recursive: code that runs while Find or Register holds it must not call either of them
// again.
std::mutex& CacheMutex() {
    static std::mutex mutex;
    return mutex;
}

Shader::BuiltIn BuiltInOf(std::string_view uniform) {
    using B = Shader::BuiltIn;
    static const std::map<std::string_view, B> named{
        {"pl_Model", B::Model},           {"pl_View", B::View},
        {"pl_Projection", B::Projection}, {"pl_CameraPosition", B::CameraPosition},
        {"pl_Ambient", B::Ambient},       {"pl_LightCount", B::LightCount},
        {"pl_LightPosition", B::LightPosition}, {"pl_LightColor", B::LightColor},
        {"pl_ShadowMap", B::ShadowMap},   {"pl_WorldToShadow", B::WorldToShadow},
        {"pl_ShadowParams", B::ShadowParams}};
    const auto found = named.find(uniform);
    return found == named.end() ? B::None : found->second;
}

}  // namespace

Shader::Shader(std::string shaderName, std::string source) : source_(std::move(source)) {
    name = std::move(shaderName);
    // A plain text search, so even a mention in a comment counts. Without a match, Use never makes
    // a second build.
    hasShadowCode_ = source_.find("PL_SHADOWS") != std::string::npos;
    ReadPragmas();
}

Shader::~Shader() {
    // Program names from an earlier context mean nothing in the present one, and deleting them
    // could hit another shader's programs.
    if (generation_ != GpuGeneration()) return;
    for (const auto* list : {&programs_, &shadowFree_})
        for (const Program& p : *list)
            if (p.id) glDeleteProgram(p.id);
}

// The cache is asked before the name is checked, so a registered shader is found whatever its name
// looks like. A failed lookup is not cached: the next call tries the file again and logs again.
std::shared_ptr<Shader> Shader::Find(const std::string& name) {
    std::lock_guard lock(CacheMutex());
    if (auto found = Cache().find(name); found != Cache().end()) return found->second;
    const bool safeName = !name.empty() && name.find("..") == std::string::npos && name.front() != '/';
    std::ifstream in(Resources::Path("shaders/" + name + ".shader"));
    if (!safeName || !in) {
        LogError("shader '" + name + "' not found among the built-in shaders");
        return nullptr;
    }
    std::stringstream text;
    text << in.rdbuf();
    auto shader = FromSource(name, text.str());
    Cache()[name] = shader;
    return shader;
}

void Shader::Register(std::shared_ptr<Shader> shader) {
    if (!shader) return;
    std::lock_guard lock(CacheMutex());
    // Replaces the cache entry only; whoever holds the earlier shader of that name keeps using it.
    Cache()[shader->name] = std::move(shader);
}

std::shared_ptr<Shader> Shader::FromSource(const std::string& name, const std::string& source) {
    // The constructor is private, which rules out make_shared.
    return std::shared_ptr<Shader>(new Shader(name, source));
}

ShaderProperties& Shader::Globals() {
    static ShaderProperties globals;
    return globals;
}

// Reads up to the first word that is not a number. One value sets a float and four set a vector;
// any other count, such as three, sets no default.
void Shader::ReadDefault(const std::string& property, std::istream& numbers) {
    std::vector<float> values;
    for (float v; numbers >> v;) values.push_back(v);
    if (values.size() == 1) defaults_.SetFloat(property, values[0]);
    if (values.size() == 4) defaults_.SetVector(property, Vector4(values[0], values[1], values[2], values[3]));
}

void Shader::ReadPragmas() {
    std::istringstream lines(source_);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string hash, key, value;
        words >> hash >> key >> value;
        if (hash != "#pragma") continue;
        if (key == "queue") queue_ = QueueFromName(value);
        if (key == "blend")
            blend_ = value == "alpha" ? BlendMode::Alpha
                     : value == "additive" ? BlendMode::Additive
                     : value == "premultiplied" ? BlendMode::Premultiplied
                                                : BlendMode::Off;
        if (key == "zwrite") zWrite_ = value != "off";
        if (key == "ztest") zTest_ = value != "off";
        if (key == "cull") cull_ = value == "back";
        // words has already passed the property name, so ReadDefault sees just the numbers that
        // follow.
        if (key == "property") ReadDefault(value, words);
        // atoi gives 0 for text that is no number, which the clamp turns into 1; 20 becomes 8.
        if (key == "passes") passCount_ = std::clamp(std::atoi(value.c_str()), 1, 8);
        if (key == "tag") {
            std::string tagValue;
            words >> tagValue;
            tags_[value] = tagValue;
        }
    }
}

// Needs a current context. The full build comes first even when shadows is false, because it is
// the fallback for a shadow-free build that fails.
bool Shader::Use(int pass, bool shadows) {
    // The old context's programs are forgotten, not deleted. Clearing failed_ gives a shader that
    // failed before one new try in the new context.
    if (generation_ != GpuGeneration()) {
        programs_.assign(static_cast<std::size_t>(passCount_), Program{});
        shadowFree_.assign(static_cast<std::size_t>(passCount_), Program{});
        failed_ = false;
        generation_ = GpuGeneration();
    }
    // failed_ keeps a broken shader from being compiled and logged again at every draw.
    if (!programs_[0].id && !failed_ && !Build()) failed_ = true;
    if (failed_) return false;
    const auto index = static_cast<std::size_t>(std::clamp(pass, 0, passCount_ - 1));
    current_ = &programs_[index];
    if (!shadows && hasShadowCode_) {
        Program& light = shadowFree_[index];
        if (!light.built) {
            light.id = BuildPass(static_cast<int>(index), false);
            // Set even when the build failed, so that it is tried once per context.
            light.built = true;
        }
        if (light.id) current_ = &light;  // the full build serves when this one does not compile
    }
    glUseProgram(current_->id);
    return true;
}

// All passes or none: if one fails, those already built are deleted. Use relies on this when it
// takes a non-zero id in pass 0 to mean that every pass is ready.
bool Shader::Build() {
    programs_.assign(static_cast<std::size_t>(passCount_), Program{});
    for (int pass = 0; pass < passCount_; ++pass) {
        programs_[pass].id = BuildPass(pass, true);
        if (!programs_[pass].id) {
            for (const Program& p : programs_)
                if (p.id) glDeleteProgram(p.id);
            programs_.assign(static_cast<std::size_t>(passCount_), Program{});
            return false;
        }
    }
    return true;
}

// Compiles the same text twice, with VERTEX or FRAGMENT defined to pick the stage. The list for
// this pass must already have its slot, with no uniforms in it, since the uniforms are appended
// there.
unsigned Shader::BuildPass(int pass, bool shadows) {
    std::string log;
    // #version has to come before any other code, so the shader text must not carry its own.
    // PL_SHADOWS is defined in both builds, as 1 or 0, so sources must test it with #if; #ifdef
    // would always be true.
    const std::string header = "#version 330 core\n#define PASS " + std::to_string(pass) + "\n#define PL_SHADOWS " +
                               (shadows ? "1" : "0") + "\n";
    const GLuint vs = Compile(GL_VERTEX_SHADER, header + "#define VERTEX 1\n#line 1\n" + source_, log);
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, header + "#define FRAGMENT 1\n#line 1\n" + source_, log);
    if (!vs || !fs) {
        LogError("shader '" + name + "' does not compile: " + log);
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return 0;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    // Locations take effect at link time, so they must be bound before glLinkProgram. The array
    // index is the location: a_Position is 0 and a_UV2 is 4.
    for (GLuint i = 0; i < std::size(attributeNames); ++i) glBindAttribLocation(program, i, attributeNames[i]);
    glLinkProgram(program);
    // An attached shader is only marked here; OpenGL frees it together with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char buffer[2048];
        glGetProgramInfoLog(program, sizeof buffer, nullptr, buffer);
        LogError("shader '" + name + "' does not link: " + buffer);
        glDeleteProgram(program);
        return 0;
    }
    std::vector<Uniform>& uniforms = (shadows ? programs_ : shadowFree_)[static_cast<std::size_t>(pass)].uniforms;
    GLint count = 0;
    glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &count);
    for (GLint i = 0; i < count; ++i) {
        char buffer[256];
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(program, static_cast<GLuint>(i), sizeof buffer, nullptr, &size, &type, buffer);
        std::string uniformName = buffer;
        // OpenGL reports an array as "pl_LightColor[0]". The stored name loses the bracket so that
        // BuiltInOf and Location match the bare name, while the location is asked with the full
        // name and is that of the first element.
        if (auto bracket = uniformName.find('['); bracket != std::string::npos) uniformName.resize(bracket);
        const bool tiling = uniformName.ends_with("_ST");
        // Worked out before uniformName is moved into the list, as is tiling.
        const BuiltIn builtIn = BuiltInOf(uniformName);
        uniforms.push_back({std::move(uniformName), glGetUniformLocation(program, buffer), type, size, builtIn, tiling});
    }
    return program;
}

std::string Shader::Tag(const std::string& tagName) const {
    const auto found = tags_.find(tagName);
    return found == tags_.end() ? std::string() : found->second;
}

// Answers for the program Use bound last; the same uniform may sit elsewhere in another pass or in
// the shadow-free build.
int Shader::Location(const std::string& uniform) const {
    for (const auto& u : uniforms())
        if (u.name == uniform) return u.location;
    return -1;
}

}  // namespace engine
