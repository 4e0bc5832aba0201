#pragma once
// One book's button on the shelf: the book's catalogue fields, its cover photo
// (loaded through the content-delivery cover queue), its title, the loading
// overlay, the badge of books on the device, and the fade of buttons scrolled
// far from the view.
#include <functional>
#include <memory>
#include <string>

#include "core/records/PublicationInfo.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/FrameTask.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Image.h"

namespace engine {
class Sprite;
template <class T>
class TypeBuilder;
}  // namespace engine

class BookButtonInfo final : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<BookButtonInfo>& t);

    /// Copied from the book's catalogue entry.
    std::string bookName, bookID, bookCategory, bookDesc;
    /// Run once when this button's cover photo has arrived.
    std::function<void()> onCoverPhotoLoaded;
    /// Editor-set: the object whose image shows the cover photo.
    engine::Ref<engine::SceneObject> coverContainer;
    /// Editor-set: the object whose label shows the title.
    engine::Ref<engine::SceneObject> titleContainer;
    /// Editor-set: shown while the cover photo is loading.
    engine::Ref<engine::SceneObject> loadingCoverPanel;
    /// Editor-set: the badge of books on the device.
    engine::Ref<engine::Image> ARReadyTag;
    /// The book is on the device.
    bool isLocal = false;

    /// The cover picture (none before one is set).
    std::shared_ptr<engine::Sprite> coverPhotoSprite() const;
    void SetCoverPhotoSprite(std::shared_ptr<engine::Sprite> sprite);
    /// True once the cover loader gave up and set the no-image picture.
    bool hasNoImageCover() const { return noImageCover_; }

    /// Takes the book's fields, shows its title, marks it local and starts
    /// loading its cover on the GameManager component.
    void SetBookInfo(const PublicationInfo& bookInfo);
    /// Queues the cover and waits for it; the no-image picture ends the wait at
    /// once without running onCoverPhotoLoaded.
    engine::FrameTask StartGetCoverPhoto();
    /// Shows the no-image picture and hides the loading overlay.
    void SetNoImageCoverPhoto();
    /// Full cover and badge on the device; greyed, slightly transparent cover
    /// without the badge (nor its label) otherwise.
    void SetBookState(bool isDownloaded);
    /// Fully transparent when farther than one screen height from the viewport.
    void CheckVisibility();

    void Awake() override;

private:
    engine::Image* CoverImage() const;
    /// The photo named after the book has arrived, or the no-image picture was set.
    bool CoverSettled() const;
    engine::Ref<engine::CanvasGroup> canvasGroup_;
    bool noImageCover_ = false;
};
