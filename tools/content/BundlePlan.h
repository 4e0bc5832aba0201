#pragma once
// What uses what: each bundle's dependencies (the shared bundles holding the
// assets its documents name, and theirs in turn) and its dependees (the books
// that use it).
#include <string>
#include <vector>

#include "content/ContentSource.h"

namespace tools {

struct PlannedBundle {
    const BundleSource* source = nullptr;
    /// File names of the bundles to load first, each once, theirs before their own.
    std::vector<std::string> dependencies;
    /// The ids of the books that use it, in shelf order.
    std::vector<std::string> dependees;
};

/// The bundles of the content in manifest order: shared bundles, then each book's
/// experiences. An asset named by a document that neither its own bundle nor
/// exactly one shared bundle holds, and a bundle name used twice, are faults.
std::vector<PlannedBundle> PlanBundles(const ContentSource& content, std::vector<std::string>& faults,
                                       std::vector<std::string>& warnings);

}  // namespace tools
