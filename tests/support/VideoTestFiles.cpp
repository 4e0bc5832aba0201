/*
 * Makes short test videos with ffmpeg in which the brightness of each frame encodes its number,
 * and reads that number back from a decoded picture. MakeVideo and FrameShown must keep the same
 * formula.
 */
#include "support/VideoTestFiles.h"

#include <cmath>
#include <cstdlib>
#include <stdexcept>

namespace video_test {

const Encoding kEncodings[3] = {
    {"H264Aac", "mp4", "-c:v libx264 -preset ultrafast -crf 10 -pix_fmt yuv420p -c:a aac"},
    {"Vp8Vorbis", "webm", "-c:v libvpx -crf 4 -b:v 1M -c:a libvorbis"},
    {"Vp9Opus", "webm", "-c:v libvpx-vp9 -crf 10 -b:v 0 -deadline realtime -cpu-used 8 -c:a libopus"},
};

// GoogleTest finds this by its name and uses it to print a parameter.
void PrintTo(const Encoding& encoding, std::ostream* out) { *out << encoding.name; }

// Luma of frame n: 20 + 7n stays inside video range for the 30 frames.
std::filesystem::path MakeVideo(const std::filesystem::path& folder, const std::string& name,
                                const Encoding& encoding, double seconds) {
    std::filesystem::path file = folder / (name + "." + encoding.extension);
    std::string duration = std::to_string(seconds);
    std::string command = "ffmpeg -nostdin -hide_banner -loglevel error -y "
                          "-f lavfi -i \"color=c=gray:s=64x48:r=30:d=" + duration +
                          ",format=yuv420p,geq=lum='20+7*mod(N,30)':cb=128:cr=128\" "
                          "-f lavfi -i \"sine=frequency=440:sample_rate=48000:duration=" + duration + "\" " +
                          encoding.codecs + " -g 10 -shortest '" + file.string() + "'";
    if (std::system(command.c_str()) != 0)
        throw std::runtime_error("ffmpeg could not make " + file.string());
    return file;
}

// Grey pixels have equal channels, so green alone gives the luma. Frame 10 has luma 90, which
// decodes to about 86; 86 * 219 / 255 + 16 is 89.9, and (89.9 - 20) / 7 rounds to 10. Numbers
// start again at 0 after frame 29.
long FrameShown(const engine::FrameImage& image) {
    std::size_t centre = (static_cast<std::size_t>(image.height / 2) * image.width + image.width / 2) * 4;
    double luma = image.pixels.at(centre + 1) * 219.0 / 255.0 + 16.0;
    return std::lround((luma - 20.0) / 7.0);
}

}  // namespace video_test
