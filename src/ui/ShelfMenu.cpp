/*
 * Fills the shelf at start-up and keeps its order and the device's catalogue file in step with
 * GameManager's localPubDict and serverPubDict. Start launches StartUpSequence, which runs the
 * loading steps and the update check before PopulateShelf reads the two dictionaries, so those
 * steps must keep their order. The static methods find the shelf through LiveInstance and the book
 * concerned through BookInfoView. A catalogue change goes into localPubDict first, and the file is
 * then written from the whole dictionary.
 */
#include "ui/ShelfMenu.h"

#include <algorithm>
#include <map>

#include "content/AssetBundleManager.h"
#include "core/GameManager.h"
#include "core/PLLinqMethods.h"
#include "core/RecordFile.h"
#include "core/records/PublicationListData.h"
#include "platform/engine/JsonRecord.h"
#include "platform/engine/Log.h"
#include "platform/engine/Messages.h"
#include "platform/engine/Template.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/engine/ui/Button.h"
#include "ui/AboutPanel.h"
#include "ui/BookButtonInfo.h"
#include "ui/BookInfoView.h"
#include "ui/SplashScreen.h"

namespace {

constexpr const char* kLocalBookList = "the local book list";

std::vector<std::string> NaturalOrder(std::vector<std::string> ids) {
    std::sort(ids.begin(), ids.end(), PLLinqMethods::alphanumComparator);
    return ids;
}

/// The dateCreated of localBookList.json ("" when it cannot be read).
std::string LocalBookListDate() {
    const std::string path = GameManager::LocalBookListPath();
    std::string date;
    // A parse error is handed back to RecordFile::Read through the return value. The date then
    // stays empty, which WriteLocalBookList takes as no date to keep.
    RecordFile::Read(path, kLocalBookList, [&](const std::string& text) {
        auto read = engine::ReadRecord<PublicationListData>(text, path);
        if (read) date = read.value().dateCreated;
        return read.error();
    });
    return date;
}

/// Writes localPubDict to localBookList.json, keeping the file's dateCreated.
void WriteLocalBookList(const std::string& dateCreated) {
    PublicationListData catalogue(GameManager::localPubDict.Values());
    // With an empty date, the record keeps whatever dateCreated its constructor gave it.
    if (!dateCreated.empty()) catalogue.dateCreated = dateCreated;
    RecordFile::Write(GameManager::LocalBookListPath(), engine::WriteRecord(catalogue), kLocalBookList);
}

BookButtonInfo* CurrentBookButton() {
    BookInfoView* view = BookInfoView::Instance;
    return view ? view->currentBookInfo.alive() : nullptr;
}

}  // namespace

void ShelfMenu::Describe(engine::TypeBuilder<ShelfMenu>& t) {
    t.Base<Menu<>>();
    PAGELUME_FIELDS(t, scrollRect, shelfGrid);
    PAGELUME_OPERATIONS(t, OnValueChanged, OnAboutButtonPressed, ContinueFromAlreadyDownloadedBookAssets);
}

void ShelfMenu::Show() {
    Open();
    if (ShelfMenu* shelf = LiveInstance())
        if (engine::ScrollRect* scroll = shelf->scrollRect.alive()) scroll->SetEnabled(true);
}

void ShelfMenu::Start() { StartTask(StartUpSequence()); }

engine::FrameTask ShelfMenu::StartUpSequence() {
    // The shelf stays transparent and untouchable until the last step of this sequence turns it
    // back on.
    ChangeCanvasGroupState(false);
    SplashScreen::Show();
    co_await engine::RealSeconds(1.5f);
    SplashScreen::SetStartText("Starting...");
    // Tasks are awaited through named handles: a temporary in a co_await expression
    // is not destroyed safely by every compiler.
    if (SplashScreen* splash = SplashScreen::Instance) {
        const engine::TaskRef fade = splash->StartTask(splash->StartAnimation());
        co_await fade;
    }
    SplashScreen::SetStartText("Checking new content.");
    GameManager::GetLocalBookList();
    GameManager::GetPagelumeTrackables();
    SplashScreen::SetStartText("Checking new content..");
    AssetBundleManager::GetLocalAssetBundleList();
    SplashScreen::SetStartText("Checking new content...");
    const engine::TaskRef check = StartTask(GameManager::CheckForUpdates());
    co_await check;
    SplashScreen::SetStartText("Setting up shelf...");
    // Waits for the update check to end, because PopulateShelf takes its ids once, in its first
    // two frames. A book that enters a dictionary after that gets no button from it.
    const engine::TaskRef populate = StartTask(PopulateShelf());
    co_await populate;
    SplashScreen::Hide();
    ChangeCanvasGroupState(true);
}

engine::FrameTask ShelfMenu::PopulateShelf() {
    // Ids are copied up front and each is looked up again in the loops below, so a book removed
    // while the task waits between frames is skipped and no stale pointer is kept.
    const std::vector<std::string> local = NaturalOrder(GameManager::localPubDict.Keys());
    co_await engine::NextFrame();
    // A book in both dictionaries gets one button: with a and b on the device and b and c on the
    // server, only c is left here.
    const std::vector<std::string> server =
        NaturalOrder(PLLinqMethods::ExceptFrom(GameManager::serverPubDict.Keys(), local));
    co_await engine::NextFrame();
    for (const std::string& id : local) {
        if (const PublicationInfo* info = GameManager::localPubDict.Find(id)) InstantiateBookButton(*info);
        co_await engine::NextFrame();
    }
    for (const std::string& id : server) {
        if (const PublicationInfo* info = GameManager::serverPubDict.Find(id))
            if (BookButtonInfo* button = InstantiateBookButton(*info)) button->SetBookState(false);
        co_await engine::NextFrame();
    }
}

