#pragma once
// A series button's data: the series' name and id.
#include <string>
#include <vector>

#include "core/records/SeriesInfo.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"

class SeriesBookInfo final : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<SeriesBookInfo>& t);

    std::string seriesName, seriesID;
    /// Editor-set: the cover, the title and the badge.
    engine::Ref<engine::SceneObject> coverContainer, titleContainer, ARReadyTag;
    bool isDownloaded = false;

    /// Takes the series' name and id (the list is not used).
    void SetSeriesInfo(const SeriesInfo& seriesInfo, const std::vector<SeriesInfo>& seriesList);
};
