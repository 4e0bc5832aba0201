/*
 * Shows one book and offers the action that fits its state. Show opens the menu, copies the shelf
 * button's data and lets CheckAndUpdateState choose a state; SetBookInfoState then redraws the
 * controls and binds the primary button to a handler. The handlers for downloading, updating and
 * deleting start frame tasks, which change the shelf button where needed and check the state again
 * unless the view closes. The static currentBookID names the book for the queries, while the shelf
 * button may be gone by then and is tested before each use.
 */
#include "ui/BookInfoView.h"

#include <algorithm>
#include <cstdio>
#include <tuple>

#include "ar/ARPanel.h"
#include "content/ContentLayout.h"
#include "core/Constant.h"
#include "core/GameManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/engine/render/Sprite.h"
#include "ui/MessageBoxPanel.h"
#include "ui/ShelfMenu.h"

namespace {

// Two decimals are always written: the prefix "Download Size - " and 12.5 give "Download Size -
// 12.50 MB". Text beyond 63 characters would be cut.
std::string Megabytes(const char* prefix, float size) {
    char text[64];
    std::snprintf(text, sizeof text, "%s%.2f MB", prefix, static_cast<double>(size));
    return text;
}

// Accepts null, so callers can pass the result of alive() directly.
void SetActive(engine::SceneObject* object, bool active) {
    if (object) object->SetActive(active);
}

}  // namespace

void BookInfoView::Describe(engine::TypeBuilder<BookInfoView>& t) {
    t.Base<Menu<>>();
    PAGELUME_FIELDS(t, coverContainer, coverLoadingPanel, downloadBar, bookTitleTM, bookDescTM, downloadCountTM, primaryButton, skipButton,
                    closePanelButton, bookStatusTM, primaryButtonTM, deleteBookBtn);
    PAGELUME_OPERATIONS(t, OnDownloadButtonClicked, OnUpdateButtonClicked, OnStartButtonClicked,
                        OnAlreadyDownloadedButtonClicked, OnDeleteButtonClicked, OnCancelDownloadButtonClicked);
    t.Operation("Hide", &BookInfoView::Hide);
}

void BookInfoView::Show(BookButtonInfo* bookInfo) {
    Open();
    BookInfoView* view = LiveInstance();
    if (!view || !bookInfo) return;
    // Must come before the state check, which reads the book id and the shelf button stored here.
    view->PopulateBookInfoView(bookInfo);
    CheckAndUpdateState();
}

void BookInfoView::Hide() {
    if (BookInfoView* view = LiveInstance()) {
        // The shelf button can outlast this showing of the view, so its callback is removed before
        // the menu closes.
        if (BookButtonInfo* button = view->currentBookInfo.alive()) button->onCoverPhotoLoaded = nullptr;
        if (engine::Button* primary = view->primaryButton.alive()) primary->onClick.RemoveAllListeners();
    }
    Close();
}

void BookInfoView::PopulateBookInfoView(BookButtonInfo* bookInfo) {
    currentBookInfo = bookInfo;
    currentBookID = bookInfo->bookID;
    if (engine::Text* title = bookTitleTM.alive()) title->text = bookInfo->bookName;
    if (engine::Text* description = bookDescTM.alive()) description->text = bookInfo->bookDesc;
    SetCurrentCoverPhoto();
    auto photo = bookInfo->coverPhotoSprite();
    // A missing photo or one named differently is not yet the book's own, so the view asks to be
    // told when the real one arrives.
    if (!photo || photo->name != currentBookID) {
        // The photo may arrive after the view is destroyed; the callback therefore holds a
        // reference it can test instead of a bare pointer.
        const engine::Ref<BookInfoView> self(this);
        bookInfo->onCoverPhotoLoaded = [self] {
            if (BookInfoView* view = self.alive()) view->SetCurrentCoverPhoto();
        };
    }
}

// Reads the button shown now, not the one whose callback ran. A late callback from an earlier book
// thus only copies the current book's cover again.
void BookInfoView::SetCurrentCoverPhoto() {
    BookButtonInfo* button = currentBookInfo.alive();
    if (engine::Image* cover = coverContainer.alive(); cover && button) cover->sprite = button->coverPhotoSprite();
}

