/*
 * Renders one synthetic camera frame by tracing each frame pixel back onto a page in space, then
 * adds the faults of light, lens and sensor. RenderShot places a Sheet from the settings, projects
 * its corners through Camera for the true answer, and fills a map that copies page pixels over a
 * crop of the background. Light and glare, defocus, smear, noise and JPEG follow in that order.
 * The random draws are taken in a fixed order from one generator, so adding or moving a draw
 * changes the pictures of existing seeds.
 */
#include "CameraShot.h"

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <cmath>
#include <random>

namespace tracking::bench {
namespace {

constexpr int kWidth = 640, kHeight = 480;
constexpr double kPi = 3.14159265358979323846;

// A pinhole camera with a 60 degree horizontal field of view and barrel distortion.
struct Camera {
    // Half the width over the tangent of half the view angle: 320 / tan(30 degrees) is about 554
    // pixels. The centre is 319.5, 239.5 because whole coordinates are pixel centres.
    double f = kWidth / 2 / std::tan(kPi / 6), cx = (kWidth - 1) / 2.0, cy = (kHeight - 1) / 2.0;
    double k = 0;  // distortion at the frame corner's radius
    double radius2 = (cx * cx + cy * cy) / (f * f);

    // Distorted pixel of an undistorted normalised point (fixed-point inversion).
    cv::Point2d Distort(cv::Point2d n) const {
        // Solves Undistort's formula for d by repeated substitution, starting from the undistorted
        // point. This converges quickly only while k is small; at -0.015 the factor stays close to
        // 1.
        cv::Point2d d = n;
        for (int i = 0; i < 8; ++i) d = n * (1.0 / (1 + k * d.dot(d) / radius2));
        return {cx + f * d.x, cy + f * d.y};
    }
    // Undistorted normalised point of a pixel.
    cv::Point2d Undistort(double x, double y) const {
        cv::Point2d d((x - cx) / f, (y - cy) / f);
        // The factor is 1 at the image centre and 1 + k at the frame corner, so k = -0.015 scales
        // a corner point by 0.985. Distort must stay the inverse of this, or the reported corners
        // leave the drawn page.
        return d * (1 + k * d.dot(d) / radius2);
    }
};

cv::Matx33d Rotation(const ShotSettings& s) {
    auto rad = [](double d) { return d * kPi / 180; };
    double a = rad(s.tiltDegrees), b = rad(s.turnDegrees), c = rad(s.rollDegrees);
    cv::Matx33d rx(1, 0, 0, 0, std::cos(a), -std::sin(a), 0, std::sin(a), std::cos(a));
    cv::Matx33d ry(std::cos(b), 0, std::sin(b), 0, 1, 0, -std::sin(b), 0, std::cos(b));
    cv::Matx33d rz(std::cos(c), -std::sin(c), 0, std::sin(c), std::cos(c), 0, 0, 0, 1);
    // Applied from right to left: the turn about the page's own vertical axis, then the tilt, then
    // the roll in the picture.
    return rz * rx * ry;
}

// The page as a bowed sheet in camera space: u, v in 0..1 over its width and height.
struct Sheet {
    cv::Matx33d r;
    cv::Vec3d t;
    double width = 1, height = 1, bow = 0;

    cv::Vec3d Point(double u, double v, bool curled) const {
        // The bow is a half sine over the width: nothing at the left and right edges, bow * width
        // at the middle. The four corners therefore lie in the same place on the flat and the
        // curled sheet.
        double z = curled ? -bow * width * std::sin(kPi * u) : 0;
        return r * cv::Vec3d((u - 0.5) * width, (v - 0.5) * height, z) + t;
    }
    static cv::Point2d Project(const cv::Vec3d& p) { return {p[0] / p[2], p[1] / p[2]}; }
    // Page coordinates of a normalised image point, on the flat sheet.
    cv::Point2d Intersect(cv::Point2d n) const {
        cv::Vec3d ray(n.x, n.y, 1), normal = r * cv::Vec3d(0, 0, 1);
        // Distance along the ray to the plane through t. The transpose of the rotation is its
        // inverse and takes the hit back to page axes, where the centre is the origin, hence the +
        // 0.5.
        double s = normal.dot(t) / normal.dot(ray);
        cv::Vec3d local = r.t() * (ray * s - t);
        return {local[0] / width + 0.5, local[1] / height + 0.5};
    }
};

cv::Mat Table(const cv::Mat& background, std::mt19937_64& rng) {
    std::uniform_real_distribution<double> u(0, 1);
    // The smallest zoom that fills the frame both ways. A 200 x 200 background needs max(3.2, 2.4)
    // = 3.2 and ends up between 3.2 and 4.8, so the crop below always fits.
    double cover = std::max(static_cast<double>(kWidth) / background.cols, static_cast<double>(kHeight) / background.rows);
    double zoom = cover * (1 + 0.5 * u(rng));
    cv::Mat scaled;
    cv::resize(background, scaled, cv::Size(), zoom, zoom, zoom < 1 ? cv::INTER_AREA : cv::INTER_LINEAR);
    int x = static_cast<int>(u(rng) * (scaled.cols - kWidth)), y = static_cast<int>(u(rng) * (scaled.rows - kHeight));
    return scaled(cv::Rect(x, y, kWidth, kHeight)).clone();
}

void Smear(cv::Mat& image, double length, double degrees) {
    // Setting the lowest bit makes the kernel size odd, so it has a middle pixel: lengths 8 and 9
    // both give 9.
    int size = static_cast<int>(std::ceil(length)) | 1;
    cv::Mat kernel = cv::Mat::zeros(size, size, CV_32F);
    cv::Point2d c(size / 2.0, size / 2.0), d(std::cos(degrees * kPi / 180), std::sin(degrees * kPi / 180));
    cv::line(kernel, c - d * (length / 2), c + d * (length / 2), cv::Scalar(1.0), 1, cv::LINE_AA);
    // Weights that sum to 1 keep the picture's brightness unchanged.
    kernel /= cv::sum(kernel)[0];
    cv::filter2D(image, image, -1, kernel, cv::Point(-1, -1), 0, cv::BORDER_REPLICATE);
}

}  // namespace

Shot RenderShot(const cv::Mat& page, const cv::Mat& background, const ShotSettings& s, std::uint64_t seed) {
    std::mt19937_64 rng(seed);
    std::uniform_real_distribution<double> u(0, 1);
    Camera cam;
    cam.k = s.lensK;
    Sheet sheet;
    sheet.r = Rotation(s);
    sheet.height = static_cast<double>(page.rows) / page.cols;
    sheet.bow = s.curl;
    // A page facing the camera is f * width / depth pixels wide. A share of 0.4 asks for 256
    // pixels, which puts the sheet at a depth of about 2.17 page widths.
    double depth = cam.f * sheet.width / (s.widthShare * kWidth);
    sheet.t = cv::Vec3d((s.centre.x * kWidth - cam.cx) * depth / cam.f, (s.centre.y * kHeight - cam.cy) * depth / cam.f,
                        depth);

    Shot shot;
    const double corners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < 4; ++i) {
        cv::Point2d p = cam.Distort(Sheet::Project(sheet.Point(corners[i][0], corners[i][1], false)));
        shot.corners[i] = cv::Point2f(static_cast<float>(p.x), static_cast<float>(p.y));
    }

