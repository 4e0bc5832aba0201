#pragma once
// A whole book catalogue: the server's bookList.json and the device's localBookList.json.
#include <ctime>
#include <string>
#include <vector>

#include "core/OrderedDictionary.h"
#include "core/records/PublicationInfo.h"

struct PublicationListData {
    /// When the catalogue was made, as "MM/dd/yyyy h:mm tt" in local time.
    std::string dateCreated;
    /// The books, in file order.
    std::vector<PublicationInfo> publicationList;

    PublicationListData() = default;
    /// A catalogue of these books, made now.
    explicit PublicationListData(std::vector<PublicationInfo> infos);

    /// The books by id, in list order. When an id comes twice the first entry is
    /// kept and a warning names the id.
    OrderedDictionary<std::string, PublicationInfo> ConvertListToDict() const;

    /// A local time in the pattern of dateCreated, e.g. "03/07/2024 1:05 PM".
    static std::string FormatDateCreated(const std::tm& localTime);

    static void Describe(engine::TypeBuilder<PublicationListData>& t);
};
