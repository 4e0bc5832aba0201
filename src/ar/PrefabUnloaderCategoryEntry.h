#pragma once
// One category of an experience: the publication kind and the series it belongs to.
#include <string>

#include "core/Publication.h"
#include "platform/engine/TypeBuilder.h"

struct PrefabUnloaderCategoryEntry {
    Publication publication = Publication::Book;
    std::string series;

    static void Describe(engine::TypeBuilder<PrefabUnloaderCategoryEntry>& t) { PAGELUME_FIELDS(t, publication, series); }
};
