#pragma once
// Plain records read and written as JSON: keys are the field names in declaration
// order, written indented; on reading, unknown keys are ignored, a missing key
// leaves its field empty, and text that is not JSON or a field of the wrong type
// is an error the caller handles.
//
//   struct SeriesInfo {
//       std::string name, id;
//       static void Describe(engine::TypeBuilder<SeriesInfo>& t) { PAGELUME_FIELDS(t, name, id); }
//   };
#include <string>
#include <string_view>

#include "platform/engine/Result.h"
#include "platform/engine/TypeBuilder.h"

namespace engine {

/// Parses text as a record of type T.
template <DescribedRecord T>
Result<T> ReadRecord(std::string_view text, const std::string& source = {}) {
    Json json = Json::parse(text, nullptr, false);
    if (json.is_discarded()) return Result<T>::Fail((source.empty() ? "" : source + ": ") + "not valid JSON");
    LoadContext context;
    context.document = source;
    context.strictFields = false;
    T record{};
    if (!FieldCodec<T>::Read(json, record, context)) return Result<T>::Fail(context.errors.front());
    return Result<T>::Ok(std::move(record));
}

/// The record as indented JSON text; text that is not valid UTF-8 is written
/// with replacement characters rather than failing.
template <DescribedRecord T>
std::string WriteRecord(const T& record) {
    SaveContext context;
    return FieldCodec<T>::Write(record, context).dump(4, ' ', false, Json::error_handler_t::replace);
}

}  // namespace engine
