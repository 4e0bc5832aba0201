/*
 * Creates a uniquely named folder on construction and deletes it with its contents on destruction.
 */
#include "platform/engine/TempFolder.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace engine_test {

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "pagelume-media-XXXXXX").string();
    // Replaces the X characters in place, so the string then holds the real path.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a temporary folder");
    path = pattern;
}

TempFolder::~TempFolder() {
    // Receives a failed removal, which would otherwise throw from a destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

}  // namespace engine_test
