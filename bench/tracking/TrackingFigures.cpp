/*
 * Builds a 1,000-page and a 10,000-page set, measures tracking cost, recognition latency,
 * stability, robustness and two-page tracking on rendered sequences, and writes the results as a
 * table into a document. The measuring functions share one Bench, which supplies the sets, fresh
 * sources and processors, and collects the rows through Add in the order they run. Most sequences
 * go through RunSequence and are judged from its records; Latency instead keeps a simulated clock
 * of its own. The sets must exist before the first measurement, and OpenCV is limited to one
 * thread once they are built.
 */
#include "TrackingFigures.h"

#include "BenchPages.h"
#include "RealPictures.h"
#include "SequenceRun.h"

#include <opencv2/core.hpp>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>

namespace tracking::bench {
namespace {

namespace fs = std::filesystem;

constexpr double kFps = 30;
constexpr double kPi = 3.14159265358979323846;
// In pixels, and exclusive: an error of exactly 5.0 does not count as within tolerance.
constexpr double kCornerTolerance = 5.0;

struct Figure {
    std::string measure, goal, value;
    int met;  // 1 met, 0 not met, -1 no goal
};

std::string Fixed(double v, int digits = 1) {
    char b[32];
    std::snprintf(b, sizeof b, "%.*f", digits, v);
    return b;
}

std::string Percent(double share) { return Fixed(100 * share, 0) + " %"; }

// State shared by the measurements. Source and Processor return new objects on each call, so no
// tracked page or effect carries over from one run to the next.
struct Bench {
    CameraIntrinsics k = CameraIntrinsics::FromFieldOfView(640, 480, 60);
    std::shared_ptr<DataSet> pages1k, pages10k;
    std::vector<Figure> figures;

    // Callers pass a comparison as met, which becomes 1 or 0, or -1 when there is no goal. The row
    // is printed before its strings are moved into the list.
    void Add(std::string measure, std::string goal, std::string value, int met) {
        std::printf("  %-58s %-14s %s\n", measure.c_str(), value.c_str(), met == 0 ? "(goal not met)" : "");
        std::fflush(stdout);
        figures.push_back({std::move(measure), std::move(goal), std::move(value), met});
    }

    std::unique_ptr<SyntheticSource> Source(std::initializer_list<int> seeds, std::uint32_t background = 3) const {
        auto s = std::make_unique<SyntheticSource>(k, background);
        for (int seed : seeds) s->AddPage(PageName(seed), BenchPage(seed), kPageWidth);
        return s;
    }

