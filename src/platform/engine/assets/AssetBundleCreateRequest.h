#pragma once
// The operation of opening a bundle file (AssetBundle::LoadFromFileAsync).
#include <memory>

#include "platform/engine/AsyncOperation.h"

namespace engine {

class AssetBundle;

/// The state of one bundle open: the bundle once done, or none.
struct BundleOpenState : OperationState {
    std::shared_ptr<AssetBundle> bundle;
};

class AssetBundleCreateRequest : public AsyncOperation {
public:
    explicit AssetBundleCreateRequest(std::shared_ptr<BundleOpenState> state)
        : AsyncOperation(state), open_(std::move(state)) {}
    /// The opened bundle once done; none for a file that is missing, damaged,
    /// truncated, of another format version, or named as a bundle already loaded.
    std::shared_ptr<AssetBundle> assetBundle() const { return open_->bundle; }

private:
    std::shared_ptr<BundleOpenState> open_;
};

}  // namespace engine