// Returns null after logging when the prefab, the grid or the BookButtonInfo component is missing,
// so callers must check. An object without a Button component is still returned, but gets no click
// listener.
BookButtonInfo* ShelfMenu::InstantiateBookButton(const PublicationInfo& pubInfo) {
    GameManager* manager = GameManager::Instance();
    engine::RectTransform* grid = shelfGrid.alive();
    if (!manager || !manager->bookButtonPrefab || !grid) {
        engine::LogError("the button of " + pubInfo.id + " cannot be made: GameManager's bookButtonPrefab or the shelf's grid is missing");
        return nullptr;
    }
    engine::SceneObject* object = engine::Instantiate(*manager->bookButtonPrefab, &grid->transform());
    BookButtonInfo* info = object ? object->GetComponent<BookButtonInfo>() : nullptr;
    if (!info) {
        engine::LogError("the book button template has no BookButtonInfo");
        // The object was already created under the grid, so it is destroyed here to leave no blank
        // entry on the shelf.
        if (object) engine::Destroy(object);
        return nullptr;
    }
    object->transform().SetAsLastSibling();
    object->name = pubInfo.name;
    info->SetBookInfo(pubInfo);
    if (auto* button = object->GetComponent<engine::Button>()) {
        // The listener keeps a Ref, not the raw pointer, and looks the shelf up at click time, so
        // a click after either has gone does nothing.
        engine::Ref<BookButtonInfo> ref(info);
        button->onClick.AddListener([ref] {
            if (ShelfMenu* shelf = LiveInstance(); shelf && ref.alive()) shelf->OpenBookViewInfo(ref.alive());
        });
    }
    return info;
}

std::vector<BookButtonInfo*> ShelfMenu::BookButtons() {
    ShelfMenu* shelf = LiveInstance();
    engine::RectTransform* grid = shelf ? shelf->shelfGrid.alive() : nullptr;
    if (!grid) return {};
    std::vector<BookButtonInfo*> buttons;
    // Buttons whose destruction has begun are left out, so callers do not reorder them.
    for (BookButtonInfo* button : grid->sceneObject().GetComponentsInChildren<BookButtonInfo>(true))
        if (!button->IsDestroying()) buttons.push_back(button);
    return buttons;
}

void ShelfMenu::SortShelfAlphabetically() {
    // Keyed by id: of two buttons with the same id, only the later one is placed by the loop
    // below.
    std::map<std::string, BookButtonInfo*> byId;
    for (BookButtonInfo* button : BookButtons()) byId[button->bookID] = button;
    std::vector<std::string> ids;
    for (const auto& [id, button] : byId) ids.push_back(id);
    int index = 0;
    for (const std::string& id : NaturalOrder(ids)) {
        engine::Transform& t = byId[id]->transform();
        // Device books take indices 0, 1, 2 in turn while the others go to the end one after
        // another, so both groups keep their order. With book1 and book3 on the device and book2
        // on the server, the result is book1, book3, book2.
        if (byId[id]->isLocal)
            t.SetSiblingIndex(index++);
        else
            t.SetAsLastSibling();
    }
}

void ShelfMenu::AddDownloadedBookToLocal() {
    const std::string& bookID = BookInfoView::currentBookID;
    // The size is read before the book is added, so it is the index just past the device's books:
    // with three of them at 0 to 2, the button goes to 3.
    if (BookButtonInfo* button = CurrentBookButton())
        button->transform().SetSiblingIndex(static_cast<int>(GameManager::localPubDict.size()));
    // The date has to be read before WriteLocalBookList replaces the file that holds it.
    const std::string date = LocalBookListDate();
    const PublicationInfo* offered = GameManager::serverPubDict.Find(bookID);
    if (!offered) {
        engine::LogError("the book " + bookID + " is not in the server's catalogue: it is not added to the device's");
        return;
    }
    // When nothing is added, the file is left untouched.
    if (!GameManager::localPubDict.TryAdd(bookID, *offered)) return;
    WriteLocalBookList(date);
}

void ShelfMenu::RemoveBookFromLocal() {
    const std::string date = LocalBookListDate();
    if (!GameManager::localPubDict.Remove(BookInfoView::currentBookID)) return;
    WriteLocalBookList(date);
}

void ShelfMenu::ContinueFromAlreadyDownloadedBookAssets() { AddDownloadedBookToLocal(); }

void ShelfMenu::OnValueChanged(engine::Vector2) {
    engine::ScrollRect* scroll = scrollRect.alive();
    if (!scroll) return;
    const float speed = glm::length(scroll->velocity());
    if (speed == 0) return;
    // A slow scroll is stopped but still sends CheckVisibility, so a speed of 20 does both, while
    // a speed of exactly 0 has already returned without a message.
    if (speed < 30) scroll->StopMovement();
    engine::BroadcastMessage(sceneObject(), "CheckVisibility", {}, engine::SendMessageOptions::DontRequireReceiver);
}

void ShelfMenu::OnAboutButtonPressed() { AboutPanel::Show(); }

void ShelfMenu::OpenBookViewInfo(BookButtonInfo* info) { BookInfoView::Show(info); }

void ShelfMenu::OnBackPressed() { StartTask(GameManager::ConfirmQuit()); }

void ShelfMenu::ChangeCanvasGroupState(bool isOpen) {
    engine::CanvasGroup* group = canvasGroup.alive();
    if (!group) return;
    // All three change together: opacity 0 alone would hide the buttons but leave them open to
    // touches.
    group->alpha = isOpen ? 1.0f : 0.0f;
    group->blocksRaycasts = isOpen;
    group->interactable = isOpen;
}
