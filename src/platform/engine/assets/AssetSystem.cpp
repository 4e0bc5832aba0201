/*
 * Keeps the loaded bundles and runs finished asset work at the start of each frame. BeginFrame
 * finishes the operations that are due, queues the worker's completions, then works through both
 * queues: a staged load must upload its textures and run its step before the next completion is
 * taken.
 */
#include "platform/engine/assets/AssetSystem.h"

#include <algorithm>

#include "platform/engine/World.h"
#include "platform/engine/assets/AssetBundle.h"
#include "platform/engine/render/GraphicsContext.h"
#include "platform/engine/render/Texture.h"

namespace engine {

AssetSystem::~AssetSystem() {
    std::vector<std::shared_ptr<AssetBundle>> open;
    // Empties the list first, so nothing that runs during Release finds a bundle in it.
    open.swap(bundles_);
    for (auto& bundle : open) bundle->Release();
}

void AssetSystem::BeginFrame() {
    std::vector<AsyncOperation> due;
    // Swapped out so that an operation added while these finish waits for the next frame and does
    // not disturb the loop.
    due.swap(finishNext_);
    for (const AsyncOperation& operation : due) operation.Finish();
    const bool wait = World::Current().clock().IsVirtual() && worker_.PendingCount() > 0;
    for (auto& completion : worker_.TakeFinished(wait)) waiting_.push_back(std::move(completion));
    std::size_t budget = kUploadBytesPerFrame;
    while (true) {
        if (!staged_.empty()) {
            if (!UploadWithin(staged_.front(), budget)) return;  // the rest next frame
            // Moved out and popped before it runs, since the step may itself change the queue.
            auto step = std::move(staged_.front().step);
            staged_.pop_front();
            step();
        } else if (!waiting_.empty()) {
            auto completion = std::move(waiting_.front());
            waiting_.pop_front();
            completion();  // may stage uploads, which then go first
        } else {
            return;
        }
    }
}

void AssetSystem::FinishAfterUpload(std::vector<std::shared_ptr<Texture>> textures, std::function<void()> step) {
    if (GpuGeneration() == 0) textures.clear();  // nothing draws: nothing to upload
    // A step without textures still queues behind staged loads, so it cannot overtake them.
    if (textures.empty() && staged_.empty()) return step();
    staged_.push_back({std::move(textures), std::move(step)});
}

bool AssetSystem::UploadWithin(Staged& staged, std::size_t& budget) {
    auto& textures = staged.textures;
    while (!textures.empty()) {
        const auto& texture = textures.back();
        const auto bytes = static_cast<std::size_t>(texture->width()) * static_cast<std::size_t>(texture->height()) * 4;
        // At 4 bytes a pixel, 2048 x 2048 takes the whole 16 MiB. A 4096 x 4096 picture needs 64
        // MiB and never fits, so it goes through when the budget is untouched and leaves 0 for the
        // rest.
        if (bytes > budget && budget < kUploadBytesPerFrame) return false;
        texture->GpuTexture();
        budget -= std::min(bytes, budget);
        textures.pop_back();
    }
    return true;
}

bool AssetSystem::AddBundle(std::shared_ptr<AssetBundle> bundle) {
    for (const auto& loaded : bundles_)
        if (loaded->name() == bundle->name()) return false;
    bundles_.push_back(std::move(bundle));
    return true;
}

void AssetSystem::RemoveBundle(const AssetBundle& bundle) {
    bundles_.erase(std::remove_if(bundles_.begin(), bundles_.end(), [&](const auto& b) { return b.get() == &bundle; }),
                   bundles_.end());
}

}  // namespace engine
