// The index's candidates: a page whose features look like those of many other pages (the
// letters of a page of text) still comes first when it holds the nearest descriptors.
#include "platform/tracking/Recognizer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <numeric>
#include <random>

namespace tracking::testing {
namespace {

cv::Mat RandomDescriptors(int rows, std::uint64_t seed) {
    cv::Mat out(rows, 32, CV_8U);
    cv::RNG(seed).fill(out, cv::RNG::UNIFORM, 0, 256);
    return out;
}

// `source` with `bits` different bits flipped in every row.
cv::Mat Flipped(const cv::Mat& source, int bits, std::uint64_t seed) {
    cv::Mat out = source.clone();
    std::mt19937 rng(static_cast<std::uint32_t>(seed));
    std::array<int, 256> order;
    std::iota(order.begin(), order.end(), 0);
    for (int r = 0; r < out.rows; ++r) {
        std::shuffle(order.begin(), order.end(), rng);
        for (int i = 0; i < bits; ++i) out.at<std::uint8_t>(r, order[i] / 8) ^= static_cast<std::uint8_t>(1 << (order[i] % 8));
    }
    return out;
}

TEST(RecognizerTest, PageHoldingTheNearestDescriptorsIsTheFirstCandidateAmongLookAlikes) {
    // The frame shows 40 features; the true page holds 24 of them as they are, each of 20
    // other pages holds all 40 a few bits off, as letters of other text pages would be;
    // 200 unrelated pages make up the rest of the dataset.
    constexpr int kShown = 40, kOnTruePage = 24, kLookAlikes = 20, kUnrelated = 200;
    FeatureSet frame;
    frame.descriptors = RandomDescriptors(kShown, 1);
    for (int i = 0; i < kShown; ++i) frame.points.emplace_back(40.0f + 5.0f * i, 60.0f + 3.0f * i);
    DataSetContent content;
    auto addTarget = [&](const cv::Mat& descriptors) {
        TargetModel& t = content.targets.emplace_back();
        t.name = "T" + std::to_string(content.targets.size());
        t.descriptors = descriptors;
    };
    cv::Mat truePage = frame.descriptors.rowRange(0, kOnTruePage).clone();
    truePage.push_back(RandomDescriptors(kShown - kOnTruePage, 2));
    addTarget(truePage);
    for (int i = 0; i < kLookAlikes; ++i) addTarget(Flipped(frame.descriptors, 6, 10 + i));
    for (int i = 0; i < kUnrelated; ++i) addTarget(RandomDescriptors(kShown, 100 + i));
    cv::Mat all;
    for (const auto& t : content.targets) all.push_back(t.descriptors);
    content.vocabulary = Vocabulary::Train(all, 10, 2, 7);
    for (auto& t : content.targets)
        for (int r = 0; r < t.descriptors.rows; ++r) t.words.push_back(content.vocabulary.Quantize(t.descriptors.ptr(r)));
    content.BuildIndex();

    auto candidates = Recognizer::Candidates({&content}, frame, cv::Size(640, 480), 6, [](const TargetKey&) { return false; });
    ASSERT_FALSE(candidates.empty());
    EXPECT_EQ(candidates.front().index, 0u);
}

}  // namespace
}  // namespace tracking::testing
