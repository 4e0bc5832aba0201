/*
 * Builds and searches a tree that maps 256-bit binary descriptors to word numbers. Train clusters
 * the descriptors recursively: the clusters of a split become child nodes, and a node left unsplit
 * becomes a word. Quantize walks down by nearest centre to one word, while NearestWords also
 * explores close alternatives. All nodes share one array in which siblings are contiguous and
 * follow their parent; Split creates this layout, Read checks it and both searches depend on it.
 */
#include "platform/tracking/Vocabulary.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace tracking {
namespace {

constexpr int kIterations = 6;

using Center = std::array<std::uint8_t, 32>;

Center RowAsCenter(const cv::Mat& descriptors, int row) {
    Center c;
    std::memcpy(c.data(), descriptors.ptr<std::uint8_t>(row), 32);
    return c;
}

// k-means++ seeding under the Hamming distance.
std::vector<Center> SeedCenters(const cv::Mat& d, const std::vector<int>& members, int k, cv::RNG& rng) {
    std::vector<Center> centers{RowAsCenter(d, members[rng.uniform(0, static_cast<int>(members.size()))])};
    // Squared distance of each member to its closest centre so far; a round needs to compare only
    // with the newest centre.
    std::vector<double> nearest(members.size(), std::numeric_limits<double>::max());
    while (static_cast<int>(centers.size()) < k) {
        double total = 0;
        for (std::size_t i = 0; i < members.size(); ++i) {
            double dist = HammingDistance32(d.ptr<std::uint8_t>(members[i]), centers.back().data());
            nearest[i] = std::min(nearest[i], dist * dist);
            total += nearest[i];
        }
        // Every member coincides with a centre already, so fewer than k centres are returned.
        if (total <= 0) break;
        double pick = rng.uniform(0.0, total);
        std::size_t chosen = 0;
        // Picks a member with probability proportional to its squared distance. With squares 0, 4
        // and 16, a pick of 3 takes the second member and a pick of 10 the third. The bound keeps
        // the index valid if rounding leaves the sum short.
        for (double acc = 0; chosen + 1 < members.size(); ++chosen) {
            acc += nearest[chosen];
            if (acc >= pick) break;
        }
        centers.push_back(RowAsCenter(d, members[chosen]));
    }
    return centers;
}

// A tie goes to the lower index, as it does among siblings in Quantize.
int NearestCenter(const std::uint8_t* desc, const std::vector<Center>& centers) {
    int best = 0, bestDist = std::numeric_limits<int>::max();
    for (std::size_t c = 0; c < centers.size(); ++c) {
        int dist = HammingDistance32(desc, centers[c].data());
        if (dist < bestDist) bestDist = dist, best = static_cast<int>(c);
    }
    return best;
}

// Each bit of a center becomes the majority bit of its cluster.
Center MajorityCenter(const cv::Mat& d, const std::vector<int>& cluster) {
    std::array<int, 256> ones{};
    for (int row : cluster) {
        const std::uint8_t* p = d.ptr<std::uint8_t>(row);
        for (int bit = 0; bit < 256; ++bit) ones[bit] += (p[bit >> 3] >> (bit & 7)) & 1;
    }
    Center c{};
    // A tie leaves the bit clear: 2 ones among 4 members give 4 > 4, which is false.
    for (int bit = 0; bit < 256; ++bit)
        if (2 * ones[bit] > static_cast<int>(cluster.size())) c[bit >> 3] |= static_cast<std::uint8_t>(1 << (bit & 7));
    return c;
}

// Alternates assignment and centre update for a fixed number of rounds. A cluster that runs empty
// keeps its old centre and may fill again. The centres are updated once more after the last
// assignment, so a member can end up nearer to another cluster's centre than to its own.
std::vector<std::vector<int>> Cluster(const cv::Mat& d, const std::vector<int>& members, int k, cv::RNG& rng,
                                      std::vector<Center>& centers) {
    centers = SeedCenters(d, members, k, rng);
    std::vector<std::vector<int>> clusters;
    for (int it = 0; it < kIterations; ++it) {
        clusters.assign(centers.size(), {});
        for (int row : members) clusters[NearestCenter(d.ptr<std::uint8_t>(row), centers)].push_back(row);
        for (std::size_t c = 0; c < centers.size(); ++c)
            if (!clusters[c].empty()) centers[c] = MajorityCenter(d, clusters[c]);
    }
    return clusters;
}

}  // namespace

