/*
 * Builds one JSON object from the live menus, the shelf, the AR screen and the application's
 * opened addresses. Take calls one helper per section, and those for single screens first ask
 * IsOpen, so a screen that is not on the menu stack is reported as null. Text is read from the
 * labels themselves, which makes the snapshot show what the user would read; a missing or
 * destroyed label gives an empty string. Nothing here is cached, so each call reflects the moment
 * it is made.
 */
#include "StateSnapshot.h"

#include <nlohmann/json.hpp>

#include "ar/ARPanel.h"
#include "ar/PrefabUnloader.h"
#include "core/GameManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/World.h"
#include "platform/engine/assets/AssetBundle.h"
#include "platform/engine/render/Sprite.h"
#include "platform/tracking/TrackingStatus.h"
#include "platform/tracking/scene/TrackableBehaviour.h"
#include "platform/tracking/scene/TrackingSystem.h"
#include "platform/engine/ui/Text.h"
#include "ui/BookButtonInfo.h"
#include "ui/BookInfoView.h"
#include "ui/MenuManager.h"
#include "ui/MessageBoxPanel.h"
#include "ui/ShelfMenu.h"
#include "ui/SplashScreen.h"

namespace {

using Json = nlohmann::ordered_json;

// An Instance can be set while its screen is off the stack, so the stack decides. A null menu or a
// missing MenuManager counts as closed.
bool IsOpen(const Menu<>* menu) { return menu && MenuManager::Instance && MenuManager::Instance->IsOnStack(menu); }

std::string TextOf(const engine::Ref<engine::Text>& label) { return label.alive() ? label->GetParsedText() : ""; }

// The caption is the Text on the button's first child. The child count is checked before
// GetChild(0), and a dead button, no child or no Text there gives "".
std::string ButtonLabel(const engine::Ref<engine::Button>& button) {
    engine::Button* b = button.alive();
    if (!b || b->transform().childCount() == 0) return "";
    auto* label = b->transform().GetChild(0)->sceneObject().GetComponent<engine::Text>();
    return label ? label->GetParsedText() : "";
}

Json Menus() {
    Json names = Json::array();
    if (MenuManager::Instance)
        for (const auto& menu : MenuManager::Instance->menuStack)
            if (menu.alive()) names.push_back(menu->TypeName());
    return names;
}

Json MessageBox() {
    MessageBoxPanel* box = MessageBoxPanel::Instance;
    // The nullptr becomes a JSON null, which tells a closed box from an open one whose texts are
    // empty.
    if (!IsOpen(box)) return nullptr;
    return {{"text", TextOf(box->messageBoxText)}, {"yes", ButtonLabel(box->yesBtn)}, {"no", ButtonLabel(box->noBtn)}};
}

Json Splash() {
    SplashScreen* splash = SplashScreen::Instance;
    if (!IsOpen(splash)) return nullptr;
    return {{"text", TextOf(splash->text)}};
}

// The no-image flag wins over any sprite. Otherwise the cover counts as arrived only when the
// sprite carries the book's ID as its name: for bookID "b7", a sprite named "b7" gives "photo",
// while another name or no sprite gives "loading".
const char* CoverState(const BookButtonInfo& button) {
    if (button.hasNoImageCover()) return "no-image";
    auto sprite = button.coverPhotoSprite();
    return sprite && sprite->name == button.bookID ? "photo" : "loading";
}

// Unlike the single screens, the shelf is not tied to the menu stack, so its buttons are listed
// even while another screen is open. "active" is the button's own flag and ignores hidden parents.
Json Shelf() {
    Json buttons = Json::array();
    for (BookButtonInfo* button : ShelfMenu::BookButtons())
        buttons.push_back({{"title", button->bookName},
                           {"bookID", button->bookID},
                           {"isLocal", button->isLocal},
                           {"active", button->sceneObject().activeSelf()},
                           {"cover", CoverState(*button)}});
    return buttons;
}

Json BookView() {
    BookInfoView* view = BookInfoView::Instance;
    if (!IsOpen(view)) return nullptr;
    const engine::Button* primary = view->primaryButton.alive();
    // A hidden primary button reports "" even if its label still holds text, so a script does not
    // take an unavailable action for an offered one.
    const bool primaryShown = primary && primary->sceneObject().activeSelf();
    const engine::Scrollbar* bar = view->downloadBar.alive();
    return {{"bookID", BookInfoView::currentBookID},
            {"state", BookInfoStateName(view->bookInfoState())},
            {"status", TextOf(view->bookStatusTM)},
            {"primary", primaryShown ? TextOf(view->primaryButtonTM) : ""},
            {"count", TextOf(view->downloadCountTM)},
            {"progress", bar ? bar->size() : 0.0f}};
}

std::string MessageOf(const ARPanel& panel) {
    const engine::SceneObject* box = panel.messageBox.alive();
    if (!box || !box->activeSelf() || box->transform().childCount() == 0) return "";
    const auto* label = box->transform().GetChild(0)->sceneObject().GetComponent<engine::Text>();
    return label ? label->GetParsedText() : "";
}

bool Shown(const engine::Ref<engine::SceneObject>& object) { return object.alive() && object->activeSelf(); }

Json Targets() {
    Json targets = Json::array();
    // A world without a tracking system gives an empty list, and trackables already being
    // destroyed are left out so that they do not appear as live targets.
    auto* tracking = engine::World::Current().FindSystem<tracking::TrackingSystem>();
    if (!tracking) return targets;
    for (const tracking::TrackableBehaviour* t : tracking->States().GetTrackableBehaviours())
        if (!t->IsDestroying())
            targets.push_back({{"name", t->TrackableName()}, {"status", tracking::StatusName(t->CurrentStatus())}});
    return targets;
}

Json LoadedBundles() {
    Json names = Json::array();
    for (const auto& bundle : engine::AssetBundle::GetAllLoadedAssetBundles()) names.push_back(bundle->name());
    return names;
}

// Targets, the experience name, the placed flag and the loaded bundles are reported only while the
// AR screen is on the stack, although all but the panel's own texts and buttons come from state
// kept outside it.
Json AR() {
    ARPanel* panel = ARPanel::Instance;
    if (!IsOpen(panel)) return nullptr;
    return {{"title", TextOf(panel->experienceTitleTM)},
            {"message", MessageOf(*panel)},
            {"infoButton", Shown(panel->expInstructBtn)},
            {"redownload", Shown(panel->redownloadBtn)},
            {"targets", Targets()},
            {"experience", GameManager::currentSceneName},
            {"placed", PrefabUnloader::animationDone},
            {"bundles", LoadedBundles()}};
}

}  // namespace

nlohmann::ordered_json StateSnapshot::Take() {
    return {{"menus", Menus()}, {"messageBox", MessageBox()}, {"splash", Splash()},
            {"shelf", Shelf()}, {"bookView", BookView()},     {"ar", AR()},
            {"openedUrls", engine::Application::openedUrls()}};
}
