#include "platform/engine/Resources.h"

#include <fstream>
#include <sstream>

namespace engine {
namespace {
std::string resourceFolder = PAGELUME_SOURCE_DIR "/resources";
}

const std::string& Resources::folder() { return resourceFolder; }
void Resources::SetFolder(std::string path) { resourceFolder = std::move(path); }
std::string Resources::Path(const std::string& relative) { return resourceFolder + "/" + relative; }

std::optional<std::string> Resources::ReadText(const std::string& relative) {
    std::ifstream in(Path(relative), std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return text.str();
}

}  // namespace engine