// Built twice on x86-64, with and without the population-count instruction; the loader
// picks the one the processor supports. (Not under the thread checker: its
// instrumented chooser would run before the checker has started.)
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__SANITIZE_THREAD__)
__attribute__((target_clones("popcnt", "default")))
#endif
int HammingDistance32(const std::uint8_t* a, const std::uint8_t* b) {
    // Copying avoids unaligned reads; byte order does not matter, since both sides are loaded
    // alike and only differing bits are counted.
    std::uint64_t x[4], y[4];
    std::memcpy(x, a, 32);
    std::memcpy(y, b, 32);
    return __builtin_popcountll(x[0] ^ y[0]) + __builtin_popcountll(x[1] ^ y[1]) +
           __builtin_popcountll(x[2] ^ y[2]) + __builtin_popcountll(x[3] ^ y[3]);
}

Vocabulary Vocabulary::Train(const cv::Mat& descriptors, int branching, int depth, std::uint64_t seed) {
    Vocabulary v;
    v.nodes_.emplace_back();
    std::vector<int> all(descriptors.rows);
    for (int i = 0; i < descriptors.rows; ++i) all[i] = i;
    // One generator serves the whole depth-first build, so the order of the splits is part of what
    // a seed reproduces.
    cv::RNG rng(seed);
    if (!all.empty()) v.Split(0, descriptors, std::move(all), branching, depth, rng);
    // Matters for an empty training set: Split never ran, and the root alone is the single leaf.
    if (v.nodes_[0].childCount == 0) v.wordCount_ = 1;
    return v;
}

void Vocabulary::Split(int node, const cv::Mat& d, std::vector<int> members, int branching, int depthLeft,
                       cv::RNG& rng) {
    // With a branching of 10, a node of 19 members becomes a word and one of 20 is split.
    if (depthLeft == 0 || static_cast<int>(members.size()) < 2 * branching) {
        nodes_[node].word = wordCount_++;
        return;
    }
    std::vector<Center> centers;
    auto clusters = Cluster(d, members, branching, rng, centers);
    std::vector<int> kept;
    for (std::size_t c = 0; c < clusters.size(); ++c)
        if (!clusters[c].empty()) kept.push_back(static_cast<int>(c));
    // Identical descriptors all land in one cluster, and a single child would distinguish nothing.
    if (kept.size() < 2) {
        nodes_[node].word = wordCount_++;
        return;
    }
    // Nodes are addressed by index throughout, because appending to the array may move it and
    // invalidate references.
    int first = static_cast<int>(nodes_.size());
    nodes_[node].firstChild = first;
    nodes_[node].childCount = static_cast<std::uint16_t>(kept.size());
    for (int c : kept) {
        Node child;
        child.center = centers[c];
        nodes_.push_back(child);
    }
    // Recursion starts only after all siblings are appended, since it appends descendants of its
    // own. With children at 1 to 3, the first child's children start at 4; recursing earlier would
    // break up the sibling run.
    for (std::size_t i = 0; i < kept.size(); ++i)
        Split(first + static_cast<int>(i), d, std::move(clusters[kept[i]]), branching, depthLeft - 1, rng);
}

std::uint32_t Vocabulary::Quantize(const std::uint8_t* descriptor) const {
    int node = 0;
    while (nodes_[node].childCount > 0) {
        int best = nodes_[node].firstChild, bestDist = std::numeric_limits<int>::max();
        for (int c = 0; c < nodes_[node].childCount; ++c) {
            int child = nodes_[node].firstChild + c;
            int dist = HammingDistance32(descriptor, nodes_[child].center.data());
            if (dist < bestDist) bestDist = dist, best = child;
        }
        node = best;
    }
    return nodes_[node].word;
}