// Gives each state the same starting point: progress area, delete and skip buttons hidden, close
// button usable, primary button without an action. A state then only has to switch on what it
// needs.
void BookInfoView::ResetControls() {
    if (engine::Scrollbar* bar = downloadBar.alive())
        if (engine::Transform* area = bar->transform().parent()) area->sceneObject().SetActive(false);
    SetActive(deleteBookBtn.alive(), false);
    if (engine::Button* skip = skipButton.alive()) skip->sceneObject().SetActive(false);
    if (engine::Button* close = closePanelButton.alive()) close->interactable = true;
    // Listeners add up, so without this step a book going from NotDownloaded to Downloaded would
    // start a download and the experience with one click.
    if (engine::Button* primary = primaryButton.alive()) primary->onClick.RemoveAllListeners();
}

// An empty primary label hides the button, and a null action binds nothing. Expects ResetControls
// to have run, because it adds its listener without removing earlier ones.
void BookInfoView::ShowState(const std::string& status, const std::string& primary, void (BookInfoView::*action)()) {
    if (engine::Text* line = bookStatusTM.alive()) line->text = status;
    if (engine::Text* label = primaryButtonTM.alive()) label->text = primary;
    engine::Button* button = primaryButton.alive();
    if (!button) return;
    if (action) {
        const engine::Ref<BookInfoView> self(this);
        button->onClick.AddListener([self, action] {
            if (BookInfoView* view = self.alive()) (view->*action)();
        });
    }
    button->sceneObject().SetActive(!primary.empty());
}

void BookInfoView::SetBookInfoState(BookInfoState value) {
    if (value == bookInfoState_) return;
    // Has to precede the switch, since the cases below only add to the reset controls.
    ResetControls();
    using S = BookInfoState;
    switch (value) {
        case S::NotDownloaded:
            ShowState(Megabytes("Download Size - ", size), "Download Book", &BookInfoView::OnDownloadButtonClicked);
            break;
        case S::Downloading:
            ShowState("", "", nullptr);
            if (engine::Scrollbar* bar = downloadBar.alive())
                if (engine::Transform* area = bar->transform().parent()) area->sceneObject().SetActive(true);
            // The disabled close button is also what OnBackPressed looks at, so this blocks both
            // ways out until the next state resets it.
            if (engine::Button* close = closePanelButton.alive()) close->interactable = false;
            break;
        case S::UdpateNeeded:
            ShowState(Megabytes("Update Size - ", size), "Update Book", &BookInfoView::OnUpdateButtonClicked);
            if (engine::Button* skip = skipButton.alive()) skip->sceneObject().SetActive(true);
            SetActive(deleteBookBtn.alive(), true);
            break;
        case S::Downloaded:
            ShowState("", "Start Experience", &BookInfoView::OnStartButtonClicked);
            SetActive(deleteBookBtn.alive(), true);
            break;
        case S::Samples:
            // Samples use the same start action as a downloaded book but get no delete button.
            ShowState("", "Try Samples", &BookInfoView::OnStartButtonClicked);
            break;
        case S::AlreadyDownloaded:
            ShowState("Assets Already Downloaded", "Continue", &BookInfoView::OnAlreadyDownloadedButtonClicked);
            break;
        case S::Unavailable:
            ShowState("The experiences for this book are not yet available. :(", "", nullptr);
            break;
        case S::Deleting:
            ShowState("Deleting...", "", nullptr);
            if (engine::Button* close = closePanelButton.alive()) close->interactable = false;
            break;
        // BookInfoState::None ends here, for instance when the download query returns it.
        default:
            ShowState("Something went wrong.", "", nullptr);
            break;
    }
    bookInfoState_ = value;
}

