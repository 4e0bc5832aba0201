#pragma once
// A tree of binary visual words: quantises 256-bit descriptors for the recognition index.
#include "platform/tracking/ByteStream.h"

#include <opencv2/core.hpp>

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace tracking {

/// Hierarchical k-majority clustering of 32-byte binary descriptors; leaves are words.
class Vocabulary {
public:
    /// Learns a tree with the given branching and depth from the rows of `descriptors` (CV_8U, 32 columns).
    static Vocabulary Train(const cv::Mat& descriptors, int branching, int depth, std::uint64_t seed);

    /// The word (leaf index) of one descriptor.
    std::uint32_t Quantize(const std::uint8_t* descriptor) const;

    /// The word of one descriptor (as Quantize) and, after it, the words reached through
    /// branches at most `slack` bits farther than the nearest one, summed over the levels of
    /// the tree, nearest first, as many as `words` holds: a descriptor near a border between
    /// words, at any level, is found under either. Returns how many were written.
    int NearestWords(const std::uint8_t* descriptor, std::span<std::uint32_t> words, int slack) const;

    /// Number of words.
    std::uint32_t WordCount() const { return wordCount_; }

    /// Serialises the tree.
    void Write(ByteWriter& out) const;

    /// Reads a tree written by Write; throws ByteStreamError on malformed data.
    static Vocabulary Read(ByteReader& in);

private:
    struct Node {
        std::array<std::uint8_t, 32> center{};
        std::int32_t firstChild = -1;  // children are stored contiguously
        std::uint16_t childCount = 0;
        std::uint32_t word = 0;  // meaningful for leaves
    };
    void Split(int node, const cv::Mat& descriptors, std::vector<int> members, int branching, int depthLeft,
               cv::RNG& rng);

    std::vector<Node> nodes_;
    std::uint32_t wordCount_ = 0;
};

/// Hamming distance between two 32-byte descriptors.
int HammingDistance32(const std::uint8_t* a, const std::uint8_t* b);

}  // namespace tracking
