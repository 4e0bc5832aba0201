#pragma once
// The bookshelf, the app's home screen: a scrolling grid of book buttons, the
// device's books first and the books only offered by the server after them. It
// runs the app's start-up sequence when it first runs, and keeps the device's
// catalogue file localBookList.json up to date as books come and go.
#include <string>
#include <vector>

#include "core/records/PublicationInfo.h"
#include "platform/engine/FrameTask.h"
#include "platform/engine/Math.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/ScrollRect.h"
#include "ui/Menu.h"

class BookButtonInfo;

class ShelfMenu final : public Menu<ShelfMenu> {
public:
    static void Describe(engine::TypeBuilder<ShelfMenu>& t);

    /// Editor-set: the shelf's vertically scrolling view (value changes call OnValueChanged).
    engine::Ref<engine::ScrollRect> scrollRect;
    /// Editor-set: the grid every book button is a child of, in the shelf's order.
    engine::Ref<engine::RectTransform> shelfGrid;

    /// Opens the shelf, then switches its scroll view on.
    static void Show();
    /// The start-up: splash, local catalogue, target table, local manifest, the
    /// content check, the shelf filled; then the splash closes and the shelf shows.
    engine::FrameTask StartUpSequence();
    /// One button per frame: the device's books in natural id order, then the
    /// other server books in natural id order, greyed.
    engine::FrameTask PopulateShelf();
    /// A book button made from GameManager's bookButtonPrefab as the grid's last
    /// child, named after the book; its click opens the book view.
    BookButtonInfo* InstantiateBookButton(const PublicationInfo& pubInfo);
    /// Device books first, then the others, each in natural id order.
    static void SortShelfAlphabetically();
    /// Adds the book of the book view to the device's catalogue and file, its
    /// button right after the device's books.
    static void AddDownloadedBookToLocal();
    /// Removes the book of the book view from the device's catalogue and file.
    static void RemoveBookFromLocal();
    void ContinueFromAlreadyDownloadedBookAssets();
    /// Bound to the scroll view: stops slow movement and fades far buttons.
    void OnValueChanged(engine::Vector2 scroll);
    /// Bound to the about button.
    void OnAboutButtonPressed();
    /// Opens the book view for a button.
    void OpenBookViewInfo(BookButtonInfo* info);
    /// Every book button under the grid (inactive ones too), in child order.
    static std::vector<BookButtonInfo*> BookButtons();

    /// The back key asks whether to quit.
    void OnBackPressed() override;
    /// Shows (opaque, touchable, usable) or hides the shelf without leaving the stack.
    void ChangeCanvasGroupState(bool isOpen) override;
    /// Starts the start-up sequence.
    void Start() override;
};
