#include "platform/engine/render/Shader.h"

#include <charconv>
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

}  // namespace

Shader::Shader(std::string shaderName, std::string source) : source_(std::move(source)) {
    name = std::move(shaderName);
    ReadPragmas();
}

Shader::~Shader() {
    if (program_ && generation_ == GpuGeneration()) glDeleteProgram(program_);
}

std::shared_ptr<Shader> Shader::Find(const std::string& name) {
    static std::mutex mutex;
    std::lock_guard lock(mutex);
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

std::shared_ptr<Shader> Shader::FromSource(const std::string& name, const std::string& source) {
    return std::shared_ptr<Shader>(new Shader(name, source));
}

ShaderProperties& Shader::Globals() {
    static ShaderProperties globals;
    return globals;
}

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
        if (key == "property") ReadDefault(value, words);
    }
}

bool Shader::Use() {
    if (generation_ != GpuGeneration()) {
        program_ = 0;
        failed_ = false;
        generation_ = GpuGeneration();
    }
    if (!program_ && !failed_ && !Build()) failed_ = true;
    if (failed_) return false;
    glUseProgram(program_);
    return true;
}

bool Shader::Build() {
    std::string log;
    const std::string header = "#version 330 core\n";
    const GLuint vs = Compile(GL_VERTEX_SHADER, header + "#define VERTEX 1\n#line 1\n" + source_, log);
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, header + "#define FRAGMENT 1\n#line 1\n" + source_, log);
    if (!vs || !fs) {
        LogError("shader '" + name + "' does not compile: " + log);
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return false;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    for (GLuint i = 0; i < std::size(attributeNames); ++i) glBindAttribLocation(program_, i, attributeNames[i]);
    glLinkProgram(program_);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        char buffer[2048];
        glGetProgramInfoLog(program_, sizeof buffer, nullptr, buffer);
        LogError("shader '" + name + "' does not link: " + buffer);
        glDeleteProgram(program_);
        program_ = 0;
        return false;
    }
    uniforms_.clear();
    GLint count = 0;
    glGetProgramiv(program_, GL_ACTIVE_UNIFORMS, &count);
    for (GLint i = 0; i < count; ++i) {
        char buffer[256];
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(program_, static_cast<GLuint>(i), sizeof buffer, nullptr, &size, &type, buffer);
        std::string uniformName = buffer;
        if (auto bracket = uniformName.find('['); bracket != std::string::npos) uniformName.resize(bracket);
        uniforms_.push_back({uniformName, glGetUniformLocation(program_, buffer), type, size});
    }
    return true;
}

int Shader::Location(const std::string& uniform) const {
    for (const auto& u : uniforms_)
        if (u.name == uniform) return u.location;
    return -1;
}

}  // namespace engine
