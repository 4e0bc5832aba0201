#pragma once
// The built-in target table, shipped as a resource of the app.
#include <string>
#include <vector>

#include "core/OrderedDictionary.h"
#include "core/records/PagelumeTrackable.h"

struct PagelumeTrackableList {
    std::vector<PagelumeTrackable> list;

    /// The targets by trackableName, in list order. When a name comes twice the
    /// first entry is kept and a warning names it.
    OrderedDictionary<std::string, PagelumeTrackable> ConvertToDict() const;

    static void Describe(engine::TypeBuilder<PagelumeTrackableList>& t);
};
