#pragma once
// The engine system of bundles and scene loading: the loaded bundles in open
// order, the asset worker, and the hand-over of finished work at the start of
// each frame (so operations only change between frames, on the main thread).
// Pictures a finished load brings go to the GPU a bounded amount per frame
// before the load's last step runs, so no frame stalls on them.
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/AsyncOperation.h"
#include "platform/engine/EngineSystem.h"
#include "platform/engine/assets/AssetWorker.h"

namespace engine {

class AssetBundle;
class Texture;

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
    /// Runs a step once these textures are on the GPU (at once without one),
    /// uploading up to kUploadBytesPerFrame a frame; the worker's later results
    /// wait behind it, so they keep their order.
    void FinishAfterUpload(std::vector<std::shared_ptr<Texture>> textures, std::function<void()> step);
    /// The pixel bytes uploaded in one frame at most (one picture more when none fit).
    static constexpr std::size_t kUploadBytesPerFrame = 16u << 20;

private:
    struct Staged {
        std::vector<std::shared_ptr<Texture>> textures;
        std::function<void()> step;
    };
    /// Uploads the head's textures within the budget; true once they all are.
    bool UploadWithin(Staged& staged, std::size_t& budget);

    std::vector<std::shared_ptr<AssetBundle>> bundles_;
    std::vector<AsyncOperation> finishNext_;
    std::deque<Staged> staged_;                    // loads waiting for their uploads
    std::deque<AssetWorker::Completion> waiting_;  // worker results behind them
    AssetWorker worker_;
};

}  // namespace engine
