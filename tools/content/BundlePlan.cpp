/*
 * Matches the assets that documents name to the shared bundles holding them, and derives load
 * order and book use from that. PlanBundles first collects the direct dependencies of all bundles,
 * then walks them depth first from each bundle, and last hands book ids from the experiences to
 * the shared bundles they need. Bundles are identified by pointers into the ContentSource, so its
 * vectors must not change or go away while a plan is in use.
 */
#include "content/BundlePlan.h"

#include <algorithm>
#include <map>
#include <set>

namespace tools {
namespace {

std::string Describe(const AssetReference& r) { return "'" + r.name + "'" + (r.type.empty() ? "" : " (" + r.type + ")"); }

// Why no bundle holds a reference: the file its name and type stand for is missing
// (the path in the bundle that names it), or, for a type without a folder, that no
// bundle lists it.
std::string MissingFile(const BundleSource& bundle, const AssetReference& reference) {
    // For the type AudioClip and the name "bell" the fault names <bundle>/sounds/bell.*; a
    // reference without a type has no folder and takes the first return.
    const std::string folder = FolderOfType(reference.type);
    if (folder.empty()) return " is in no shared bundle and not in its own";
    return " names the file " + (bundle.folder / folder / (reference.name + ".*")).string() +
           ", which does not exist (nor in any shared bundle's " + folder + "/ folder)";
}

// The shared bundles a bundle's documents name directly.
std::vector<const BundleSource*> DirectDependencies(const BundleSource& bundle, const std::vector<BundleSource>& shared,
                                                    std::vector<std::string>& faults) {
    std::vector<const BundleSource*> direct;
    for (const AssetReference& reference : bundle.references) {
        // The bundle's own asset wins, even when a shared bundle holds one of the same name.
        if (bundle.Holds(reference)) continue;
        std::vector<const BundleSource*> holders;
        for (const BundleSource& candidate : shared)
            if (&candidate != &bundle && candidate.Holds(reference)) holders.push_back(&candidate);
        const std::string where = (bundle.folder / reference.document).string() + ": the asset " + Describe(reference);
        if (holders.empty()) {
            faults.push_back(where + MissingFile(bundle, reference));
        } else if (holders.size() > 1) {
            // An ambiguous asset adds no dependency, and the message names the first two holders
            // however many there are.
            faults.push_back(where + " is in more than one shared bundle (" + holders[0]->name + ", " + holders[1]->name + ")");
        } else if (std::find(direct.begin(), direct.end(), holders[0]) == direct.end()) {
            // Dependencies stand in the order the documents first need them, which Visit carries
            // over into the load order.
            direct.push_back(holders[0]);
        }
    }
    return direct;
}

// Depth first: a bundle's dependencies come before it; each bundle once.
void Visit(const BundleSource* bundle, const std::map<const BundleSource*, std::vector<const BundleSource*>>& direct,
           const BundleSource* self, std::set<const BundleSource*>& seen, std::vector<std::string>& order) {
    // Marking the bundle before going deeper ends cycles: with A needing B and B needing A, the
    // second visit to A returns here, and A's list is just B.
    if (!seen.insert(bundle).second) return;
    for (const BundleSource* next : direct.at(bundle)) Visit(next, direct, self, seen, order);
    // Added after the recursion, so if X needs A and A needs B, X gets B, then A. X itself is
    // `self` and is left out.
    if (bundle != self) order.push_back(bundle->name);
}

}  // namespace

std::vector<PlannedBundle> PlanBundles(const ContentSource& content, std::vector<std::string>& faults,
                                       std::vector<std::string>& warnings) {
    std::vector<const BundleSource*> all;
    for (const BundleSource& b : content.shared) all.push_back(&b);
    for (const BundleSource& b : content.experiences) all.push_back(&b);
    std::set<std::string> names;
    std::map<const BundleSource*, std::vector<const BundleSource*>> direct;
    // This pass must finish before the first Visit, which looks up every bundle it reaches with
    // at() and would throw on one not yet entered.
    for (const BundleSource* bundle : all) {
        if (!names.insert(bundle->name).second) faults.push_back(bundle->folder.string() + ": a bundle named '" + bundle->name + "' exists already");
        direct[bundle] = DirectDependencies(*bundle, content.shared, faults);
    }
    std::vector<PlannedBundle> plan;
    for (const BundleSource* bundle : all) {
        PlannedBundle planned{bundle, {}, {}};
        std::set<const BundleSource*> seen;
        Visit(bundle, direct, bundle, seen, planned.dependencies);
        // An experience starts with its own book; a shared bundle starts with none and gets its
        // books below.
        if (!bundle->book.empty()) planned.dependees.push_back(bundle->book);
        plan.push_back(std::move(planned));
    }
    // A shared bundle belongs to every book one of whose experiences needs it.
    for (const BookSource& book : content.books)
        for (const PlannedBundle& experience : plan) {
            // The dependency lists already include indirect ones, so a shared bundle needed only
            // by another shared bundle gets the book too. Going book by book keeps the ids in
            // shelf order.
            if (experience.source->book != book.id) continue;
            for (PlannedBundle& shared : plan) {
                const auto& needed = experience.dependencies;
                auto& dependees = shared.dependees;
                if (shared.source->book.empty() && std::find(needed.begin(), needed.end(), shared.source->name) != needed.end() &&
                    std::find(dependees.begin(), dependees.end(), book.id) == dependees.end())
                    dependees.push_back(book.id);
            }
        }
    for (const PlannedBundle& planned : plan)
        if (planned.dependees.empty())
            warnings.push_back(planned.source->folder.string() + ": no book uses the shared bundle '" + planned.source->name + "'");
    return plan;
}

}  // namespace tools
