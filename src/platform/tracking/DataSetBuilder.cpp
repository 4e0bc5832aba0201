/*
 * Turns page images into a dataset on disk and scores how well each page can be recognised. Add
 * checks a page and keeps a grey working copy of it. Build then extracts features and ratings page
 * by page in parallel, trains one vocabulary for all pages, gives each feature its word and hands
 * the result to DataSetArchive. Training has to wait for the parallel part, since it draws on the
 * descriptors of all pages. Rate applies the same scoring to a single image and leaves the
 * collected pages alone.
 */
#include "platform/tracking/DataSetBuilder.h"

#include "platform/tracking/CvImage.h"
#include "platform/tracking/DataSetArchive.h"
#include "platform/tracking/FeatureExtractor.h"
#include "platform/tracking/ParallelFor.h"

#include <opencv2/features2d.hpp>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <cmath>
#include <filesystem>
#include <sstream>

namespace tracking {
namespace {

constexpr int kGrid = 8;
constexpr int kRepeatDistance = 40;  // of 256 bits
constexpr int kRatingFeatures = 1000;
constexpr int kMaxTrainingDescriptors = 200000;
constexpr int kJpegQuality = 50;
constexpr int kPagePictureQuality = 85;

// The page in colour at most DataSetBuilder::kPagePictureSize on its long side, as JPEG.
std::vector<std::uint8_t> PagePictureJpeg(const Image& image) {
    cv::Mat picture = AsMat(image);
    // The cap at 1 keeps small pages at their own size. A page of 1200 x 1800 gets 600 / 1800 and
    // becomes 400 x 600.
    const double scale = std::min(1.0, static_cast<double>(DataSetBuilder::kPagePictureSize) /
                                           std::max(picture.cols, picture.rows));
    if (scale < 1) cv::resize(picture, picture, cv::Size(), scale, scale, cv::INTER_AREA);
    if (picture.channels() == 3) cv::cvtColor(picture, picture, cv::COLOR_RGB2BGR);
    std::vector<std::uint8_t> jpeg;
    cv::imencode(".jpg", picture, jpeg, {cv::IMWRITE_JPEG_QUALITY, kPagePictureQuality});
    return jpeg;
}

std::string Percent(float share) {
    return std::to_string(static_cast<int>(std::lround(share * 100))) + "%";
}

// Splits the page into 8 x 8 cells and returns the share that holds at least two features, so a
// single stray feature does not count as coverage. With 48 such cells the result is 0.75.
float Spread(const std::vector<cv::Point2f>& points, cv::Size size) {
    std::vector<int> cells(kGrid * kGrid, 0);
    for (const auto& p : points) {
        // On a page 640 pixels wide, x = 100 gives 1.25 and so column 1. The clamp puts a point
        // lying exactly on the right or lower edge into the last cell.
        int cx = std::clamp(static_cast<int>(p.x * kGrid / size.width), 0, kGrid - 1);
        int cy = std::clamp(static_cast<int>(p.y * kGrid / size.height), 0, kGrid - 1);
        cells[cy * kGrid + cx]++;
    }
    int filled = static_cast<int>(std::count_if(cells.begin(), cells.end(), [](int n) { return n >= 2; }));
    return static_cast<float>(filled) / (kGrid * kGrid);
}

// A feature counts as repeated when a near-identical descriptor sits somewhere else on the page.
float RepeatedShare(const FeatureSet& f) {
    if (f.points.size() < 3) return 0;
    cv::BFMatcher matcher(cv::NORM_HAMMING);
    std::vector<std::vector<cv::DMatch>> knn;
    // The set is matched against itself, so one of the four neighbours is normally the feature
    // itself and three remain for look-alikes.
    matcher.knnMatch(f.descriptors, f.descriptors, knn, 4);
    int repeated = 0;
    for (std::size_t i = 0; i < knn.size(); ++i)
        for (const auto& m : knn[i]) {
            if (m.trainIdx == static_cast<int>(i)) continue;
            if (cv::norm(f.points[i] - f.points[m.trainIdx]) < 12) continue;  // same spot, other scale
            if (m.distance < kRepeatDistance) ++repeated;
            // Neighbours arrive sorted by distance, so the first one found elsewhere on the page
            // decides and the rest cannot be closer.
            break;
        }
    return static_cast<float>(repeated) / static_cast<float>(f.points.size());
}

// Count and spread come from a dense extraction made just for the rating, while the repeated share
// is measured on the reference features passed in.
ImageQuality RateWorking(const std::string& name, const cv::Mat& working, const FeatureSet& reference) {
    ImageQuality q;
    q.name = name;
    FeatureSet dense = FeatureExtractor::Dense(working, kRatingFeatures);
    q.featureCount = static_cast<int>(dense.points.size());
    q.spread = Spread(dense.points, working.size());
    q.repeatedShare = RepeatedShare(reference);
    // Texture counts in full from 500 features on. With 320 features it is 0.64, whose root is
    // 0.8; a spread of 0.75 and no repeats make the score 0.6, and five times that is a rating of
    // 3.
    float texture = std::min(1.0f, q.featureCount / 500.0f);
    float score = std::sqrt(texture) * q.spread * (1.0f - q.repeatedShare);
    q.rating = std::clamp(static_cast<int>(std::lround(5 * score)), 0, 5);
    // Each warning has its own limit and does not depend on the rating, so one page can collect
    // several.
    if (q.featureCount < 150)
        q.warnings.push_back("too little texture: " + std::to_string(q.featureCount) +
                             " features (150 or more recognise reliably)");
    if (q.spread < 0.5f)
        q.warnings.push_back("features cover only " + Percent(q.spread) +
                             " of the page; it is lost as soon as that part is hidden");
    if (q.repeatedShare > 0.25f)
        q.warnings.push_back("repeated patterns: " + Percent(q.repeatedShare) +
                             " of the features have a look-alike elsewhere on the page");
    return q;
}

// Aims at about 30 descriptors per word, with each further level standing for ten times as many
// words: 30000 descriptors give 1000 words and depth 3. The inner max keeps the logarithm defined
// for an empty sample, which ends up at depth 1.
int VocabularyDepth(int descriptors) {
    double words = std::max(1.0, descriptors / 30.0);
    return std::clamp(static_cast<int>(std::lround(std::log10(words))), 1, 4);
}

cv::Mat TrainingSample(const std::vector<TargetModel>& targets) {
    cv::Mat all;
    for (const auto& t : targets)
        if (!t.descriptors.empty()) all.push_back(t.descriptors);
    if (all.rows <= kMaxTrainingDescriptors) return all;
    cv::Mat sample;
    // Evenly spaced rows let early and late targets contribute in proportion to their size. With
    // 500000 rows the step is 2.5, which picks rows 0, 2, 5, 7 and so on.
    double step = static_cast<double>(all.rows) / kMaxTrainingDescriptors;
    for (int i = 0; i < kMaxTrainingDescriptors; ++i) sample.push_back(all.row(static_cast<int>(i * step)));
    return sample;
}

}  // namespace

bool DataSetBuilder::Add(const std::string& name, const Image& image, float printedWidth, float printedHeight) {
    if (name.empty()) {
        error_ = "a target needs a name";
        return false;
    }
    for (const auto& e : entries_)
        if (e.name == name) {
            error_ = "target '" + name + "' is given twice";
            return false;
        }
    if (image.Empty() || image.width < 16 || image.height < 16) {
        error_ = "target '" + name + "' has no usable image";
        return false;
    }
    if (!(printedWidth > 0) || !std::isfinite(printedWidth) || printedHeight < 0 || !std::isfinite(printedHeight)) {
        error_ = "target '" + name + "' needs a positive printed width";
        return false;
    }
    // Multiplying first keeps the division in floating point: a width of 0.2 and an image of 800 x
    // 1000 pixels give a height of 0.25.
    float height = printedHeight > 0 ? printedHeight : printedWidth * image.height / image.width;
    entries_.push_back({name, FromMat(FeatureExtractor::WorkingImage(ToGray(image))), printedWidth, height,
                        keepPictures_ ? PagePictureJpeg(image) : std::vector<std::uint8_t>{}});
    return true;
}

ImageQuality DataSetBuilder::Rate(const std::string& name, const Image& image) {
    cv::Mat working = FeatureExtractor::WorkingImage(ToGray(image));
    return RateWorking(name, working, FeatureExtractor::Reference(working));
}

bool DataSetBuilder::Build(const std::string& xmlPath, BuildReport& report) {
    if (entries_.empty()) {
        error_ = "no target images were added";
        return false;
    }
    DataSetContent content;
    // The result vectors get their full size before the parallel part, so each thread writes only
    // the elements of its own range and no vector grows meanwhile.
    content.targets.resize(entries_.size());
    report.images.assign(entries_.size(), {});
    std::vector<std::vector<std::uint8_t>> jpegs(entries_.size());
    ParallelFor(static_cast<int>(entries_.size()), [&](int begin, int end) {
        for (int i = begin; i < end; ++i) {
            const Entry& e = entries_[i];
            cv::Mat working = AsMat(e.working);
            FeatureSet f = FeatureExtractor::Reference(working);
            TargetModel& t = content.targets[i];
            t.name = e.name;
            t.width = e.width;
            t.height = e.height;
            t.imageWidth = working.cols;
            t.imageHeight = working.rows;
            t.points = f.points;
            // A page without features still gets a matrix of 32 columns, so the descriptor layout
            // is the same for all targets.
            t.descriptors = f.descriptors.empty() ? cv::Mat(0, 32, CV_8U) : f.descriptors;
            report.images[i] = RateWorking(e.name, working, f);
            cv::Mat picture = FeatureExtractor::WorkingImage(working, FeatureExtractor::kPictureSize);
            cv::imencode(".jpg", picture, jpegs[i], {cv::IMWRITE_JPEG_QUALITY, kJpegQuality});
        }
    });
    cv::Mat sample = TrainingSample(content.targets);
    content.vocabulary = Vocabulary::Train(sample, 10, VocabularyDepth(sample.rows), 0x5EED);
    // words[r] belongs to points[r] and descriptor row r. WriteTarget and BuildIndex both rely on
    // this pairing.
    for (auto& t : content.targets) {
        t.words.resize(t.points.size());
        for (int r = 0; r < t.descriptors.rows; ++r) t.words[r] = content.vocabulary.Quantize(t.descriptors.ptr(r));
    }
    std::error_code ec;
    std::filesystem::path parent = std::filesystem::path(xmlPath).parent_path();
    // The result is not checked here: if the folder cannot be created, the write below fails and
    // reports it.
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    std::vector<std::vector<std::uint8_t>> pictures;
    for (const Entry& e : entries_)
        if (!e.picture.empty()) pictures.push_back(e.picture);
    // Pictures are matched to targets by position, so a partial list would shift them; Write takes
    // either none or one per target.
    if (pictures.size() != entries_.size()) pictures.clear();  // pages added before SetPagePictures
    if (!DataSetArchive::Write(xmlPath, content, jpegs, error_, pictures)) return false;
    report.databaseBytes = std::filesystem::file_size(DataSetArchive::DatabasePath(xmlPath), ec);
    return true;
}

}  // namespace tracking
