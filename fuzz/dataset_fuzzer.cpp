// A tracking dataset pair on arbitrary bytes: the first byte says which of the
// two files is fuzzed (even: the .xml, odd: the .dat); the other one is the
// built-in sample's.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "platform/engine/Resources.h"
#include "platform/tracking/DataSetArchive.h"

namespace {

void Write(const std::string& path, const void* data, std::size_t size) {
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(static_cast<const char*>(data), size);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    static const std::string sampleXml = engine::Resources::ReadText("Vuforia/Tutorial.xml").value_or("");
    static const std::vector<std::uint8_t> sampleDat =
        engine::Resources::ReadBytes("Vuforia/Tutorial.dat").value_or(std::vector<std::uint8_t>());
    if (size < 1) return 0;
    const std::string xmlPath = fuzz::ScratchPath("fuzzed.xml").string();
    const std::string datPath = tracking::DataSetArchive::DatabasePath(xmlPath);
    const bool fuzzXml = data[0] % 2 == 0;
    if (fuzzXml) {
        Write(xmlPath, data + 1, size - 1);
        Write(datPath, sampleDat.data(), sampleDat.size());
    } else {
        Write(xmlPath, sampleXml.data(), sampleXml.size());
        Write(datPath, data + 1, size - 1);
    }
    std::string error;
    tracking::DataSetArchive::Read(xmlPath, error);
    return 0;
}
