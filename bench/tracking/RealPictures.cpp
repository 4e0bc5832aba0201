/*
 * Measures how well the tracker finds and follows real pictures in simulated camera frames, and
 * hands each figure to the caller's add function. RealPictureFigures reads the pages and
 * backgrounds, builds datasets of several sizes that all contain those pages, and runs cold
 * recognition, recall, busy tables and wrong poses on them. Each run renders shots with known
 * corners, feeds them to a FrameProcessor of its own and compares the reported corners with the
 * true ones. Fixed seeds make the rendered shots repeat from run to run.
 */
#include "RealPictures.h"

#include "BenchPages.h"
#include "CameraShot.h"
#include "SearchDiagnosis.h"
#include "SequenceRun.h"

#include "platform/tracking/CvImage.h"
#include "platform/tracking/FrameProcessor.h"

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>

namespace tracking::bench {
namespace {

namespace fs = std::filesystem;

constexpr double kFps = 30;
constexpr double kRecognised = 5.0;  // corner error in pixels
constexpr double kWrongPose = 20.0;
// Relies on the sorted file names putting the photographs first; it only splits the printed counts
// and changes no verdict.
constexpr int kPhotographs = 12;  // the first targets of the set; manual pages follow

// Points at a local object of RealPictureFigures, so it is good only during that call. Null means
// no diagnosis, and every use tests for it or is reached only when it is set.
SearchDiagnosis* diagnosis = nullptr;  // --why: every frame is looked at, missed ones explained

std::string Fixed(double v, int digits) {
    char b[32];
    std::snprintf(b, sizeof b, "%.*f", digits, v);
    return b;
}

// pages and pictures run in parallel: the same index is the same picture, once as a dataset input
// and once as the source for RenderShot.
struct EvalSet {
    std::vector<NamedPage> pages;     // the targets, grey
    std::vector<cv::Mat> backgrounds;  // grey
    std::vector<cv::Mat> pictures;     // the targets' pictures as cv matrices
};

// A folder that cannot be opened gives an empty list, which Read turns into a failure. The sort
// matters because directory order is unspecified while the runs pick pages by index. Extensions
// are compared exactly, so ".JPG" is passed over.
std::vector<fs::path> PicturesIn(const fs::path& folder) {
    std::vector<fs::path> out;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec))
        if (e.path().extension() == ".png" || e.path().extension() == ".jpg") out.push_back(e.path());
    std::sort(out.begin(), out.end());
    return out;
}

bool Read(const fs::path& folder, EvalSet& set) {
    for (const auto& path : PicturesIn(folder / "pages")) {
        cv::Mat gray = cv::imread(path.string(), cv::IMREAD_GRAYSCALE);
        // An unreadable page fails the whole set, since skipping it would shift the index of every
        // later page; an unreadable background is merely left out.
        if (gray.empty()) return false;
        set.pictures.push_back(gray);
        set.pages.push_back({path.stem().string(), FromMat(gray)});
    }
    for (const auto& path : PicturesIn(folder / "backgrounds")) {
        cv::Mat gray = cv::imread(path.string(), cv::IMREAD_GRAYSCALE);
        if (!gray.empty()) set.backgrounds.push_back(gray);
    }
    return !set.pages.empty() && !set.backgrounds.empty();
}

Frame AsFrame(const cv::Mat& gray, double time) { return {FromMat(gray), time}; }

// The distance of the worst corner, not the mean, so one misplaced corner is enough to miss the
// limit. Both lists must run in the same corner order.
double CornerError(const TargetResult& got, const std::array<cv::Point2f, 4>& truth) {
    double worst = 0;
    for (int i = 0; i < 4; ++i)
        worst = std::max<double>(worst, std::hypot(got.corners[i].x - truth[i].x, got.corners[i].y - truth[i].y));
    return worst;
}