int Vocabulary::NearestWords(const std::uint8_t* descriptor, std::span<std::uint32_t> words, int slack) const {
    // Best-first descent: a branch costs how many bits farther its centre lies than the
    // nearest centre at its level, summed down the tree; branches within `slack` are
    // explored cheapest first, deepest first among equals, so the first word is the
    // greedy descent's (Quantize) and the next ones lie across the nearest borders.
    struct Branch {
        int excess, order, node;
        // The standard heap keeps its largest element in front, so the comparison is reversed for
        // excess: the cheapest branch surfaces first, then the latest pushed.
        bool operator<(const Branch& o) const { return excess != o.excess ? excess > o.excess : order < o.order; }
    };
    // Fixed room keeps the search free of allocation; once it is full, further branches are
    // skipped.
    std::array<Branch, 128> heap;
    std::size_t size = 0;
    int order = 0, found = 0;
    heap[size++] = {0, order++, 0};
    while (size > 0 && found < static_cast<int>(words.size())) {
        std::pop_heap(heap.begin(), heap.begin() + static_cast<std::ptrdiff_t>(size));
        Branch b = heap[--size];
        const Node& n = nodes_[b.node];
        if (n.childCount == 0) {
            words[found++] = n.word;
            continue;
        }
        auto distance = [&](int c) { return HammingDistance32(descriptor, nodes_[n.firstChild + c].center.data()); };
        std::array<int, 64> distances;  // of the first children, so they are computed once
        int best = std::numeric_limits<int>::max();
        for (int c = 0; c < n.childCount; ++c) {
            int d = distance(c);
            if (c < static_cast<int>(distances.size())) distances[c] = d;
            best = std::min(best, d);
        }
        // Pushed last to first, so among equals the first child (Quantize's choice) is taken first.
        for (int c = n.childCount - 1; c >= 0; --c) {
            // With child distances 40, 43 and 60 and a slack of 5, the excesses are 0, 3 and 20,
            // so the third child is dropped. Below the second, a child 2 bits farther than its
            // nearest sibling totals 5 and stays, while one 3 bits farther totals 6 and goes.
            int excess = b.excess + (c < static_cast<int>(distances.size()) ? distances[c] : distance(c)) - best;
            if (excess > slack || size == heap.size()) continue;
            heap[size++] = {excess, order++, n.firstChild + c};
            std::push_heap(heap.begin(), heap.begin() + static_cast<std::ptrdiff_t>(size));
        }
    }
    // Can be less than the size of `words`; the entries beyond it are left untouched.
    return found;
}

void Vocabulary::Write(ByteWriter& out) const {
    out.Put(static_cast<std::uint32_t>(nodes_.size()));
    out.Put(wordCount_);
    // Field order and widths have to match what Read takes back.
    for (const Node& n : nodes_) {
        out.PutBytes(n.center.data(), 32);
        out.Put(n.firstChild);
        out.Put(n.childCount);
        out.Put(n.word);
    }
}

Vocabulary Vocabulary::Read(ByteReader& in) {
    Vocabulary v;
    // The sum is the size of one node record: centre, first child, child count and word.
    std::uint32_t count = in.GetCount(32 + 4 + 2 + 4);
    v.wordCount_ = in.Get<std::uint32_t>();
    if (count == 0) throw ByteStreamError("empty vocabulary");
    v.nodes_.resize(count);
    for (Node& n : v.nodes_) {
        std::memcpy(n.center.data(), in.Take(32), 32);
        n.firstChild = in.Get<std::int32_t>();
        n.childCount = in.Get<std::uint16_t>();
        n.word = in.Get<std::uint32_t>();
    }
    // Children must lie after their parent and inside the table, so Quantize always ends at a leaf.
    for (std::uint32_t i = 0; i < count; ++i) {
        const Node& n = v.nodes_[i];
        if (n.childCount == 0) {
            if (n.word >= v.wordCount_) throw ByteStreamError("vocabulary word out of range");
            continue;
        }
        // The first test also rules out negative indices before the widening cast, and the 64-bit
        // sum cannot overflow.
        if (n.firstChild <= static_cast<std::int32_t>(i) ||
            static_cast<std::uint64_t>(n.firstChild) + n.childCount > count)
            throw ByteStreamError("vocabulary tree is malformed");
    }
    return v;
}

}  // namespace tracking