// Tests the samples id first, then whether the shelf button is local, and only then asks what a
// download needs. A change to isLocal must therefore be made before this call to have an effect.
void BookInfoView::CheckAndUpdateState() {
    BookInfoView* view = LiveInstance();
    if (!view) return;
    if (currentBookID == Constant::SamplesBookID) {
        view->SetBookInfoState(BookInfoState::Samples);
        return;
    }
    BookButtonInfo* button = view->currentBookInfo.alive();
    if (button && button->isLocal) {
        // Size and list are stored together, so the text shown and the files a click fetches come
        // from the same check. An empty list means Downloaded; a single entry is enough for
        // UdpateNeeded.
        std::tie(view->size, view->assetsToDownload) = AssetBundleManager::QueryAssetsToUpdate(currentBookID);
        view->SetBookInfoState(view->assetsToDownload.empty() ? BookInfoState::Downloaded : BookInfoState::UdpateNeeded);
        return;
    }
    BookInfoState state = BookInfoState::None;
    // For a book not on the device the query supplies the state as well, and it is passed on
    // unchanged.
    std::tie(view->size, state, view->assetsToDownload) = AssetBundleManager::QueryAssetsToDownload(currentBookID);
    view->SetBookInfoState(state);
}

// Adds the book's two dataset files to the bundle files, even when the list is empty: two bundles
// give four names, no bundles give two.
std::vector<std::string> BookInfoView::BookFileNames(const AssetBundleList& list) const {
    std::vector<std::string> names;
    for (const auto& entry : list) names.push_back(entry->file);
    names.push_back(currentBookID + ContentLayout::DataSetDescriptionExtension);
    names.push_back(currentBookID + ContentLayout::DataSetDatabaseExtension);
    return names;
}

// Takes the names by value because the task outlives the caller's temporary list. The state
// changes before the batch starts, so the view is already locked while it runs.
engine::FrameTask BookInfoView::RunDownload(std::vector<std::string> names) {
    SetBookInfoState(BookInfoState::Downloading);
    const engine::TaskRef batch = StartTask(AssetBundleManager::DownloadAssetBundles(std::move(names)));
    co_await batch;
}

// Works on its own copy of the list, as a state check may replace assetsToDownload while the task
// is suspended.
engine::FrameTask BookInfoView::StartDownloadBook(AssetBundleList list) {
    if (!ContentLayout::IsSingleFileNamePart(currentBookID)) co_return;  // no dataset name can be built from it
    const engine::TaskRef download = StartTask(RunDownload(BookFileNames(list)));
    co_await download;
    if (AssetBundleManager* manager = AssetBundleManager::Instance()) manager->UpdateLocalAssetBundleJson(list);
    // Only a count of zero or less makes the book local; with 2 left, this step changes neither
    // the shelf nor the button.
    if (AssetBundleManager::currentDownloadCount <= 0) {
        ShelfMenu::AddDownloadedBookToLocal();
        // Sets isLocal, which sends the closing state check down the branch for books on the
        // device.
        if (BookButtonInfo* button = currentBookInfo.alive()) button->SetBookState(true);
        ShelfMenu::SortShelfAlphabetically();
    }
    if (engine::Scrollbar* bar = downloadBar.alive()) bar->SetSize(0);
    CheckAndUpdateState();
}

engine::FrameTask BookInfoView::StartUpdateBook(AssetBundleList list) {
    co_await MessageBoxPanel::ShowAndWaitForResponse("Update Book?");
    // Any answer but yes ends the task before anything has changed. The shelf needs no change
    // after an update either, as the book was local already.
    if (!MessageBoxPanel::isChoiceYes()) co_return;
    const engine::TaskRef download = StartTask(RunDownload(BookFileNames(list)));
    co_await download;
    if (AssetBundleManager* manager = AssetBundleManager::Instance()) manager->UpdateLocalAssetBundleJson(list);
    if (engine::Scrollbar* bar = downloadBar.alive()) bar->SetSize(0);
    CheckAndUpdateState();
}

