#pragma once
// The shelf's search bar: shows the book buttons whose title or id contains the
// search text (in any case), and a clear button while a text is entered.
#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/InputField.h"

class SearchBook final : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<SearchBook>& t);

    /// Editor-set: the search text (its value changes call OnBookSearchInputFieldChanged).
    engine::Ref<engine::InputField> searchInputField;
    /// Editor-set: the clear button, shown exactly while searching.
    engine::Ref<engine::SceneObject> cancelSearchButton;

    /// Whether a search text is entered.
    bool isSearching() const { return isSearching_; }
    void SetIsSearching(bool value);

    /// Shows exactly the matching buttons (all for an empty text) and fades far
    /// ones 0.02 s later, once the layout has followed.
    void OnBookSearchInputFieldChanged(std::string value);
    /// Clears the text and gives the field the focus again.
    void OnCancelButtonClicked();
    /// Clears the text and takes the focus away.
    void DeactivateSearchField();

private:
    bool isSearching_ = false;
};
