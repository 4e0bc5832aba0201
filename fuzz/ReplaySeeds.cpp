// Runs a fuzz target once on every file of the folders (or files) given, so that a
// build without libFuzzer still exercises the target on its seeds. A target with a
// mutator of its own also runs on a few mutations of each seed. Fails when no seed
// is found.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t maxSize,
                                               unsigned seed) __attribute__((weak));

// Stands in for libFuzzer's byte mutator (which a target's mutator may call): a
// few bytes changed, now and then one more byte.
extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize) {
    static std::minstd_rand random(7);
    if (size < maxSize && random() % 4 == 0) data[size++] = static_cast<std::uint8_t>(random());
    for (int i = 0; i < 3 && size > 0; ++i) data[random() % size] = static_cast<std::uint8_t>(random());
    return size;
}

namespace {

constexpr unsigned kMutationsPerSeed = 24;

void RunMutations(const std::vector<std::uint8_t>& seed) {
    if (!LLVMFuzzerCustomMutator) return;
    for (unsigned round = 0; round < kMutationsPerSeed; ++round) {
        std::vector<std::uint8_t> input(seed);
        input.resize(seed.size() * 2 + 4096);
        input.resize(LLVMFuzzerCustomMutator(input.data(), seed.size(), input.size(), round));
        LLVMFuzzerTestOneInput(input.data(), input.size());
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::filesystem::path> seeds;
    for (int i = 1; i < argc; ++i) {
        const std::filesystem::path path(argv[i]);
        if (std::filesystem::is_directory(path)) {
            for (const auto& entry : std::filesystem::recursive_directory_iterator(path))
                if (entry.is_regular_file()) seeds.push_back(entry.path());
        } else if (std::filesystem::is_regular_file(path)) {
            seeds.push_back(path);
        }
    }
    std::sort(seeds.begin(), seeds.end());
    for (const auto& seed : seeds) {
        std::ifstream in(seed, std::ios::binary);
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
        LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
        RunMutations(bytes);
    }
    std::printf("%zu seeds run\n", seeds.size());
    return seeds.empty() ? 1 : 0;
}