    // The page resampled near its size on screen, so that the warp does not alias.
    double onScreen = std::max(cv::norm(shot.corners[1] - shot.corners[0]), cv::norm(shot.corners[2] - shot.corners[3]));
    // Twice the longer of the top and bottom edges, and never enlarged: a page 1000 pixels wide
    // shown at 256 is first reduced to 512.
    double scale = std::min(1.0, 2 * onScreen / page.cols);
    cv::Mat source;
    cv::resize(page, source, cv::Size(), scale, scale, cv::INTER_AREA);

    cv::Mat mapX(kHeight, kWidth, CV_32F), mapY(kHeight, kWidth, CV_32F);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            cv::Point2d n = cam.Undistort(x, y);
            cv::Point2d uv = sheet.Intersect(n);
            // The bow moves the page's picture on screen; step back by that shift once.
            cv::Point2d shift = Sheet::Project(sheet.Point(uv.x, uv.y, true)) - Sheet::Project(sheet.Point(uv.x, uv.y, false));
            uv = sheet.Intersect(n - shift);
            bool inside = s.showPage && uv.x >= 0 && uv.x < 1 && uv.y >= 0 && uv.y < 1;
            // The - 0.5 turns page shares into pixel centre coordinates. -10 lies outside the
            // source, and BORDER_TRANSPARENT then leaves the table pixel as it is.
            mapX.at<float>(y, x) = inside ? static_cast<float>(uv.x * source.cols - 0.5) : -10.0f;
            mapY.at<float>(y, x) = inside ? static_cast<float>(uv.y * source.rows - 0.5) : -10.0f;
        }
    cv::Mat frame = Table(background, rng);
    cv::remap(source, frame, mapX, mapY, cv::INTER_LINEAR, cv::BORDER_TRANSPARENT);

    cv::Mat f;
    // Floating point keeps values above 255 and fractions through the steps below; the conversion
    // back to 8 bits rounds and clips once.
    frame.convertTo(f, CV_32F);
    double angle = u(rng) * 2 * kPi;
    // Between 30 and 70 % of the way from the top left to the bottom right corner. The draw is
    // made even without glare, so both kinds of shot use the generator alike.
    cv::Point2f glareAt = shot.corners[0] + (shot.corners[2] - shot.corners[0]) * static_cast<float>(0.3 + 0.4 * u(rng));
    double glareSize = 0.15 * onScreen;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            double gain = 1 + s.lightSlope * ((x / double(kWidth) - 0.5) * std::cos(angle) +
                                              (y / double(kHeight) - 0.5) * std::sin(angle));
            double dx = x - glareAt.x, dy = y - glareAt.y;
            double spot = s.glare * std::exp(-(dx * dx + dy * dy) / (2 * glareSize * glareSize));
            f.at<float>(y, x) = static_cast<float>(f.at<float>(y, x) * gain + spot);
        }
    if (s.defocusSigma > 0) cv::GaussianBlur(f, f, cv::Size(), s.defocusSigma);
    if (s.motionBlur > 1) Smear(f, s.motionBlur, s.motionAngle);
    // Noise comes after the blurs, which would otherwise smooth it away. It has its own generator
    // derived from the seed, so its level does not disturb the other draws.
    if (s.noiseSigma > 0) {
        cv::Mat noise(f.size(), CV_32F);
        cv::RNG(seed * 2654435761u + 1).fill(noise, cv::RNG::NORMAL, 0, s.noiseSigma);
        f += noise;
    }
    f.convertTo(shot.gray, CV_8U);
    if (s.jpegQuality > 0) {
        std::vector<std::uint8_t> bytes;
        cv::imencode(".jpg", shot.gray, bytes, {cv::IMWRITE_JPEG_QUALITY, s.jpegQuality});
        shot.gray = cv::imdecode(bytes, cv::IMREAD_GRAYSCALE);
    }
    return shot;
}

}  // namespace tracking::bench
