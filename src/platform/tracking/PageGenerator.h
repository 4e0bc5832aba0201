#pragma once
// Draws stand-in textbook pages, so tests, benchmarks and demos need no photographs.
#include "platform/tracking/Image.h"

#include <cstdint>

namespace tracking {

/// What kind of page to draw.
enum class PageStyle {
    Textbook,  ///< Title, paragraphs, a picture and shapes: tracks well.
    Sparse,    ///< Almost blank: too little texture.
    Repeated,  ///< One small tile repeated over the page: ambiguous features.
};

/// Draws deterministic RGB page images: the same seed always gives the same page.
class PageGenerator {
public:
    /// A page of the given style and size in pixels.
    static Image Page(std::uint32_t seed, int width, int height, PageStyle style = PageStyle::Textbook);

    /// A low-contrast desk-like background of the given size.
    static Image Background(std::uint32_t seed, int width, int height);
};

}  // namespace tracking
