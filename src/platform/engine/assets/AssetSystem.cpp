#include "platform/engine/assets/AssetSystem.h"

#include <algorithm>

#include "platform/engine/World.h"
#include "platform/engine/assets/AssetBundle.h"

namespace engine {

AssetSystem::~AssetSystem() {
    std::vector<std::shared_ptr<AssetBundle>> open;
    open.swap(bundles_);
    for (auto& bundle : open) bundle->Release();
}

void AssetSystem::BeginFrame() {
    std::vector<AsyncOperation> due;
    due.swap(finishNext_);
    for (const AsyncOperation& operation : due) operation.Finish();
    const bool wait = World::Current().clock().IsVirtual() && worker_.PendingCount() > 0;
    for (auto& completion : worker_.TakeFinished(wait)) completion();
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