// The result points into r.targets and lives no longer than r does. Null means the page was not
// reported.
const TargetResult* Named(const FrameResult& r, const std::string& name) {
    for (const auto& t : r.targets)
        if (t.name == name) return &t;
    return nullptr;
}

// A new processor has seen no frames, so trials do not help each other. Frame size and view angle
// repeat those of the simulated camera and must change together with them; the lens distortion is
// not passed on.
std::unique_ptr<FrameProcessor> Processor(const std::shared_ptr<DataSet>& ds) {
    auto p = std::make_unique<FrameProcessor>();
    p->SetIntrinsics(CameraIntrinsics::FromFieldOfView(640, 480, 60));
    p->SetDataSets({ds});
    return p;
}

// A page placement that keeps the page inside the frame, with a random turn in the picture.
ShotSettings Placed(ShotSettings s, std::mt19937_64& rng) {
    std::uniform_real_distribution<double> u(-1, 1);
    // How far the centre may move from the middle, less for larger pages. A share of 0.25 allows
    // 0.3 across and 0.18 down; a share of 0.5 allows 0.15 across and, clamped from -0.09, nothing
    // down.
    double across = std::max(0.0, 0.45 - 0.6 * s.widthShare), down = std::max(0.0, 0.45 - 0.6 * s.widthShare * 1.8);
    s.centre = {0.5 + across * u(rng), 0.5 + down * u(rng)};
    s.rollDegrees = 15 * u(rng);
    s.turnDegrees = 10 * u(rng);
    s.motionAngle = 180 * u(rng);
    return s;
}

// Counts summed over trials: firstFrame is the part of within that was recognised on the page's
// first frame. wrong counts reported targets, so one frame can add several.
struct Outcome {
    int trials = 0, firstFrame = 0, within = 0, wrong = 0;
};

// One cold trial: a new tracker at a random moment of its search cycle sees the table, then
// the page for `frames` frames; recognised when a frame reports it within 5 pixels.
void ColdTrial(const EvalSet& set, const std::shared_ptr<DataSet>& ds, int page, ShotSettings s, int frames,
               std::uint64_t seed, Outcome& out) {
    std::mt19937_64 rng(seed);
    const cv::Mat& table = set.backgrounds[rng() % set.backgrounds.size()];
    s = Placed(s, rng);
    auto fp = Processor(ds);
    int lead = static_cast<int>(rng() % 2);  // the search's phase when the page appears
    ShotSettings empty = s;
    empty.showPage = false;
    for (int n = 0; n < lead; ++n) fp->Process(AsFrame(RenderShot(set.pictures[page], table, empty, seed).gray, n / kFps));
    ++out.trials;
    const std::string& name = set.pages[page].name;
    bool found = false;
    for (int n = 0; n < frames; ++n) {
        // Each frame has its own seed, so table crop, light and noise change while the placement
        // stays. The factor 31 keeps neighbouring trials apart as long as a trial has fewer than
        // 31 frames.
        Shot shot = RenderShot(set.pictures[page], table, s, seed * 31 + n);
        if (found) {  // only when diagnosing: the remaining frames are tallied too
            diagnosis->Look(*ds, page, shot, false);
            continue;
        }
        // Time runs on from the lead frames, so the processor sees one steady 30 frames per
        // second.
        FrameResult r = fp->Process(AsFrame(shot.gray, (lead + n) / kFps));
        for (const auto& t : r.targets)
            if (t.name != name) ++out.wrong;
        const TargetResult* got = Named(r, name);
        // The right name alone is not enough; a page reported 5 pixels or more off still counts as
        // not found, and the next frame gets its chance.
        found = got && CornerError(*got, shot.corners) < kRecognised;
        if (diagnosis) diagnosis->Look(*ds, page, shot, !found);
        if (found) {
            if (n == 0) ++out.firstFrame;
            ++out.within;
            // Without diagnosis the trial ends at the first success, so a trial adds at most 1 to
            // within. With diagnosis the loop goes on only to show the later frames to it, and the
            // counts stay the same.
            if (!diagnosis) return;
        }
    }
}

