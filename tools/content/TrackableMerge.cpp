/*
 * Merges one target table into another in memory and writes the result once at the end, so a
 * failed read of either file leaves the table file as it was.
 */
#include "content/TrackableMerge.h"

#include <algorithm>

#include "core/RecordFile.h"
#include "core/records/PagelumeTrackableList.h"
#include "platform/engine/JsonRecord.h"

namespace tools {
namespace {

engine::Result<PagelumeTrackableList> ReadTable(const std::filesystem::path& file) {
    auto text = RecordFile::ReadText(file.string());
    if (!text) return engine::Result<PagelumeTrackableList>::Fail(text.error());
    return engine::ReadRecord<PagelumeTrackableList>(text.value(), file.string());
}

}  // namespace

std::string MergeTrackables(const std::filesystem::path& entriesFile, const std::filesystem::path& tableFile) {
    auto entries = ReadTable(entriesFile);
    if (!entries) return entries.error();
    auto table = ReadTable(tableFile);
    if (!table) return table.error();
    auto& list = table.value().list;
    for (const PagelumeTrackable& entry : entries.value().list) {
        // Names are compared exactly, case included. With A and B in the table, entries B and C
        // give A, the new B, C. Entries already appended are searched too, so the later of two
        // equal names wins.
        auto same = std::find_if(list.begin(), list.end(), [&](const auto& t) { return t.trackableName == entry.trackableName; });
        if (same != list.end())
            *same = entry;
        else
            list.push_back(entry);
    }
    if (!RecordFile::Write(tableFile.string(), engine::WriteRecord(table.value()), "target table"))
        return "cannot write " + tableFile.string();
    return "";
}

}  // namespace tools
