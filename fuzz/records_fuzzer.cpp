// The records the server and the device hand the app (the content manifest, the
// book catalogue, the target table) on arbitrary bytes: the first byte picks the
// record. A record that reads is written back, and what is written must read
// again to the same text: nothing the app saves may become unreadable.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "core/records/PagelumeTrackableList.h"
#include "core/records/PagelumeUpdateRootObject.h"
#include "core/records/PublicationListData.h"
#include "platform/engine/JsonRecord.h"

namespace {

template <class Record>
void RoundTrip(std::string_view text) {
    const auto record = engine::ReadRecord<Record>(text);
    if (!record) return;
    const std::string written = engine::WriteRecord(record.value());
    const auto again = engine::ReadRecord<Record>(written);
    if (!again || engine::WriteRecord(again.value()) != written) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    if (size < 1) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    switch (data[0] % 3) {
        case 0: RoundTrip<PagelumeUpdateRootObject>(text); break;
        case 1: RoundTrip<PublicationListData>(text); break;
        default: RoundTrip<PagelumeTrackableList>(text); break;
    }
    return 0;
}
