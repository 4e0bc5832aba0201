#pragma once
// Sorting-game items named "Category_Label" (Fruit_Mango): the category is the
// text before the first underscore, the label the text after it up to the next
// underscore or the end.
#include <string>
#include <string_view>

struct CategorizedName {
    /// The whole name when it has no underscore.
    static std::string Category(std::string_view name);
    /// "" when the name has no underscore.
    static std::string Label(std::string_view name);
};
