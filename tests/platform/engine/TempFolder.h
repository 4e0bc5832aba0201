#pragma once

#include <filesystem>

namespace engine_test {

// A folder of its own under the system's temporary folder, removed with the object.
struct TempFolder {
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    std::filesystem::path path;
};

}  // namespace engine_test
