/*
 * Holds one book's data for the shelf and keeps its button's picture in step with the cover
 * loader. SetBookInfo copies the catalogue fields and starts a frame task, which queues the button
 * and then checks each frame whether the cover has settled. The wait ends when a sprite named
 * after the book's id is in place or when SetNoImageCoverPhoto sets the flag noImageCover_.
 * SetBookState switches the look and isLocal together.
 */
#include "ui/BookButtonInfo.h"

#include <cmath>

#include "content/AssetBundleManager.h"
#include "core/GameManager.h"
#include "platform/engine/Transform.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/engine/render/Screen.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/ui/Text.h"

void BookButtonInfo::Describe(engine::TypeBuilder<BookButtonInfo>& t) {
    PAGELUME_FIELDS(t, coverContainer, titleContainer, loadingCoverPanel, ARReadyTag);
    PAGELUME_OPERATIONS(t, CheckVisibility, SetNoImageCoverPhoto);
}

void BookButtonInfo::Awake() { canvasGroup_ = sceneObject().GetComponent<engine::CanvasGroup>(); }

engine::Image* BookButtonInfo::CoverImage() const {
    engine::SceneObject* cover = coverContainer.alive();
    return cover ? cover->GetComponent<engine::Image>() : nullptr;
}

std::shared_ptr<engine::Sprite> BookButtonInfo::coverPhotoSprite() const {
    engine::Image* image = CoverImage();
    return image ? image->sprite : nullptr;
}

void BookButtonInfo::SetCoverPhotoSprite(std::shared_ptr<engine::Sprite> sprite) {
    if (engine::Image* image = CoverImage()) image->sprite = std::move(sprite);
}

void BookButtonInfo::SetBookInfo(const PublicationInfo& bookInfo) {
    isLocal = true;
    bookName = bookInfo.name;
    bookID = bookInfo.id;
    bookCategory = bookInfo.category;
    bookDesc = bookInfo.description;
    if (engine::SceneObject* title = titleContainer.alive())
        if (auto* label = title->GetComponent<engine::Text>()) label->text = bookName;
    if (GameManager* manager = GameManager::Instance())
        manager->StartTask(StartGetCoverPhoto());
    else
        engine::LogError("the cover of " + bookID + " cannot be loaded: there is no GameManager");
}

bool BookButtonInfo::CoverSettled() const {
    if (noImageCover_) return true;
    auto sprite = coverPhotoSprite();
    // The sprite's name tells the book's own photo from any other picture: for the id "b12" only a
    // sprite named "b12" ends the wait.
    return sprite && sprite->name == bookID;
}

engine::FrameTask BookButtonInfo::StartGetCoverPhoto() {
    // The button can be destroyed while the task is suspended, so it is reached through a
    // reference that is tested again after each wait.
    const engine::Ref<BookButtonInfo> self(this);
    if (engine::SceneObject* panel = loadingCoverPanel.alive()) panel->SetActive(true);
    // Cleared before queueing, since a flag left from an earlier failure would end the new wait at
    // once.
    noImageCover_ = false;
    AssetBundleManager::AddToQueue(this);
    while (self.alive() && !self->CoverSettled()) co_await engine::NextFrame();
    BookButtonInfo* button = self.alive();
    if (!button || button->noImageCover_) co_return;
    // The copy keeps the function alive while it runs, even if the callback replaces or clears
    // onCoverPhotoLoaded.
    if (auto callback = button->onCoverPhotoLoaded) callback();
    if (engine::SceneObject* panel = button->loadingCoverPanel.alive()) panel->SetActive(false);
}

void BookButtonInfo::SetNoImageCoverPhoto() {
    SetCoverPhotoSprite(GameManager::NoImageSprite());
    noImageCover_ = true;
    // StartGetCoverPhoto returns early on the no-image picture, before its own hiding step, so the
    // overlay has to be hidden here.
    if (engine::SceneObject* panel = loadingCoverPanel.alive()) panel->SetActive(false);
}

void BookButtonInfo::SetBookState(bool isDownloaded) {
    // The value 222 of 255 gives the cover of a server book an alpha of about 0.87.
    if (engine::Image* image = CoverImage())
        image->color = isDownloaded ? engine::Color::FromRgba8(255, 255, 255, 255) : engine::Color::FromRgba8(222, 222, 222, 222);
    if (engine::Image* tag = ARReadyTag.alive()) {
        // The badge keeps its own colour (a white tint over a badge picture); its
        // label goes with it, so a server book shows no "AR" at all.
        tag->color.a = isDownloaded ? 1.0f : 0.0f;
        tag->sceneObject().SetActive(isDownloaded);
    }
    isLocal = isDownloaded;
}

void BookButtonInfo::CheckVisibility() {
    engine::Transform* parent = transform().parent();
    engine::Transform* viewport = parent ? parent->parent() : nullptr;
    if (!viewport) return;
    // The viewport is taken to be the grandparent of the button. With a screen height of 1000, a
    // distance of 1200 or -1200 gives alpha 0, while exactly 1000 still gives 1.
    const float distance = viewport->position().y - transform().position().y;
    if (engine::CanvasGroup* group = canvasGroup_.alive())
        group->alpha = std::abs(distance) > static_cast<float>(engine::Screen::height()) ? 0.0f : 1.0f;
}