engine::FrameTask BookInfoView::StartDeleteBook() {
    co_await MessageBoxPanel::ShowAndWaitForResponse("Are you sure you want to delete this book?");
    if (!MessageBoxPanel::isChoiceYes()) co_return;
    // Set only after the confirmation, so a refusal leaves the previous state and its controls in
    // place.
    SetBookInfoState(BookInfoState::Deleting);
    const engine::TaskRef deletion = StartTask(AssetBundleManager::DeleteAssetBundles(currentBookID));
    co_await deletion;
    // Without server publications the book cannot be offered for download again, so its button is
    // destroyed and the view closed. Otherwise the button stays as a server book.
    if (GameManager::serverPubDict.empty()) {
        if (BookButtonInfo* button = currentBookInfo.alive()) engine::Destroy(&button->sceneObject());
        Hide();
    } else {
        // Clears isLocal first, so that the check which follows asks for the download state rather
        // than for updates.
        if (BookButtonInfo* button = currentBookInfo.alive()) button->SetBookState(false);
        CheckAndUpdateState();
    }
    ShelfMenu::RemoveBookFromLocal();
    ShelfMenu::SortShelfAlphabetically();
}

// Static, so a caller needs no view at hand; without a live view the request is dropped.
void BookInfoView::RedownloadLastExperience() {
    if (BookInfoView* view = LiveInstance()) view->StartTask(view->StartRedownloadExperience());
}

engine::FrameTask BookInfoView::StartRedownloadExperience() {
    // Looks the bundle up by name in the server's list, since its file name and dependencies are
    // needed for the batch.
    auto entry = std::find_if(AssetBundleManager::serverAssetBundleList().begin(),
                              AssetBundleManager::serverAssetBundleList().end(),
                              [](const auto& e) { return e->name == AssetBundleManager::currentAssetBundleTarget; });
    if (entry == AssetBundleManager::serverAssetBundleList().end()) co_return;  // not offered (an offline start)
    std::vector<std::string> names;
    // Only sets memory aside and is no limit: a bundle with seven dependencies still gives eight
    // names.
    names.reserve(5);
    names.push_back((*entry)->file);
    names.insert(names.end(), (*entry)->dependencies.begin(), (*entry)->dependencies.end());
    const engine::TaskRef download = StartTask(RunDownload(std::move(names)));
    co_await download;
    // The count is cleared whatever the batch left in it, before the state is checked again.
    AssetBundleManager::currentDownloadCount = 0;
    CheckAndUpdateState();
}

void BookInfoView::OnDownloadButtonClicked() { StartTask(StartDownloadBook(assetsToDownload)); }

void BookInfoView::OnUpdateButtonClicked() { StartTask(StartUpdateBook(assetsToDownload)); }

void BookInfoView::OnStartButtonClicked() {
    ARPanel::Show();
}

void BookInfoView::OnAlreadyDownloadedButtonClicked() {
    ShelfMenu::AddDownloadedBookToLocal();
    // The book is now on the device: its button gets the badge and the view its re-checked state.
    if (BookButtonInfo* button = currentBookInfo.alive()) button->SetBookState(true);
    ShelfMenu::SortShelfAlphabetically();
    CheckAndUpdateState();
}

void BookInfoView::OnDeleteButtonClicked() { StartTask(StartDeleteBook()); }

// Only raises a flag in the bundle manager; the download task and the view's state are not touched
// here.
void BookInfoView::OnCancelDownloadButtonClicked() { AssetBundleManager::promptCancelDownloadMsgBox = true; }

void BookInfoView::OnBackPressed() {
    engine::Button* close = closePanelButton.alive();
    // A view without a close button can still be left with the back action.
    if (!close || close->interactable) Hide();
}

void BookInfoView::Update() {
    engine::SceneObject* loading = coverLoadingPanel.alive();
    if (!loading) return;
    BookButtonInfo* button = currentBookInfo.alive();
    engine::SceneObject* buttonLoading = button ? button->loadingCoverPanel.alive() : nullptr;
    // A missing button or overlay counts as not loading, so the sign is hidden then.
    const bool shown = buttonLoading && buttonLoading->activeSelf();
    // Runs every frame, so SetActive is called only when the sign really has to change.
    if (loading->activeSelf() != shown) loading->SetActive(shown);
}
