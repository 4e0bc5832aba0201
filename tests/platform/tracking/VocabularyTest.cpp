// The vocabulary's nearest words: a descriptor is looked up under its own word and the
// words across the nearest borders, at any level of the tree.
#include "platform/tracking/Vocabulary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

namespace tracking::testing {
namespace {

// Descriptors are 32 random bytes, that is 256 bits, drawn with fixed seeds so that each run sees
// the same data.
TEST(VocabularyTest, NearestWordsStartWithTheDescriptorsWordAndNameEachWordOnce) {
    cv::Mat training(2000, 32, CV_8U);
    cv::RNG(3).fill(training, cv::RNG::UNIFORM, 0, 256);
    Vocabulary v = Vocabulary::Train(training, 8, 2, 11);
    // More than 8 words shows that the tree branches again below its first level.
    ASSERT_GT(v.WordCount(), 8u);
    cv::Mat queries(200, 32, CV_8U);
    cv::RNG(5).fill(queries, cv::RNG::UNIFORM, 0, 256);
    for (int r = 0; r < queries.rows; ++r) {
        const std::uint8_t* q = queries.ptr(r);
        std::array<std::uint32_t, 3> words{};
        // With room for a single word, even the widest slack must return just the descriptor's own
        // word.
        EXPECT_EQ(v.NearestWords(q, std::span(words).first(1), 256), 1);
        EXPECT_EQ(words[0], v.Quantize(q));
        // Only a lower bound is checked at slack 0, so further words are allowed there.
        EXPECT_GE(v.NearestWords(q, words, 0), 1);
        ASSERT_EQ(v.NearestWords(q, words, 256), 3) << "every branch is within the widest slack";
        EXPECT_EQ(words[0], v.Quantize(q));
        // Sorting brings equal words together, so adjacent_find detects any repeat. It comes after
        // the check of words[0], whose place it would destroy.
        std::sort(words.begin(), words.end());
        EXPECT_EQ(std::adjacent_find(words.begin(), words.end()), words.end());
        for (auto w : words) EXPECT_LT(w, v.WordCount());
    }
}

TEST(VocabularyTest, NearestWordsReachEveryWordAtTheWidestSlackAndNarrowerSlacksGiveAPrefix) {
    cv::Mat training(3000, 32, CV_8U);
    cv::RNG(4).fill(training, cv::RNG::UNIFORM, 0, 256);
    Vocabulary v = Vocabulary::Train(training, 4, 3, 12);
    ASSERT_GT(v.WordCount(), 16u) << "a tree of three levels";
    // Both buffers have room for every word, so the slack and not the buffer size limits the
    // count.
    std::vector<std::uint32_t> all(v.WordCount()), some(v.WordCount());
    cv::Mat queries(50, 32, CV_8U);
    cv::RNG(6).fill(queries, cv::RNG::UNIFORM, 0, 256);
    for (int r = 0; r < queries.rows; ++r) {
        const std::uint8_t* q = queries.ptr(r);
        ASSERT_EQ(v.NearestWords(q, all, 256), static_cast<int>(v.WordCount())) << "branches at every level are explored";
        EXPECT_EQ(all[0], v.Quantize(q));
        // A copy is sorted because the order in `all` is still needed for the prefix check below.
        std::vector<std::uint32_t> sorted = all;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
        for (int slack : {0, 10, 30}) {
            int n = v.NearestWords(q, some, slack);
            ASSERT_GE(n, 1);
            // Only the first n entries are compared; the rest of `some` may be left over from an
            // earlier call.
            EXPECT_TRUE(std::equal(some.begin(), some.begin() + n, all.begin())) << "slack " << slack;
        }
    }
}

}  // namespace
}  // namespace tracking::testing
