#include "ui/BookInfoView.h"

#include "platform/engine/TypeBuilder.h"

void BookInfoView::Describe(engine::TypeBuilder<BookInfoView>& t) { t.Base<Menu<>>(); }

void BookInfoView::Show(BookButtonInfo* bookInfo) {
    Open();
    BookInfoView* view = LiveInstance();
    if (!view || !bookInfo) return;
    view->currentBookInfo = bookInfo;
    currentBookID = bookInfo->bookID;
}
