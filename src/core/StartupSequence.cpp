#include "core/StartupSequence.h"

#include "content/AssetBundleManager.h"
#include "core/GameManager.h"

void StartupSequence::Start() {
    GameManager::GetLocalBookList();
    GameManager::GetPagelumeTrackables();
    AssetBundleManager::GetLocalAssetBundleList();
}
