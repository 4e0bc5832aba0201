#pragma once
// Builds a dataset pair from page images and rates each image.
#include "platform/tracking/Image.h"
#include "platform/tracking/BuildReport.h"
#include "platform/tracking/ImageQuality.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tracking {

/// Collects page images with names and printed sizes, then writes `<name>.xml` and `<name>.dat`.
class DataSetBuilder {
public:
    /// Adds a page; `printedHeight` 0 takes the image's aspect ratio. False (and LastError()
    /// set) for an empty name, a name given twice, an empty image or a non-positive width.
    bool Add(const std::string& name, const Image& image, float printedWidth, float printedHeight = 0);

    /// Writes the pair at `xmlPath` (its `.dat` beside it) and fills `report`; false (and
    /// LastError() set) when nothing was added or a file cannot be written.
    bool Build(const std::string& xmlPath, BuildReport& report);

    /// Also stores each page's picture in colour (kPagePictureSize pixels on its long side),
    /// for showing the page, as the synthetic camera does. Off by default: it makes the
    /// `.dat` file larger.
    void SetPagePictures(bool keep) { keepPictures_ = keep; }

    /// Long side of the stored colour page pictures.
    static constexpr int kPagePictureSize = 600;

    /// Rates one image without building anything.
    static ImageQuality Rate(const std::string& name, const Image& image);

    /// Why the last Add or Build failed.
    const std::string& LastError() const { return error_; }

private:
    struct Entry {
        std::string name;
        Image working;  // grey, long side at the working size
        float width;
        float height;
        std::vector<std::uint8_t> picture;  // the colour page picture as JPEG, when kept
    };
    std::vector<Entry> entries_;
    bool keepPictures_ = false;
    std::string error_;
};

}  // namespace tracking
