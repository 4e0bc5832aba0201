/*
 * Filters the shelf's buttons by comparing the search text with each button's object name and
 * bookID, ignoring case. A text change sets the searching flag, switches the buttons on or off,
 * and then schedules a visibility check on each. Cancelling and deactivating both empty the field
 * and differ only in the focus.
 */
#include "ui/SearchBook.h"

#include "core/CaseFolding.h"
#include "platform/engine/TypeBuilder.h"
#include "ui/BookButtonInfo.h"
#include "ui/ShelfMenu.h"

void SearchBook::Describe(engine::TypeBuilder<SearchBook>& t) {
    PAGELUME_FIELDS(t, searchInputField, cancelSearchButton);
    PAGELUME_OPERATIONS(t, OnBookSearchInputFieldChanged, OnCancelButtonClicked, DeactivateSearchField);
}

void SearchBook::SetIsSearching(bool value) {
    isSearching_ = value;
    if (engine::SceneObject* clear = cancelSearchButton.alive()) clear->SetActive(value);
}

void SearchBook::OnBookSearchInputFieldChanged(std::string value) {
    SetIsSearching(!value.empty());
    const std::string wanted = CaseFolding::Fold(value);
    // An empty text is found at position 0 of any string, so clearing the search shows each button
    // again without a special case.
    auto matches = [&](const std::string& text) { return CaseFolding::Fold(text).find(wanted) != std::string::npos; };
    const std::vector<BookButtonInfo*> buttons = ShelfMenu::BookButtons();
    for (BookButtonInfo* button : buttons)
        button->sceneObject().SetActive(matches(button->sceneObject().name) || matches(button->bookID));
    for (BookButtonInfo* button : buttons) {
        // Cancelling first leaves one pending check per button, however fast the user types; each
        // new character restarts the 0.02 s.
        button->CancelInvoke();
        button->Invoke("CheckVisibility", 0.02f);
    }
}

void SearchBook::OnCancelButtonClicked() {
    engine::InputField* field = searchInputField.alive();
    if (!field) return;
    field->SetText("");
    field->ActivateInputField();
}

void SearchBook::DeactivateSearchField() {
    engine::InputField* field = searchInputField.alive();
    if (!field) return;
    field->SetText("");
    field->DeactivateInputField();
}
