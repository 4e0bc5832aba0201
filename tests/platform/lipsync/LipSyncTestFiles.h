#pragma once
// Folders and sound files made for the lip-sync tests.
#include <filesystem>
#include <string>
#include <vector>

namespace lipsync_test {

// A folder of its own under the system's temporary folder, removed with the object.
struct TempFolder {
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    std::filesystem::path path;
};

// Writes one-channel samples as a 16-bit WAV file.
void WriteWav(const std::filesystem::path& file, const std::vector<float>& samples, int rate);

// Writes text to a file.
void WriteText(const std::filesystem::path& file, const std::string& text);

}  // namespace lipsync_test
