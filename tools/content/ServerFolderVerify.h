#pragma once
// Checks a server folder as the app will use it: every name a single file-name
// part, every file named present, hashes and sizes right, dependencies resolved,
// every JSON document (bundle contents included) readable.
#include <filesystem>
#include <string>
#include <vector>

namespace tools {

struct VerifyReport {
    std::vector<std::string> faults;
    std::vector<std::string> warnings;
    size_t platformFolders = 0;
    size_t bundles = 0;
    size_t books = 0;
    bool ok() const { return faults.empty(); }
};

VerifyReport VerifyServerFolder(const std::filesystem::path& out);

}  // namespace tools
