/*
 * Splits a name at its underscores without altering the input; "Fruit_Mango_2" gives category
 * "Fruit" and label "Mango".
 */
#include "toolkit/CategorizedName.h"

std::string CategorizedName::Category(std::string_view name) { return std::string(name.substr(0, name.find('_'))); }

std::string CategorizedName::Label(std::string_view name) {
    const auto first = name.find('_');
    if (first == std::string_view::npos) return "";
    const auto rest = name.substr(first + 1);
    return std::string(rest.substr(0, rest.find('_')));
}
