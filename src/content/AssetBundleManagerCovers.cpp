// The cover photos of the shelf's book buttons: one queue worked off by one
// frame task, reading a cover from the device when it is there and otherwise
// fetching it from the content server and keeping it on the device.
#include <filesystem>
#include <string>

#include "content/AssetBundleManager.h"
#include "content/ContentLayout.h"
#include "core/Constant.h"
#include "core/GameManager.h"
#include "core/RecordFile.h"
#include "core/WebRequestSettings.h"
#include "platform/engine/Log.h"
#include "platform/engine/net/WebRequest.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/render/Texture2D.h"
#include "ui/BookButtonInfo.h"

namespace {

constexpr std::string_view kLoopbackPrefix = "http://localhost/";

/// Clears isDownloading when the cover task ends, also when it is stopped with its component.
struct CoverTaskGuard {
    ~CoverTaskGuard() { AssetBundleManager::isDownloading = false; }
};

/// A texture of the decoded picture (decoded rows run from the top, texture rows from the bottom).
std::shared_ptr<engine::Texture2D> TextureOf(const engine::DecodedImage& image) {
    const std::size_t row = static_cast<std::size_t>(image.width) * 4;
    std::vector<std::uint8_t> pixels(image.pixels.size());
    for (int y = 0; y < image.height; ++y)
        std::copy_n(image.pixels.begin() + static_cast<std::ptrdiff_t>(row * y), row,
                    pixels.begin() + static_cast<std::ptrdiff_t>(row * (image.height - 1 - y)));
    auto texture = std::make_shared<engine::Texture2D>(image.width, image.height);
    texture->SetPixels(image.width, image.height, std::move(pixels));
    return texture;
}

/// The image request's address: the local file when there is one, else the server's cover.
std::string CoverAddress(const std::string& localPath, bool localExists, const std::string& bookID) {
    if (localExists) return AssetBundleManager::NormalizeLocalFileUrl(localPath);
    const AssetBundleManager* manager = AssetBundleManager::Instance();
    return ContentLayout::ServerCoverPhotoAddress(manager ? manager->GoogleCloudURL : std::string(), bookID);
}

void GiveNoImageCover(const engine::Ref<BookButtonInfo>& button) {
    if (BookButtonInfo* b = button.alive()) b->SetNoImageCoverPhoto();
}

}  // namespace

std::deque<engine::Ref<BookButtonInfo>>& AssetBundleManager::photoCoverDownloadQueue() {
    static std::deque<engine::Ref<BookButtonInfo>> queue;
    return queue;
}

std::string AssetBundleManager::NormalizeLocalFileUrl(std::string url) {
    if (url.starts_with(kLoopbackPrefix)) return "file:///" + url.substr(kLoopbackPrefix.size());
    return url;
}

void AssetBundleManager::AddToQueue(BookButtonInfo* info) {
    photoCoverDownloadQueue().emplace_back(info);
    if (isDownloading) return;
    GameManager* manager = GameManager::Instance();
    if (!manager) {
        engine::LogError("cover photos cannot be loaded: there is no GameManager");
        return;
    }
    isDownloading = true;
    manager->StartTask(StartDownloadCoverPhoto());
}

engine::FrameTask AssetBundleManager::StartDownloadCoverPhoto() {
    CoverTaskGuard guard;
    auto& queue = photoCoverDownloadQueue();
    while (!queue.empty()) {
        const engine::Ref<BookButtonInfo> button = queue.front();
        queue.pop_front();
        if (!button.alive()) continue;
        const std::string bookID = button->bookID;
        const auto localPath = ContentLayout::LocalCoverPhotoPath(bookID);
        if (bookID == Constant::SamplesBookID || !localPath) {
            GiveNoImageCover(button);
            continue;
        }
        std::error_code error;
        const bool localExists = std::filesystem::is_regular_file(*localPath, error);
        auto request = engine::WebRequest::GetImage(CoverAddress(*localPath, localExists, bookID));
        request->timeout = WebRequestSettings::timeoutSeconds;
        request->Send();
        while (!request->IsDone()) {
            if (request->Result() != engine::WebRequestResult::InProgress) request->Abort();
            co_await engine::NextFrame();
        }
        const engine::DecodedImage& image = request->Image();
        if (request->ResponseCode() != 200 || image.IsEmpty()) {
            GiveNoImageCover(button);
            request->Release();
            continue;
        }
        auto texture = TextureOf(image);
        if (!localExists) {
            RecordFile::Write(*localPath, request->Bytes(), "the cover photo of " + bookID);
            co_await engine::NextFrame();
        }
        request->Release();
        auto sprite = engine::Sprite::Create(texture, engine::Vector4(0, 0, texture->width(), texture->height()),
                                             engine::Vector2(0.5f), 100);
        if (sprite->name.empty()) sprite->name = bookID;
        if (BookButtonInfo* b = button.alive()) b->SetCoverPhotoSprite(sprite);
    }
}
