#pragma once
// Which camera AR films with, as the command line names it:
// webcam[:N] | video:FILE | images:DIR | synthetic.
#include "platform/tracking/FrameSource.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace tracking {

/// A parsed camera choice.
struct CameraChoice {
    enum class Kind { Webcam, Video, Images, Synthetic };

    Kind kind = Kind::Synthetic;
    int index = 0;     ///< Webcam: the device number (/dev/videoN).
    std::string path;  ///< Video: the file; images: the folder.

    /// Reads "webcam", "webcam:N", "video:FILE", "images:DIR" or "synthetic"; nothing and
    /// `error` set when the text is none of them, N is not a device number, or the file or
    /// folder does not exist.
    static std::optional<CameraChoice> Parse(const std::string& text, std::string& error);

    /// What the log calls it ("webcam 0", "video lesson.mp4", "synthetic camera", ...).
    std::string Describe() const;

    /// A new source of this choice; the synthetic one comes from `synthetic`.
    std::unique_ptr<FrameSource> MakeSource(const std::function<std::unique_ptr<FrameSource>()>& synthetic) const;
};

}  // namespace tracking
