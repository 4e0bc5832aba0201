/*
 * Draws synthetic page and background pictures from a seed. Each picture takes its random numbers
 * from one generator in a fixed order, so the same seed, size and style repeat the same picture.
 * Adding, removing or reordering a draw therefore changes everything drawn after it. The helpers
 * paint straight into the page they are given, and later painting covers earlier.
 */
#include "platform/tracking/PageGenerator.h"

#include "platform/tracking/CvImage.h"

#include <opencv2/imgproc.hpp>

#include <string>

namespace tracking {
namespace {

cv::Scalar RandomColor(cv::RNG& rng, int lo, int hi) {
    return cv::Scalar(rng.uniform(lo, hi), rng.uniform(lo, hi), rng.uniform(lo, hi));
}

std::string RandomWord(cv::RNG& rng) {
    static const char* syllables[] = {"ka", "lo", "mi", "ter", "sun", "ga", "ba", "lan", "pre", "sy",
                                      "tor", "ve", "qua", "dis", "no", "re", "ex", "um", "pho", "zi"};
    std::string word;
    // The upper bound of `uniform` is exclusive, here and below: a word has one to three
    // syllables, and the 20 in the next line must match the length of the array.
    int n = rng.uniform(1, 4);
    for (int i = 0; i < n; ++i) word += syllables[rng.uniform(0, 20)];
    return word;
}

// A textured picture: colour blobs at a few scales under random filled shapes.
void DrawPicture(cv::Mat& page, cv::Rect box, cv::RNG& rng) {
    cv::Mat picture(box.size(), CV_8UC3, cv::Scalar(0, 0, 0));
    // Adds two layers of enlarged noise, a coarse and a finer one: a box 240 pixels wide gets 10
    // and then 24 random cells across. Values stay below 128 per layer so that the sum of both
    // fits into 8 bits, and cubic overshoot is clipped by OpenCV's saturating arithmetic. At least
    // two cells per side remain in a tiny box.
    for (int cell : {24, 10}) {
        cv::Mat coarse(std::max(2, box.height / cell), std::max(2, box.width / cell), CV_8UC3);
        rng.fill(coarse, cv::RNG::UNIFORM, 0, 128);
        cv::Mat up;
        cv::resize(coarse, up, box.size(), 0, 0, cv::INTER_CUBIC);
        picture += up;
    }
    picture.copyTo(page(box));
    int shapes = rng.uniform(8, 16);
    for (int i = 0; i < shapes; ++i) {
        // Only the centre is sure to lie in the box; a shape near the edge spills onto the page
        // around it.
        cv::Point c(box.x + rng.uniform(0, box.width), box.y + rng.uniform(0, box.height));
        // A box 240 pixels wide gives radii from 10 to 39. The two minimums keep the range from
        // becoming empty in small boxes.
        int r = rng.uniform(std::max(3, box.width / 24), std::max(4, box.width / 6));
        // Shapes are either dark or bright, which sets them off from middle tones in the noise
        // beneath.
        cv::Scalar color = rng.uniform(0, 2) ? RandomColor(rng, 0, 90) : RandomColor(rng, 160, 255);
        if (rng.uniform(0, 2) == 0) {
            cv::circle(page, c, r, color, cv::FILLED, cv::LINE_AA);
        } else {
            std::vector<cv::Point> poly;
            int corners = rng.uniform(3, 7);
            for (int k = 0; k < corners; ++k)
                poly.emplace_back(c.x + rng.uniform(-r, r), c.y + rng.uniform(-r, r));
            cv::fillPoly(page, std::vector<std::vector<cv::Point>>{poly}, color, cv::LINE_AA);
        }
    }
    cv::rectangle(page, box, cv::Scalar(30, 30, 30), std::max(1, box.width / 100));
}

// Fills the area with lines of random words, each line running until a word no longer fits. That
// word is dropped, not wrapped, and the next line begins with a new one. An area too narrow for a
// word simply leaves gaps.
void DrawParagraphs(cv::Mat& page, cv::Rect area, double scale, cv::RNG& rng) {
    int lineHeight = std::max(6, static_cast<int>(22 * scale));
    // `y` is the baseline of the text, so the first line starts one line height below the top
    // edge.
    for (int y = area.y + lineHeight; y < area.y + area.height; y += lineHeight) {
        int x = area.x;
        while (true) {
            std::string word = RandomWord(rng);
            int base = 0;
            cv::Size size = cv::getTextSize(word, cv::FONT_HERSHEY_SIMPLEX, 0.55 * scale, 1, &base);
            if (x + size.width > area.x + area.width) break;
            cv::putText(page, word, {x, y}, cv::FONT_HERSHEY_SIMPLEX, 0.55 * scale, cv::Scalar(25, 25, 35),
                        std::max(1, static_cast<int>(scale + 0.5)), cv::LINE_AA);
            x += size.width + static_cast<int>(8 * scale);
        }
    }
}

cv::Mat Textbook(cv::RNG& rng, int width, int height) {
    // Text sizes are laid out for a page 400 pixels wide: at 800 the scale is 2 and lines are 44
    // pixels apart.
    double scale = width / 400.0;
    cv::Mat page(height, width, CV_8UC3, cv::Scalar(238, 236, 228));
    int margin = width / 14;
    cv::Rect title(0, 0, width, height / 9);
    cv::rectangle(page, title, RandomColor(rng, 40, 200), cv::FILLED);
    cv::putText(page, "Lesson " + std::to_string(rng.uniform(1, 99)) + " " + RandomWord(rng),
                {margin, title.height * 2 / 3}, cv::FONT_HERSHEY_DUPLEX, 1.0 * scale, cv::Scalar(250, 250, 250),
                std::max(1, static_cast<int>(2 * scale)), cv::LINE_AA);
    // At a width of 420 the margin is 30 and the picture 180 to 249 pixels wide, which fits
    // between the margins on either side.
    int picW = width / 2 - margin + rng.uniform(0, width / 6);
    int picH = height / 4 + rng.uniform(0, height / 8);
    bool left = rng.uniform(0, 2) == 0;
    int picY = title.height + margin / 2 + rng.uniform(0, height / 3);
    // The height is cut where needed so that a picture placed low still leaves the bottom margin
    // free.
    cv::Rect pic(left ? margin : width - margin - picW, picY, picW, std::min(picH, height - picY - margin));
    DrawPicture(page, pic, rng);
    cv::Rect text(margin, title.height, width - 2 * margin, height - title.height - margin);
    // The text area includes the picture, and DrawParagraphs knows nothing of it. Saving the
    // picture and copying it back afterwards makes the lines look as if they stop at its edges.
    cv::Mat keep = page(pic).clone();
    DrawParagraphs(page, text, scale, rng);
    keep.copyTo(page(pic));
    cv::circle(page, {width - margin, height - margin / 2}, std::max(3, margin / 3), RandomColor(rng, 0, 200),
               cv::FILLED, cv::LINE_AA);
    return page;
}

// A nearly blank page: one flat bar is the only source of corners.
cv::Mat Sparse(cv::RNG& rng, int width, int height) {
    cv::Mat page(height, width, CV_8UC3, cv::Scalar(240, 240, 236));
    cv::rectangle(page, cv::Rect(width / 3, height / 3, width / 3, height / 20), RandomColor(rng, 120, 200),
                  cv::FILLED);
    return page;
}

// Covers the page with copies of one tile, so every detail has look-alikes elsewhere.
cv::Mat Repeated(cv::RNG& rng, int width, int height) {
    int tileSize = std::max(8, width / 10);
    cv::Mat tile(tileSize, tileSize, CV_8UC3, cv::Scalar(235, 235, 235));
    cv::circle(tile, {tileSize / 2, tileSize / 2}, tileSize / 3, RandomColor(rng, 0, 120), cv::FILLED, cv::LINE_AA);
    cv::line(tile, {0, 0}, {tileSize - 1, tileSize / 2}, cv::Scalar(20, 20, 20), 1, cv::LINE_AA);
    cv::Mat page(height, width, CV_8UC3);
    for (int y = 0; y < height; y += tileSize)
        for (int x = 0; x < width; x += tileSize) {
            // Tiles at the right and bottom edges are cropped to stay inside the page: at a width
            // of 405 the tiles are 40 pixels wide and the eleventh column shows only 5.
            cv::Rect r(x, y, std::min(tileSize, width - x), std::min(tileSize, height - y));
            tile(cv::Rect(0, 0, r.width, r.height)).copyTo(page(r));
        }
    return page;
}

}  // namespace

Image PageGenerator::Page(std::uint32_t seed, int width, int height, PageStyle style) {
    // Multiplying in 64 bits spreads neighbouring seeds far apart without overflow. Changing a
    // constant here changes the page that each seed stands for.
    cv::RNG rng(0x9E3779B9u ^ (static_cast<std::uint64_t>(seed) * 2654435761u + 1));
    switch (style) {
        case PageStyle::Sparse: return FromMat(Sparse(rng, width, height));
        case PageStyle::Repeated: return FromMat(Repeated(rng, width, height));
        case PageStyle::Textbook: break;
    }
    // Textbook is also what a style value outside the enumerators would get, since the switch has
    // no default.
    return FromMat(Textbook(rng, width, height));
}

Image PageGenerator::Background(std::uint32_t seed, int width, int height) {
    cv::RNG rng(0xB5297A4Du ^ seed);
    // One random cell for about 24 pixels, enlarged smoothly, gives soft blotches; the narrow
    // range of 70 to 129 keeps their contrast low.
    cv::Mat small(std::max(2, height / 24), std::max(2, width / 24), CV_8UC3);
    rng.fill(small, cv::RNG::UNIFORM, 70, 130);
    cv::Mat bg;
    cv::resize(small, bg, cv::Size(width, height), 0, 0, cv::INTER_CUBIC);
    cv::Mat grain(height, width, CV_8UC3);
    rng.fill(grain, cv::RNG::NORMAL, 0, 6);
    // With a zero kernel size OpenCV derives it from the sigma of 2. The blur turns single-pixel
    // noise into soft specks.
    cv::GaussianBlur(grain, grain, cv::Size(0, 0), 2.0);
    cv::add(bg, grain, bg);
    return FromMat(bg);
}

}  // namespace tracking
