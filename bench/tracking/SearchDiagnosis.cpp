/*
 * Replays the search on a frame whose page is already known. For each search band it extracts
 * features, ranks the whole data set against them, and verifies the true page whatever its rank,
 * so that a ranking loss can be told from a matching loss. The counters build up over calls to
 * Look until PrintTally reports and clears them.
 */
#include "SearchDiagnosis.h"

#include "platform/tracking/FeatureExtractor.h"
#include "platform/tracking/FrameProcessor.h"
#include "platform/tracking/Recognizer.h"
#include "platform/tracking/TargetFollower.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cstdio>

namespace tracking::bench {
namespace {

double CornerError(const std::vector<cv::Point2f>& got, const std::array<cv::Point2f, 4>& truth) {
    double worst = 0;
    for (int i = 0; i < 4; ++i) worst = std::max(worst, cv::norm(got[i] - truth[i]));
    return worst;
}

}  // namespace

void SearchDiagnosis::Look(const DataSet& ds, int page, const Shot& shot, bool missed) {
    TargetKey truth{ds.Content().get(), static_cast<std::uint32_t>(page)};
    std::vector<cv::Point2f> outline(shot.corners.begin(), shot.corners.end());
    if (missed) std::printf("    missed page %d:", page);
    for (const FrameProcessor::SearchBand& b : FrameProcessor::kSearchBands) {
        FeatureSet f = FeatureExtractor::Frame(shot.gray, b.firstLevel, b.levelCount, b.features);
        // The limit is the size of the whole set, not kCandidates, so a page ranked too low for
        // the real search still gets a rank to print.
        auto ranked = Recognizer::Candidates({truth.content}, f, shot.gray.size(),
                                             static_cast<int>(truth.content->targets.size()),
                                             [](const TargetKey&) { return false; });
        long rank = std::find(ranked.begin(), ranked.end(), truth) - ranked.begin();
        if (rank == static_cast<long>(ranked.size())) rank = -1;  // below the runner-up share
        auto d = Recognizer::Verify(truth, f, shot.gray.size());
        double agreement = 0, off = 0;
        if (d) {
            std::string error;
            TargetFollower follower(truth.Model(), truth.content->ReferenceImage(truth.index, error), d->homography,
                                    shot.gray);
            agreement = follower.Agreement();
            off = CornerError(Recognizer::Corners(truth.Model(), follower.Homography()), shot.corners);
        }
        // The tally counts bands, not frames: one frame adds one for each band that passes. The
        // two rank counters grow only inside this test, so neither can exceed acceptable_.
        if (d && agreement >= FrameProcessor::kMinAgreement) {
            ++acceptable_;
            amongSix_ += rank >= 0 && rank < FrameProcessor::kCandidates;
            first_ += rank == 0;
        }
        if (!missed) continue;
        int onPage = 0;
        // Without distance measuring, pointPolygonTest gives 1 inside, 0 on the edge and -1
        // outside, so features on the outline count as on the page.
        for (const auto& p : f.points) onPage += cv::pointPolygonTest(outline, p, false) >= 0;
        std::printf("  [%d of %d features on the page, rank %ld of %zu", onPage, f.descriptors.rows, rank,
                    ranked.size());
        if (d) std::printf(", %d inliers, agrees %.2f, %.1f px off", d->inliers, agreement, off);
        std::printf("]");
    }
    if (missed) std::printf("\n");
}

void SearchDiagnosis::PrintTally(const char* what) {
    std::printf("  %s: the page would be accepted in %d frame bands; among the first %d candidates in %d, first in %d\n",
                what, acceptable_, FrameProcessor::kCandidates, amongSix_, first_);
    acceptable_ = amongSix_ = first_ = 0;
}

}  // namespace tracking::bench