struct ColdCase {
    const char* name;
    ShotSettings shot;
    // -1 marks a case without a goal, whose figure is reported without a verdict.
    int goal;  // of 20
};

std::string Count(int n, int of) { return std::to_string(n) + "/" + std::to_string(of); }

void ColdRecognition(const EvalSet& set, const std::shared_ptr<DataSet>& ds, const AddFigure& add) {
    std::printf("real pictures: cold recognition (1,000 pages, 20 trials each, within 2 frames)\n");
    auto with = [](double share, double tilt) {
        ShotSettings s;
        s.widthShare = share;
        s.tiltDegrees = tilt;
        return s;
    };
    ShotSettings defocus = with(0.4, 30), blur = with(0.4, 30), glare = with(0.4, 20);
    defocus.defocusSigma = 2;
    blur.motionBlur = 9;
    glare.glare = 90;
    glare.curl = 0.03;
    const ColdCase cases[] = {
        {"page at 50 % of the frame width, tilted 45 degrees", with(0.5, 45), 18},
        {"page at 50 %, tilted 60 degrees", with(0.5, 60), 18},
        {"page at 25 % of the frame width, facing the camera", with(0.25, 0), 18},
        {"page at 15 %", with(0.15, 0), 15},
        {"page at 10 %", with(0.10, 0), 10},
        {"defocus (Gaussian sigma 2), tilted 30 degrees", defocus, 17},
        {"motion blur 9 px, tilted 30 degrees", blur, 17},
        {"glare spot and curled paper, tilted 20 degrees", glare, -1},
    };
    constexpr int kTrials = 20;
    int wrong = 0;
    for (std::size_t c = 0; c < std::size(cases); ++c) {
        Outcome out, photos;
        for (int i = 0; i < kTrials; ++i) {
            // Steps through the pages by 7 and starts each case 5 further on. With 24 pages, trial
            // 3 of case 1 takes (21 + 5) % 24 = page 2, a photograph.
            int page = static_cast<int>((i * 7 + c * 5) % set.pages.size());
            // out gathers all trials of the case, so the difference after the call is this trial's
            // own result, 0 or 1.
            int before = out.within;
            ColdTrial(set, ds, page, cases[c].shot, 2, 1000 * (c + 1) + static_cast<std::uint64_t>(i), out);
            if (page < kPhotographs) ++photos.trials, photos.within += out.within - before;
        }
        wrong += out.wrong;
        int goal = cases[c].goal;
        std::string value = Count(out.within, kTrials) + " (first frame " + Count(out.firstFrame, kTrials) +
                            "; photographs " + Count(photos.within, photos.trials) + ", manual pages " +
                            Count(out.within - photos.within, kTrials - photos.trials) + ")";
        // The last argument is 1 or 0 for a goal met or missed, and -1 where there is none.
        add(std::string("real: ") + cases[c].name, goal > 0 ? ">= " + Count(goal, kTrials) : "", value,
            goal > 0 ? out.within >= goal : -1);
    }
    add("real: frames reporting another page (cold trials)", "0", std::to_string(wrong), wrong == 0);
}

// Every real page once among `ds`'s pages, at a random size and tilt: found within 6 frames.
int Recall(const EvalSet& set, const std::shared_ptr<DataSet>& ds, std::uint64_t seed) {
    int found = 0;
    // The caller passes the same seed for each dataset, so sizes, tilts and trial seeds are the
    // same and only the other pages in the dataset differ.
    std::mt19937_64 rng(seed);
    std::uniform_real_distribution<double> u(0, 1);
    for (std::size_t page = 0; page < set.pages.size(); ++page) {
        ShotSettings s;
        s.widthShare = 0.2 + 0.3 * u(rng);
        s.tiltDegrees = 30 * u(rng);
        Outcome out;
        ColdTrial(set, ds, static_cast<int>(page), s, 6, rng(), out);
        found += out.within;
    }
    return found;
}

