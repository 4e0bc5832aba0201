#pragma once
// The built-in resources: documents, pictures, sounds and datasets packaged with
// the app under resources/.
#include <optional>
#include <string>

namespace engine {

struct Resources {
    /// The resources folder: set at start-up, else the one beside the executable's
    /// build tree (the source tree's resources/).
    static const std::string& folder();
    static void SetFolder(std::string path);
    /// The full path of a resource given by its path under the folder.
    static std::string Path(const std::string& relative);
    /// The text of a resource, or nothing when it is missing or unreadable.
    static std::optional<std::string> ReadText(const std::string& relative);
};

}  // namespace engine
