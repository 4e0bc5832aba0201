#pragma once
// The engine system of bundles and scene loading: the loaded bundles in open
// order, the asset worker, and the hand-over of finished work at the start of
// each frame (so operations only change between frames, on the main thread).
#include <memory>
#include <vector>

#include "platform/engine/AsyncOperation.h"
#include "platform/engine/EngineSystem.h"
#include "platform/engine/assets/AssetWorker.h"

namespace engine {

class AssetBundle;

class AssetSystem final : public EngineSystem {
public:
    /// Lets go of the loaded bundles' assets; the worker ends its job in hand.
    ~AssetSystem() override;

    /// Finishes the operations of the last frame and hands over the worker's
    /// finished jobs. On a virtual clock it first waits for the worker, so work
    /// posted in one frame is handed over at the start of the next.
    void BeginFrame() override;

    AssetWorker& worker() { return worker_; }
    /// The loaded bundles, in the order they were opened.
    const std::vector<std::shared_ptr<AssetBundle>>& bundles() const { return bundles_; }
    /// Adds an opened bundle; false (nothing added) when a bundle of the same
    /// name is loaded already.
    bool AddBundle(std::shared_ptr<AssetBundle> bundle);
    void RemoveBundle(const AssetBundle& bundle);
    /// Finishes an operation at the start of the next frame (after this frame's
    /// deferred destruction).
    void FinishAtNextFrame(AsyncOperation operation) { finishNext_.push_back(std::move(operation)); }

private:
    std::vector<std::shared_ptr<AssetBundle>> bundles_;
    std::vector<AsyncOperation> finishNext_;
    AssetWorker worker_;
};

}  // namespace engine
