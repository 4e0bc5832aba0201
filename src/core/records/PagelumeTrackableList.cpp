/*
 * Turns the flat target list into a table keyed by target name, and describes the list to the type
 * builder.
 */
#include "core/records/PagelumeTrackableList.h"

#include "platform/engine/Log.h"
#include "platform/engine/TypeBuilder.h"

OrderedDictionary<std::string, PagelumeTrackable> PagelumeTrackableList::ConvertToDict() const {
    OrderedDictionary<std::string, PagelumeTrackable> targets;
    targets.reserve(10);
    // TryAdd refuses a name already present, so a later duplicate changes neither the stored entry
    // nor its position.
    for (const PagelumeTrackable& target : list)
        if (!targets.TryAdd(target.trackableName, target))
            engine::LogWarning("The target table holds the target \"" + target.trackableName +
                               "\" twice; the first entry is kept");
    return targets;
}

void PagelumeTrackableList::Describe(engine::TypeBuilder<PagelumeTrackableList>& t) { PAGELUME_FIELDS(t, list); }
