/*
 * Stamps a new catalogue with the current local time and indexes its books by id.
 */
#include "core/records/PublicationListData.h"

#include <cstdio>

#include "platform/engine/Log.h"
#include "platform/engine/TypeBuilder.h"

PublicationListData::PublicationListData(std::vector<PublicationInfo> infos) : publicationList(std::move(infos)) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    dateCreated = FormatDateCreated(local);
}

OrderedDictionary<std::string, PublicationInfo> PublicationListData::ConvertListToDict() const {
    OrderedDictionary<std::string, PublicationInfo> books;
    // A starting capacity, not a limit on the number of books.
    books.reserve(100);
    for (const PublicationInfo& info : publicationList)
        if (!books.TryAdd(info.id, info))
            engine::LogWarning("The book list holds the book id \"" + info.id + "\" twice; the first entry is kept");
    return books;
}

std::string PublicationListData::FormatDateCreated(const std::tm& localTime) {
    // Hours 0 and 12 both leave remainder 0 and are shown as 12; hour 13 becomes 1.
    const int hour12 = localTime.tm_hour % 12 == 0 ? 12 : localTime.tm_hour % 12;
    char text[64];
    // std::tm counts months from 0 and years from 1900, so tm_mon 2 and tm_year 124 print as 03
    // and 2024. The hour has no leading zero, the minute does.
    std::snprintf(text, sizeof text, "%02d/%02d/%04d %d:%02d %s", localTime.tm_mon + 1, localTime.tm_mday,
                  localTime.tm_year + 1900, hour12, localTime.tm_min, localTime.tm_hour < 12 ? "AM" : "PM");
    return text;
}

void PublicationListData::Describe(engine::TypeBuilder<PublicationListData>& t) {
    PAGELUME_FIELDS(t, dateCreated, publicationList);
}