    std::unique_ptr<FrameProcessor> Processor(std::shared_ptr<DataSet> ds, int maxTargets = 4) const {
        TrackerSettings settings;
        settings.maxTargets = maxTargets;
        auto p = std::make_unique<FrameProcessor>(settings);
        p->SetIntrinsics(k);
        p->SetDataSets({ds});
        return p;
    }
};

// A hand-held page: drifting, turning and tilting gently around a base size.
Pose HandHeld(const SyntheticSource& s, double t, double share = 0.45, double tiltBase = 12) {
    // Each motion has its own period (4, 3.3, 7, 5 and 6 s), so they do not repeat in step. With
    // the defaults the width share runs from 0.37 to 0.53 and the tilt from 0 to 24 degrees.
    glm::vec2 centre(static_cast<float>(0.5 + 0.1 * std::sin(2 * kPi * t / 4)),
                     static_cast<float>(0.5 + 0.07 * std::sin(2 * kPi * t / 3.3)));
    return s.PoseForWidth(kPageWidth, share + 0.08 * std::sin(2 * kPi * t / 7), centre,
                          tiltBase + 12 * std::sin(2 * kPi * t / 5), 6 * std::sin(2 * kPi * t / 6));
}

// Keyframes a path every sixth of a second.
void Keyframe(SyntheticSource& s, const std::string& name, double seconds, const std::function<Pose(double)>& path) {
    s.Show(name, 0, path(0));
    // Adding 1/6 again and again gathers rounding error; the slack of 1e-9 keeps the last keyframe
    // at t = seconds, which is the 60th step for 10 s.
    for (double t = 1.0 / 6; t <= seconds + 1e-9; t += 1.0 / 6) s.MoveTo(name, t, path(t));
}

// Takes one timing field from the records, leaving out the first `from`. When `from` reaches the
// record count the result is empty.
std::vector<double> Column(const std::vector<FrameRecord>& records, int from, double FrameRecord::*field) {
    std::vector<double> v;
    for (std::size_t i = from; i < records.size(); ++i) v.push_back(records[i].*field);
    return v;
}

double Max(const std::vector<double>& v) { return v.empty() ? 0 : *std::max_element(v.begin(), v.end()); }

// Share of frames showing the page whose reported corners are within tolerance of the truth.
double ShareWithin(const std::vector<FrameRecord>& records, const std::string& name, int from) {
    // Frames whose truth lacks the page are left out of both counts. A frame that shows it but has
    // no result counts as shown and not good, so losing the page lowers the share.
    int shown = 0, good = 0;
    for (std::size_t i = from; i < records.size(); ++i) {
        for (const auto& truth : records[i].truth) {
            if (truth.name != name) continue;
            ++shown;
            const TargetResult* got = Find(records[i], name);
            if (got && CornerError(*got, truth) < kCornerTolerance) ++good;
        }
    }
    return shown ? static_cast<double>(good) / shown : 0;
}

// Timing statistics of one run; a sequence is run kRuns times and each statistic's median
// over the runs is reported, so that one disturbance by another process does not decide it.
constexpr int kRuns = 3;

// Times and MedianOfRuns fill this by position, and every field is a double, so a changed order
// here would still compile and mix up the figures. Change all three together.
struct Timing {
    double trackMedian = 0, trackP99 = 0, trackMax = 0, searchMax = 0, searchP99 = 0, searchMedian = 0, totalMedian = 0,
           totalP99 = 0, totalMax = 0;
};

Timing Times(const std::vector<FrameRecord>& records, int from) {
    auto tracking = Column(records, from, &FrameRecord::trackingMs);
    auto search = Column(records, from, &FrameRecord::searchMs);
    auto total = Column(records, from, &FrameRecord::totalMs);
    return {Percentile(tracking, 50), Percentile(tracking, 99), Max(tracking), Max(search), Percentile(search, 99),
            Percentile(search, 50), Percentile(total, 50), Percentile(total, 99), Max(total)};
}

// Takes the median of each statistic on its own, so the returned Timing can combine values from
// different runs. With three runs the percentile rank is 1, the middle value.
Timing MedianOfRuns(const std::vector<Timing>& runs) {
    auto median = [&](double Timing::*f) {
        std::vector<double> v;
        for (const auto& r : runs) v.push_back(r.*f);
        return Percentile(v, 50);
    };
    return {median(&Timing::trackMedian), median(&Timing::trackP99),    median(&Timing::trackMax),
            median(&Timing::searchMax),
            median(&Timing::searchP99),   median(&Timing::searchMedian), median(&Timing::totalMedian),
            median(&Timing::totalP99),    median(&Timing::totalMax)};
}

void TrackingCost(Bench& b) {
    std::printf("tracking one page (1,000 pages active; median of %d runs)\n", kRuns);
    // The first 10 frames, a third of a second, are left out so that the initial recognition does
    // not enter the tracking statistics.
    const int seed = 7, from = 10;
    // With a limit of 4 there is room for more pages, so the search goes on beside the tracking.
    // With a limit of 1 the followed page takes the only place, and the run gives the cost without
    // the search.
    for (int maxTargets : {4, 1}) {
        std::vector<Timing> runs;
        double share = 0;
        for (int run = 0; run < kRuns; ++run) {
            auto src = b.Source({seed});
            Keyframe(*src, PageName(seed), 10, [&](double t) { return HandHeld(*src, t); });
            auto fp = b.Processor(b.pages1k, maxTargets);
            auto records = RunSequence(*src, *fp, 300, kFps);
            runs.push_back(Times(records, from));
            // Overwritten on each run, so the row below reports the last run's share, whereas the
            // timings are medians over the runs.
            share = ShareWithin(records, PageName(seed), from);
        }
        Timing t = MedianOfRuns(runs);
        if (maxTargets == 1) {
            b.Add("tracking only (search off), whole frame median / p99", "",
                  Fixed(t.totalMedian, 2) + " / " + Fixed(t.totalP99, 2) + " ms", -1);
            continue;
        }
        b.Add("tracking one page, median per frame", "<= 5 ms", Fixed(t.trackMedian, 2) + " ms", t.trackMedian <= 5);
        b.Add("tracking one page, p99 per frame", "<= 8 ms", Fixed(t.trackP99, 2) + " ms", t.trackP99 <= 8);
        b.Add("search for other pages, most added to one frame", "<= 5 ms", Fixed(t.searchMax, 2) + " ms",
              t.searchMax <= 5);
        b.Add("search for other pages, median / p99 added", "",
              Fixed(t.searchMedian, 2) + " / " + Fixed(t.searchP99, 2) + " ms", -1);
        b.Add("whole frame (tracking + search), median / p99", "",
              Fixed(t.totalMedian, 2) + " / " + Fixed(t.totalP99, 2) + " ms", -1);
        b.Add("hand-held page, frames with corner error < 5 px", "", Percent(share), -1);
    }
}

// Simulated latency on one core: frames arrive at 30 Hz and the worker always takes the newest.
struct LatencyResult {
    // Holds trials - missed entries, so a median over this list alone would hide the failures;
    // MedianLatency adds them back.
    std::vector<double> latencies;  // ms, only for recognised trials
    int trials = 0, missed = 0, wrong = 0;
};

// Each trial starts at a random moment of the search cycle (a random number of empty
// frames first) and the page appears at a random moment between two frames; a trial
// never recognised within 2 s counts as a failure. `minArea`..`maxArea` is the range of
// the page's share of the frame area the trial picks from.
LatencyResult Latency(Bench& b, const std::shared_ptr<DataSet>& ds, int pageCount, double minArea, double maxArea,
                      int trials) {
    LatencyResult out;
    // The fixed seed and the same number of draws in each trial give every call the same sequence.
    // Two calls with equal area limits therefore use the same sizes, positions and angles, which
    // makes the 1,000 and 10,000-page results comparable.
    std::mt19937 rng(1234);
    std::uniform_real_distribution<double> u(0, 1);
    for (int trial = 0; trial < trials; ++trial) {
        // Steps through the set in a scattered order: with 1,000 pages the trials use 13, 932, 851
        // and so on. 7919 shares no factor with 1,000 or 10,000, so 30 trials pick 30 different
        // pages.
        int seed = static_cast<int>((trial * 7919L + 13) % pageCount);
        auto src = b.Source({seed}, static_cast<std::uint32_t>(trial + 5));
        double aspect = 800.0 / 566.0;
        double areaShare = minArea + (maxArea - minArea) * u(rng);
        // The area is width * width * aspect, solved here for the width. A share of 0.25 gives
        // sqrt(76800 / 1.413) = 233 px, or 0.364 of the frame width.
        double widthPx = std::sqrt(areaShare * 640 * 480 / aspect);
        double share = widthPx / 640;
        // The centre may move only as far as the page fits with 5 % to spare. At a width share of
        // 0.364 the span is 0.586, so cx lies between 0.207 and 0.793. A page too large for that
        // is centred by the max with 0.
        float cx = static_cast<float>(0.5 + (u(rng) - 0.5) * std::max(0.0, 1 - share - 0.05));
        float cy = static_cast<float>(0.5 + (u(rng) - 0.5) * std::max(0.0, 1 - widthPx * aspect / 480 - 0.05));
        // Falls between 0 and two frame intervals. Draws of 1 and 0.4 give 46.7 ms, so frame 2 at
        // 66.7 ms is the first that can show the page, and 20 ms of waiting count towards the
        // latency.
        double appears = (static_cast<int>(rng() % 2) + u(rng)) / kFps;
        src->Show(PageName(seed), appears,
                  src->PoseForWidth(kPageWidth, share, {cx, cy}, (u(rng) - 0.5) * 40, (u(rng) - 0.5) * 30));
        auto fp = b.Processor(ds);
        // Simulated time at which the worker is free for its next frame.
        double freeAt = 0;
        long last = -1;
        bool found = false;
        ++out.trials;
        while (freeAt < appears + 2.0 && !found) {
            // Picks the newest frame that has arrived, but never one already processed. If frame 0
            // takes 50 ms, frame 1 is next and starts at 50 ms; if it takes 10 ms, the worker
            // waits until frame 1 arrives at 33.3 ms. The 1e-9 stops rounding from dropping a
            // frame that arrives exactly at freeAt.
            long n = std::max(last + 1, static_cast<long>(std::floor(freeAt * kFps + 1e-9)));
            double start = std::max(freeAt, n / kFps);
            Frame frame;
            src->Read(n / kFps, frame);
            auto t0 = std::chrono::steady_clock::now();
            FrameResult r = fp->Process(frame);
            // The measured processing time advances the simulated clock. Rendering in Read happens
            // before t0 and costs no simulated time.
            freeAt = start + std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            last = n;
            for (const auto& t : r.targets) {
                if (t.name == PageName(seed)) found = true;
                else ++out.wrong;
            }
        }
        // The latency ends when processing of the recognising frame ends, so it includes waiting
        // for the frame, earlier frames that failed and the last call to Process.
        if (found) out.latencies.push_back((freeAt - appears) * 1000);
        else ++out.missed;
    }
    return out;
}

constexpr double kNever = 1e9;  // the latency a trial never recognised counts with

// The median latency with failed trials counted as never recognised (kNever).
double MedianLatency(const LatencyResult& r) {
    std::vector<double> all = r.latencies;
    all.insert(all.end(), r.missed, kNever);
    std::sort(all.begin(), all.end());
    // For an even count this is the upper of the two middle values. With 30 trials it is the 16th
    // smallest: 14 misses still give a real latency, while 15 give kNever.
    return all.empty() ? kNever : all[all.size() / 2];
}

std::string MedianWithMisses(const LatencyResult& r) {
    double median = MedianLatency(r);
    return median >= kNever ? "not recognised" : Fixed(median, 0) + " ms";
}

// Divides by all trials, so misses count as too slow: 28 recognised in time out of 30 give 0.93.
double ShareBelow(const LatencyResult& r, double ms) {
    int n = static_cast<int>(std::count_if(r.latencies.begin(), r.latencies.end(), [&](double v) { return v <= ms; }));
    return r.trials ? static_cast<double>(n) / r.trials : 0;
}

void Recognition(Bench& b, std::uintmax_t bytes1k, std::uintmax_t bytes10k) {
    std::printf("recognition\n");
    constexpr int kTrials = 30;
    // Makes the suffix after a percentage, such as " of 30 (2 never)". It uses kTrials, so each
    // Latency call it describes must run that many trials.
    auto trials = [&](const LatencyResult& r) {
        return " of " + std::to_string(kTrials) + (r.missed ? " (" + std::to_string(r.missed) + " never)" : "");
    };
    auto big1k = Latency(b, b.pages1k, 1000, 0.25, 0.25, kTrials);
    double median1k = MedianLatency(big1k);
    b.Add("1,000 pages, page at 25 % of the frame: recognised within 200 ms", "all trials",
          Percent(ShareBelow(big1k, 200)) + trials(big1k), ShareBelow(big1k, 200) >= 1.0);
    b.Add("1,000 pages, 25 %: median / worst latency", "",
          MedianWithMisses(big1k) + " / " + (big1k.missed ? "never" : Fixed(Max(big1k.latencies), 0) + " ms"), -1);
    auto small1k = Latency(b, b.pages1k, 1000, 0.10, 0.10, kTrials);
    b.Add("1,000 pages, page at 10 %: recognised within 500 ms (stretch)", "all trials",
          Percent(ShareBelow(small1k, 500)) + trials(small1k), ShareBelow(small1k, 500) >= 1.0);
    b.Add("1,000 pages, 10 %: median latency", "", MedianWithMisses(small1k), -1);
    auto random1k = Latency(b, b.pages1k, 1000, 0.05, 0.45, kTrials);
    auto random10k = Latency(b, b.pages10k, 10000, 0.05, 0.45, kTrials);
    // The suffix gives the misses of the 10,000-page run only.
    b.Add("1,000 / 10,000 pages, random size (5-45 % of the area): within 200 ms", "",
          Percent(ShareBelow(random1k, 200)) + " / " + Percent(ShareBelow(random10k, 200)) + trials(random10k), -1);
    auto big10k = Latency(b, b.pages10k, 10000, 0.25, 0.25, kTrials);
    double median10k = MedianLatency(big10k);
    // A ratio of 0 stands for no valid comparison, when either median is kNever. The goal
    // therefore also asks for a ratio above 0, or a failed recognition would pass as less than 2.
    double ratio = median1k > 0 && median1k < kNever && median10k < kNever ? median10k / median1k : 0;
    b.Add("10,000 pages, 25 %: median latency (x of 1,000 pages)", "< 2 x",
          MedianWithMisses(big10k) + " (" + Fixed(ratio, 2) + " x)", ratio > 0 && ratio < 2);
    b.Add("10,000 pages, 25 %: recognised within 200 ms", "", Percent(ShareBelow(big10k, 200)) + trials(big10k), -1);
    int wrong = big1k.wrong + small1k.wrong + big10k.wrong + random1k.wrong + random10k.wrong;
    b.Add("frames reporting a page that is not shown (all trials)", "0", std::to_string(wrong), wrong == 0);
    // Megabytes are 1e6 bytes here. The large set is divided by 10 to give its size per 1,000
    // pages, so 150,000,000 bytes count as 15 MB.
    double mb1k = bytes1k / 1e6, mbPer1kOf10k = bytes10k / 1e6 / 10;
    b.Add(".dat store per 1,000 pages (1,000 / 10,000-page sets)", "< 20 MB",
          Fixed(mb1k, 1) + " / " + Fixed(mbPer1kOf10k, 1) + " MB", mb1k < 20 && mbPer1kOf10k < 20);
}

void Stability(Bench& b) {
    std::printf("stability\n");
    const int seed = 21;
    auto src = b.Source({seed});
    src->Show(PageName(seed), 0, src->PoseForWidth(kPageWidth, 0.45, {0.5f, 0.5f}, 20, 5));
    src->SetEffects([](double) {
        SyntheticEffects fx;
        fx.noiseSigma = 2.0;
        return fx;
    });
    auto fp = b.Processor(b.pages1k);
    auto records = RunSequence(*src, *fp, 150, kFps);
    std::vector<glm::dvec2> sum(4, glm::dvec2(0));
    std::vector<std::array<glm::vec2, 4>> seen;
    // Skips the first second, 30 frames, so that recognition and settling do not count as jitter.
    // Frames without a result add nothing to the average.
    for (std::size_t i = 30; i < records.size(); ++i)
        if (const TargetResult* t = Find(records[i], PageName(seed))) seen.push_back(t->corners);
    for (const auto& c : seen)
        for (int i = 0; i < 4; ++i) sum[i] += glm::dvec2(c[i]);
    // Jitter is measured about each corner's own mean position, not the truth, so a constant
    // offset does not show here; the worst corner error below reveals it. Corners that each stay
    // 0.3 px from their mean give an RMS of 0.3.
    double squared = 0;
    for (const auto& c : seen)
        for (int i = 0; i < 4; ++i) {
            glm::dvec2 d = glm::dvec2(c[i]) - sum[i] / static_cast<double>(seen.size());
            squared += glm::dot(d, d);
        }
    // With no result at all the value is 99, so the goal fails instead of passing on an empty sum.
    double rms = seen.empty() ? 99 : std::sqrt(squared / (4.0 * seen.size()));
    b.Add("still page, corner jitter (noise sigma 2)", "<= 0.5 px RMS", Fixed(rms, 3) + " px", rms <= 0.5);
    double bias = 0;
    // Reading truth[0] relies on the source holding this one page, shown from time 0 and never
    // hidden.
    for (std::size_t i = 30; i < records.size(); ++i)
        if (const TargetResult* t = Find(records[i], PageName(seed))) bias = std::max(bias, CornerError(*t, records[i].truth[0]));
    b.Add("still page, worst corner error against the truth", "", Fixed(bias, 2) + " px", -1);

    // Brief losses: the page vanishes for three frames while moving slowly, then returns.
    std::vector<double> regain;
    for (int trial = 0; trial < 10; ++trial) {
        auto s = b.Source({seed});
        // Each trial hides the page one frame later than the one before. Trial 0 hides it at 1.0 s
        // and returns it at 1.1 s, so frames 30 to 32 lack it and frame 33 is the first to show it
        // again.
        double hideAt = (30 + trial) / kFps, backAt = hideAt + 3 / kFps;
        auto path = [&](double t) { return HandHeld(*s, t * 0.5, 0.4); };
        Keyframe(*s, PageName(seed), 3, path);
        s->Hide(PageName(seed), hideAt);
        s->Show(PageName(seed), backAt, path(backAt));
        for (double t = backAt + 1.0 / 6; t <= 3; t += 1.0 / 6) s->MoveTo(PageName(seed), t, path(t));
        auto p = b.Processor(b.pages1k);
        auto rec = RunSequence(*s, *p, 80, kFps);
        // Rounding is needed because backAt * kFps can land just below the whole number, and a
        // plain cast would then start one frame early. The 99 stays if the page is never regained,
        // which fails the goal.
        int back = static_cast<int>(std::lround(backAt * kFps)), frames = 99;
        for (int n = back; n < static_cast<int>(rec.size()); ++n) {
            const TargetResult* t = Find(rec[n], PageName(seed));
            // A result with no points does not end the loss. Success in the returning frame itself
            // counts as 1, so the goal of 3 allows two more frames.
            if (t && t->points > 0) {
                frames = n - back + 1;
                break;
            }
        }
        regain.push_back(frames);
    }
    b.Add("brief loss (3 frames): frames until tracked again, worst of 10", "<= 3", Fixed(Max(regain), 0),
          Max(regain) <= 3);
}

// One condition to test: how the page moves and what the camera does to the picture. An empty
// `effects` leaves the source's effects unset.
struct RobustCase {
    std::string name;
    std::function<Pose(const SyntheticSource&, double)> path;
    std::function<SyntheticEffects(double)> effects;
};

// A page panned sideways with a sinusoid of `amplitude` (share of the frame width) and
// `period` seconds, filmed with a 1/30 s shutter.
RobustCase Blurred(const char* name, double amplitude, double period) {
    // The lambdas copy amplitude and period because they outlive this call. The peak speed is 2 pi
    // * amplitude * 640 / period: 0.1 and 2 s give about 201 px/s, which smears the page by some
    // 6.7 px during the exposure.
    return {name,
            [=](const SyntheticSource& s, double t) {
                float x = static_cast<float>(0.5 + amplitude * std::sin(2 * kPi * t / period));
                return s.PoseForWidth(kPageWidth, 0.4, {x, 0.5f}, 10, 0);
            },
            [](double) {
                SyntheticEffects fx;
                fx.exposure = 1.0 / 30;
                return fx;
            }};
}

void Robustness(Bench& b) {
    std::printf("robustness (share of frames with corner error < 5 px, first 10 frames excluded)\n");
    const int seed = 42;
    const std::string name = PageName(seed);
    auto slow = [](const SyntheticSource& s, double t) { return HandHeld(s, t * 0.6, 0.45, 10); };
    const RobustCase cases[] = {
        {"tilt up to 60 degrees",
         [](const SyntheticSource& s, double t) {
             // Starts flat, reaches 60 degrees at 2.5 s and is flat again at 5 s, so the 5 s run
             // covers one full cycle.
             return s.PoseForWidth(kPageWidth, 0.45, {0.5f, 0.5f}, 30 - 30 * std::cos(2 * kPi * t / 5), 5);
         },
         {}},
        {"scale from 15 % to 90 % of the frame width",
         [](const SyntheticSource& s, double t) {
             double share = 0.525 - 0.375 * std::cos(2 * kPi * t / 5);
             return s.PoseForWidth(kPageWidth, share, {0.5f, 0.5f}, 5, 0);
         },
         {}},
        Blurred("motion blur, pan at up to 200 px/s (1/30 s exposure)", 0.1, 2.0),
        Blurred("motion blur, pan at up to 300 px/s", 0.15, 2.0),
        Blurred("motion blur, pan at up to 540 px/s", 0.2, 1.5),
        {"noise (sigma 8 grey levels)", slow,
         [](double) {
             SyntheticEffects fx;
             fx.noiseSigma = 8;
             return fx;
         }},
        {"lighting change (gain 0.5 to 1.5, offset +-20)", slow,
         [](double t) {
             SyntheticEffects fx;
             // Gain and offset have different periods, 4 s and 3 s, so the run meets varied
             // combinations of the two.
             fx.gain = 1.0 + 0.5 * std::sin(2 * kPi * t / 4);
             fx.bias = 20 * std::sin(2 * kPi * t / 3);
             return fx;
         }},
        {"a hand sweeping across the page (up to 40 % hidden)", slow,
         [](double t) {
             SyntheticEffects fx;
             fx.handX = 0.5 + 0.45 * std::sin(2 * kPi * t / 4);
             fx.handY = 0.55;
             fx.handRadius = 0.12;
             return fx;
         }},
        {"page shrinking to 10 % of the frame width and back, moving", [](const SyntheticSource& s, double t) {
             double share = 0.175 + 0.075 * std::cos(2 * kPi * t / 5);
             glm::vec2 centre(static_cast<float>(0.5 + 0.2 * std::sin(2 * kPi * t / 4)), 0.5f);
             return s.PoseForWidth(kPageWidth, share, centre, 10, 5 * std::sin(t));
         },
         {}},
        {"together: tilt 45 degrees, noise sigma 6, gain 0.6 to 1.4", [](const SyntheticSource& s, double t) {
             return s.PoseForWidth(kPageWidth, 0.45, {0.5f, 0.5f}, 45 + 5 * std::sin(2 * kPi * t / 3), 5);
         },
         [](double t) {
             SyntheticEffects fx;
             fx.noiseSigma = 6;
             fx.gain = 1.0 + 0.4 * std::sin(2 * kPi * t / 4);
             return fx;
         }},
        {"50 % occlusion", slow,
         [name](double t) {
             SyntheticEffects fx;
             fx.occludedPage = name;
             // Nothing is hidden during the first second, so the page can be recognised whole. The
             // cover then grows to one half by 2 s and stays there for the rest of the run.
             fx.occludedShare = std::clamp((t - 1.0) * 0.5, 0.0, 0.5);
             return fx;
         }},
    };
    for (const auto& c : cases) {
        auto src = b.Source({seed});
        // Keyframe calls the path at once and does not keep it, so capturing the loop's locals by
        // reference is fine.
        Keyframe(*src, name, 5, [&](double t) { return c.path(*src, t); });
        if (c.effects) src->SetEffects(c.effects);
        auto fp = b.Processor(b.pages1k);
        auto records = RunSequence(*src, *fp, 150, kFps);
        b.Add(c.name, "report", Percent(ShareWithin(records, name, 10)), -1);
    }
}

void TwoPages(Bench& b) {
    std::printf("two pages together (median of %d runs)\n", kRuns);
    std::vector<Timing> runs;
    double shares[2] = {0, 0};
    for (int run = 0; run < kRuns; ++run) {
        auto src = b.Source({100, 101});
        for (int i = 0; i < 2; ++i)
            Keyframe(*src, PageName(100 + i), 10, [&, i](double t) {
                // The pages are 0.3 wide and sway together by 0.03. The left one reaches about
                // 0.46 at most and the right one begins at about 0.54, so they stay apart.
                float x = static_cast<float>((i == 0 ? 0.28 : 0.72) + 0.03 * std::sin(t));
                return src->PoseForWidth(kPageWidth, 0.3, {x, 0.5f}, 10 + 8 * std::sin(t), i == 0 ? 3 : -3);
            });
        auto fp = b.Processor(b.pages1k);
        auto records = RunSequence(*src, *fp, 300, kFps);
        int from = 0;
        while (from < static_cast<int>(records.size()) && records[from].result.targets.size() < 2) ++from;
        // Measuring starts two frames after the first frame that reports two targets, which keeps
        // the recognition phase out of the timings. The min keeps the index within the records.
        from = std::min<int>(from + 2, static_cast<int>(records.size()));
        runs.push_back(Times(records, from));
        for (int i = 0; i < 2; ++i) shares[i] = ShareWithin(records, PageName(100 + i), from);
    }
    Timing t = MedianOfRuns(runs);
    // The goal is judged on the worst frame, not on the median or p99 printed beside it.
    b.Add("two pages, tracking both: median / p99 / worst per frame", "<= 10 ms",
          Fixed(t.trackMedian, 2) + " / " + Fixed(t.trackP99, 2) + " / " + Fixed(t.trackMax, 2) + " ms",
          t.trackMax <= 10);
    b.Add("two pages, whole frame (with search) median / p99 / worst", "",
          Fixed(t.totalMedian, 2) + " / " + Fixed(t.totalP99, 2) + " / " + Fixed(t.totalMax, 2) + " ms", -1);
    b.Add("two pages, frames with corner error < 5 px (each)", "", Percent(shares[0]) + " / " + Percent(shares[1]), -1);
}

// The one-minute load average, which says how much other work shared the machine.
std::string LoadAverage() {
    // This path exists on Linux. Where it cannot be opened, the read leaves the string empty and
    // the table says "unknown".
    std::ifstream in("/proc/loadavg");
    std::string first;
    in >> first;
    return first.empty() ? "unknown" : first;
}

// A row without a goal (met = -1) gets an empty last cell. The load average is read during this
// call, so it should come after the measurements.
std::string Markdown(const Bench& b, double build1k, double build10k, double load10k) {
    std::ostringstream out;
    out << "| measure | goal | measured | |\n|---|---|---|---|\n";
    for (const auto& f : b.figures)
        out << "| " << f.measure << " | " << (f.goal.empty() ? "-" : f.goal) << " | " << f.value << " | "
            << (f.met == 1 ? "met" : f.met == 0 ? "**not met**" : "") << " |\n";
    out << "\nBuilding the 1,000-page set took " << Fixed(build1k, 1) << " s and the 10,000-page set "
        << Fixed(build10k, 1) << " s (all cores); loading the 10,000-page set takes " << Fixed(load10k, 2)
        << " s. Measured with OpenCV limited to one thread on a " << cv::getNumberOfCPUs()
        << "-core machine whose load average was " << LoadAverage() << " at the end of the run.\n";
    return out.str();
}

bool WriteInto(const std::string& docPath, const std::string& table) {
    const std::string begin = "<!-- figures:begin -->", end = "<!-- figures:end -->";
    std::ifstream in(docPath);
    std::string doc((std::istreambuf_iterator<char>(in)), {});
    auto a = doc.find(begin), z = doc.find(end);
    // The new block carries both markers again, so the next run finds and replaces it. A document
    // without a proper pair, or one that does not exist yet, gets a new section at its end.
    std::string block = begin + "\n" + table + end;
    if (a == std::string::npos || z == std::string::npos || z < a)
        doc += "\n## Figures\n\n" + block + "\n";
    else
        doc.replace(a, z + end.size() - a, block);
    std::string temp = docPath + ".part";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the rename. Renaming within the same folder replaces the document in one step.
    std::ofstream(temp) << doc;
    std::error_code ec;
    fs::rename(temp, docPath, ec);
    return !ec;
}

}  // namespace

// Returns 0 once the document is written, even when goals were missed; 1 means that a step failed.
// The document is touched only at the end, so an earlier failure leaves it as it was.
int WriteFigures(const std::string& docPath, const std::string& evalFolder) {
    Bench b;
    fs::path folder = ScratchFolder("pagelume-tracking-figures");
    std::uintmax_t bytes1k = 0, bytes10k = 0;
    double build1k = 0, build10k = 0;
    std::printf("building datasets...\n");
    b.pages1k = BuildPages(1000, folder, bytes1k, build1k);
    b.pages10k = BuildPages(10000, folder, bytes10k, build10k);
    if (!b.pages1k || !b.pages10k) return 1;
    auto t0 = std::chrono::steady_clock::now();
    DataSet reload;
    reload.Load(b.pages10k->Path(), StorageType::Absolute);
    double load10k = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    // Must come after the sets are built, which would otherwise lose their other cores, and before
    // the timings, which are meant for one thread.
    cv::setNumThreads(1);
    TrackingCost(b);
    Recognition(b, bytes1k, bytes10k);
    Stability(b);
    Robustness(b);
    TwoPages(b);
    if (!evalFolder.empty() && fs::is_directory(evalFolder) &&
        !RealPictureFigures(evalFolder, false, false, [&](std::string m, std::string g, std::string v, int met) {
            b.Add(std::move(m), std::move(g), std::move(v), met);
        }))
        return 1;
    std::string table = Markdown(b, build1k, build10k, load10k);
    std::error_code ec;
    fs::remove_all(folder, ec);
    if (!WriteInto(docPath, table)) {
        std::fprintf(stderr, "cannot write %s\n", docPath.c_str());
        return 1;
    }
    std::printf("figures written to %s\n", docPath.c_str());
    return 0;
}

}  // namespace tracking::bench
