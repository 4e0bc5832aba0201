// The vocabulary's nearest words: a descriptor is looked up under its own word and the
// sibling words close to it.
#include "platform/tracking/Vocabulary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

namespace tracking::testing {
namespace {

TEST(VocabularyTest, NearestWordsStartWithTheDescriptorsWordAndNameEachWordOnce) {
    cv::Mat training(2000, 32, CV_8U);
    cv::RNG(3).fill(training, cv::RNG::UNIFORM, 0, 256);
    Vocabulary v = Vocabulary::Train(training, 8, 2, 11);
    ASSERT_GT(v.WordCount(), 8u);
    cv::Mat queries(200, 32, CV_8U);
    cv::RNG(5).fill(queries, cv::RNG::UNIFORM, 0, 256);
    for (int r = 0; r < queries.rows; ++r) {
        const std::uint8_t* q = queries.ptr(r);
        std::array<std::uint32_t, 3> words{};
        EXPECT_EQ(v.NearestWords(q, std::span(words).first(1), 256), 1);
        EXPECT_EQ(words[0], v.Quantize(q));
        EXPECT_GE(v.NearestWords(q, words, 0), 1);
        ASSERT_EQ(v.NearestWords(q, words, 256), 3) << "every sibling is within the widest slack";
        EXPECT_EQ(words[0], v.Quantize(q));
        std::sort(words.begin(), words.end());
        EXPECT_EQ(std::adjacent_find(words.begin(), words.end()), words.end());
        for (auto w : words) EXPECT_LT(w, v.WordCount());
    }
}

}  // namespace
}  // namespace tracking::testing
