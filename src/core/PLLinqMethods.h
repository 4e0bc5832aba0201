#pragma once
// List helpers the shelf orders its books with.
#include <algorithm>
#include <vector>

#include "core/AlphanumComparatorFast.h"

struct PLLinqMethods {
    /// The one natural-order comparer the shelf sorts with.
    static const AlphanumComparatorFast alphanumComparator;

    /// Every element of exceptee, in order and with repeats, that equals no element of exceptor.
    template <class T>
    static std::vector<T> ExceptFrom(const std::vector<T>& exceptee, const std::vector<T>& exceptor) {
        std::vector<T> kept;
        for (const T& item : exceptee)
            if (std::find(exceptor.begin(), exceptor.end(), item) == exceptor.end()) kept.push_back(item);
        return kept;
    }
};
