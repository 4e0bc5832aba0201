#include "ui/SearchBook.h"

#include <algorithm>
#include <cctype>

#include "platform/engine/TypeBuilder.h"
#include "ui/BookButtonInfo.h"
#include "ui/ShelfMenu.h"

namespace {

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

bool Contains(const std::string& text, const std::string& lowerPart) {
    return Lower(text).find(lowerPart) != std::string::npos;
}

}  // namespace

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
    const std::string wanted = Lower(value);
    const std::vector<BookButtonInfo*> buttons = ShelfMenu::BookButtons();
    for (BookButtonInfo* button : buttons)
        button->sceneObject().SetActive(Contains(button->sceneObject().name, wanted) || Contains(button->bookID, wanted));
    for (BookButtonInfo* button : buttons) {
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