// A page lying on the table while the camera drifts over it; frames with the page within 5 px.
double FollowedShare(const EvalSet& set, const std::shared_ptr<DataSet>& ds, int page, const cv::Mat& table,
                     int frames, std::uint64_t seed) {
    // One processor for the whole run, so it can carry the page over from frame to frame, unlike
    // in the cold trials.
    auto fp = Processor(ds);
    int good = 0;
    for (int n = 0; n < frames; ++n) {
        ShotSettings s;
        // Slow sines give smooth motion. Over the 25 frames used by BusyTables the page grows from
        // 0.35 to about 0.40 of the frame width and its centre moves from 0.5 to 0.6.
        s.widthShare = 0.35 + 0.05 * std::sin(n / 20.0);
        s.tiltDegrees = 20 + 10 * std::sin(n / 25.0);
        s.centre = {0.5 + 0.1 * std::sin(n / 15.0), 0.5};
        Shot shot = RenderShot(set.pictures[page], table, s, seed + n);
        const TargetResult* got = Named(fp->Process(AsFrame(shot.gray, n / kFps)), set.pages[page].name);
        bool found = got && CornerError(*got, shot.corners) < kRecognised;
        good += found;
        if (diagnosis) diagnosis->Look(*ds, page, shot, !found);
    }
    return static_cast<double>(good) / frames;
}

void BusyTables(const EvalSet& set, const std::shared_ptr<DataSet>& ds, const AddFigure& add) {
    std::printf("real pictures: busy tables\n");
    // The chessboard is recognised by its width of 200 pixels alone; without such a picture the
    // first background takes its place.
    auto chess = std::find_if(set.backgrounds.begin(), set.backgrounds.end(), [](const cv::Mat& m) { return m.cols == 200; });
    cv::Mat board = chess != set.backgrounds.end() ? *chess : set.backgrounds.front();
    double share = 0;
    // The mean of four runs of 25 frames. Pages are picked by fixed index up to 20, so the set
    // must hold at least 21.
    for (int page : {0, 8, 14, 20}) share += FollowedShare(set, ds, page, board, 25, 77 + page) / 4;
    if (diagnosis) diagnosis->PrintTally("chessboard");
    add("real: a page on a chessboard table (1,000 pages), frames found within 5 px", "", Fixed(100 * share, 0) + " %",
        -1);
    // Tables without a page must not show one.
    int falsePages = 0, frames = 0;
    // Ten frames for each background, with seeds that do not overlap from one to the next.
    // RenderShot still needs a page to place, so the first picture is passed though it is not
    // drawn.
    for (std::size_t b = 0; b < set.backgrounds.size(); ++b) {
        auto fp = Processor(ds);
        ShotSettings s;
        s.showPage = false;
        for (int n = 0; n < 10; ++n, ++frames)
            falsePages += static_cast<int>(
                fp->Process(AsFrame(RenderShot(set.pictures[0], set.backgrounds[b], s, 500 + b * 10 + n).gray, n / kFps))
                    .targets.size());
    }
    add("real: pages reported on " + std::to_string(frames) + " frames of tables without a page", "0",
        std::to_string(falsePages), falsePages == 0);
}

