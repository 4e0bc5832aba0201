/*
 * Copies a series' name and id from its record, marks the button downloaded on every call, and
 * lists three scene references.
 */
#include "ui/SeriesBookInfo.h"

#include "platform/engine/TypeBuilder.h"

void SeriesBookInfo::Describe(engine::TypeBuilder<SeriesBookInfo>& t) {
    PAGELUME_FIELDS(t, coverContainer, titleContainer, ARReadyTag);
}

void SeriesBookInfo::SetSeriesInfo(const SeriesInfo& seriesInfo, const std::vector<SeriesInfo>&) {
    isDownloaded = true;
    seriesName = seriesInfo.name;
    seriesID = seriesInfo.id;
}
