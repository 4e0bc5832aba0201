#pragma once
// One asset bundle of the content manifest.
#include <string>
#include <vector>

namespace engine {
template <class T>
class TypeBuilder;
}

struct AssetBundleData {
    /// The bundle's file name: the last part of its server address and its name in
    /// the local "assetbundle" folder.
    std::string file;
    /// The content hash, compared only for equality.
    std::string hash;
    /// The key matching server and local entries; what a target's assetBundleName names.
    std::string name;
    /// The download size in megabytes, a decimal number as text.
    std::string size;
    /// The ids of the books that use this bundle.
    std::vector<std::string> dependees;
    /// The file names of the bundles that must be loaded before this one.
    std::vector<std::string> dependencies;

    static void Describe(engine::TypeBuilder<AssetBundleData>& t);
};
