#pragma once
// The book information view: a book's cover, title and description and the one
// action its state allows (download, update, start, try the samples, continue).
// Downloads, updates and the deletion run as frame tasks on the view, which
// cannot be closed meanwhile.
#include <string>

#include "content/AssetBundleManager.h"
#include "platform/engine/FrameTask.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Scrollbar.h"
#include "platform/engine/ui/Text.h"
#include "ui/BookButtonInfo.h"
#include "ui/BookInfoState.h"
#include "ui/Menu.h"

class BookInfoView final : public Menu<BookInfoView> {
public:
    static void Describe(engine::TypeBuilder<BookInfoView>& t);

    /// The id of the book shown.
    static inline std::string currentBookID;
    /// The shelf button of the book shown.
    engine::Ref<BookButtonInfo> currentBookInfo;
    /// Editor-set: the cover.
    engine::Ref<engine::Image> coverContainer;
    /// Editor-set: shown over the cover while the book's cover photo is loading.
    engine::Ref<engine::SceneObject> coverLoadingPanel;
    /// Editor-set: the download progress bar; its parent is the progress area.
    engine::Ref<engine::Scrollbar> downloadBar;
    /// Editor-set: title, description, download count, status line, primary label.
    engine::Ref<engine::Text> bookTitleTM, bookDescTM, downloadCountTM, bookStatusTM, primaryButtonTM;
    /// Editor-set: the state's action, the skip button (updates only), the close button.
    engine::Ref<engine::Button> primaryButton, skipButton, closePanelButton;
    /// Editor-set: the delete button, shown for books on the device.
    engine::Ref<engine::SceneObject> deleteBookBtn;
    /// What the last state check found to download or update.
    AssetBundleList assetsToDownload;
    /// Megabytes to download or update, from the last state check.
    float size = 0;

    /// Opens the view for a shelf button.
    static void Show(BookButtonInfo* bookInfo);
    /// Closes the view.
    static void Hide();
    /// Recomputes the current book's state.
    static void CheckAndUpdateState();
    /// Starts the redownload of the experience bundle asked for last.
    static void RedownloadLastExperience();

    /// The current state; setting another one redraws the view.
    BookInfoState bookInfoState() const { return bookInfoState_; }
    void SetBookInfoState(BookInfoState value);

    /// Title, description and cover of a button; the cover follows the button's photo.
    void PopulateBookInfoView(BookButtonInfo* bookInfo);
    /// Copies the button's cover into the view.
    void SetCurrentCoverPhoto();
    engine::FrameTask StartDownloadBook(AssetBundleList list);
    engine::FrameTask StartUpdateBook(AssetBundleList list);
    engine::FrameTask StartDeleteBook();
    engine::FrameTask StartRedownloadExperience();

    void OnDownloadButtonClicked();
    void OnUpdateButtonClicked();
    void OnStartButtonClicked();
    void OnAlreadyDownloadedButtonClicked();
    void OnDeleteButtonClicked();
    void OnCancelDownloadButtonClicked();
    /// Hides the view unless a download or deletion runs.
    void OnBackPressed() override;
    /// Shows the loading sign over the cover as long as the shelf button's cover loads.
    void Update() override;

private:
    void ResetControls();
    void ShowState(const std::string& status, const std::string& primary, void (BookInfoView::*action)());
    engine::FrameTask RunDownload(std::vector<std::string> names);
    std::vector<std::string> BookFileNames(const AssetBundleList& list) const;

    BookInfoState bookInfoState_ = BookInfoState::None;
};
