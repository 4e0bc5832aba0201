#include "LipSyncTestFiles.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include <sndfile.h>

namespace lipsync_test {

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "pagelume-lipsync-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    path = pattern;
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

void WriteWav(const std::filesystem::path& file, const std::vector<float>& samples, int rate) {
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* sound = sf_open(file.c_str(), SFM_WRITE, &info);
    if (!sound) throw std::runtime_error("cannot write " + file.string() + ": " + sf_strerror(nullptr));
    sf_writef_float(sound, samples.data(), static_cast<sf_count_t>(samples.size()));
    sf_close(sound);
}

void WriteText(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

}  // namespace lipsync_test