// A followed page shrinking from half to 15 % of the frame width and back: frames that report
// it as found or followed with its corners more than 20 px off.
void WrongPoses(const EvalSet& set, const std::shared_ptr<DataSet>& ds, const AddFigure& add) {
    std::printf("real pictures: wrong poses\n");
    int wrong = 0, frames = 0, good = 0;
    for (int page : {1, 5, 13, 19}) {
        auto fp = Processor(ds);
        const cv::Mat& table = set.backgrounds[page % set.backgrounds.size()];
        for (int n = 0; n < 120; ++n, ++frames) {
            ShotSettings s;
            // One full cosine over the 120 frames: 0.5 at the start, 0.15 at frame 60 and back to
            // nearly 0.5 at the end.
            s.widthShare = 0.325 + 0.175 * std::cos(2 * 3.14159265358979 * n / 120);
            s.tiltDegrees = 15;
            s.centre = {0.5 + 0.15 * std::sin(n / 17.0), 0.5};
            Shot shot = RenderShot(set.pictures[page], table, s, 900 + page * 1000 + n);
            const TargetResult* got = Named(fp->Process(AsFrame(shot.gray, n / kFps)), set.pages[page].name);
            // A frame that does not report the page is no wrong pose; it only lowers the share of
            // good frames.
            if (!got) continue;
            double error = CornerError(*got, shot.corners);
            if (error < kRecognised) ++good;
            bool claimed = got->status == TrackingStatus::TRACKED || got->status == TrackingStatus::DETECTED ||
                           got->status == TrackingStatus::LIMITED;
            // An error from 5 to 20 pixels counts neither as good nor as wrong. Only a status that
            // claims to know the page's place can make a pose wrong.
            if (claimed && error > kWrongPose) ++wrong;
        }
    }
    add("real: page shrinking to 15 % and back, frames within 5 px", "", Fixed(100.0 * good / frames, 0) + " %", -1);
    add("real: frames reported found or followed with corners > 20 px off", "0", std::to_string(wrong), wrong == 0);
}

}  // namespace

bool RealPictureFigures(const fs::path& folder, bool quick, bool why, const AddFigure& add) {
    SearchDiagnosis looker;
    diagnosis = why ? &looker : nullptr;
    EvalSet set;
    if (!Read(folder, set)) {
        std::fprintf(stderr, "cannot read the evaluation set in %s (make it with scripts/tracking-eval)\n",
                     folder.string().c_str());
        return false;
    }
    fs::path work = ScratchFolder("pagelume-tracking-real");
    std::uintmax_t bytes = 0;
    double seconds = 0;
    // The order matters: the first set is the baseline for recall, and the second, of 1,000 pages,
    // serves all the other runs.
    std::vector<int> sizes{50, 1000};
    if (!quick) sizes.push_back(10000);
    std::vector<std::shared_ptr<DataSet>> sets;
    // BuildPages renders its pages in OpenCV's parallel loop, so all processors are used while
    // building. Afterwards the process-wide setting goes to one thread and stays there on return.
    cv::setNumThreads(cv::getNumberOfCPUs());
    for (int size : sizes) sets.push_back(BuildPages(size, work, bytes, seconds, set.pages));
    cv::setNumThreads(1);
    for (const auto& ds : sets)
        if (!ds) return false;
    ColdRecognition(set, sets[1], add);
    if (diagnosis) diagnosis->PrintTally("cold trials (1,000 pages)");
    std::printf("real pictures: recall by database size\n");
    std::string recall;
    int first = 0;
    for (std::size_t i = 0; i < sets.size(); ++i) {
        int found = Recall(set, sets[i], 4242);
        if (diagnosis) diagnosis->PrintTally(("recall among " + std::to_string(sets[i]->Targets().size())).c_str());
        if (i == 0) first = found;
        recall += (i ? " / " : "") + std::to_string(found);
        // Only the largest dataset is judged against the 50-page one; a size in between appears in
        // the text, as in "24 / 24 / 23", but does not affect the verdict.
        if (i + 1 == sets.size())
            add("real: " + std::to_string(set.pages.size()) + " pages among " + (quick ? "50 / 1,000" : "50 / 1,000 / 10,000") +
                    ", found within 6 frames",
                "as many as with 50", recall, found >= first);
    }
    BusyTables(set, sets[1], add);
    WrongPoses(set, sets[1], add);
    std::error_code ec;
    // Given an error code, the removal reports a failure there instead of throwing, and leftover
    // files do not change the result.
    fs::remove_all(work, ec);
    return true;
}

}  // namespace tracking::bench
