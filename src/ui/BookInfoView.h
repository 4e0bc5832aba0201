#pragma once
// The book information view: a book's cover, title and description and the
// action its state allows.
#include <string>

#include "platform/engine/Ref.h"
#include "ui/BookButtonInfo.h"
#include "ui/Menu.h"

class BookInfoView final : public Menu<BookInfoView> {
public:
    static void Describe(engine::TypeBuilder<BookInfoView>& t);

    /// The id of the book shown.
    static inline std::string currentBookID;
    /// The shelf button of the book shown.
    engine::Ref<BookButtonInfo> currentBookInfo;

    /// Opens the view for a shelf button.
    static void Show(BookButtonInfo* bookInfo);
};
