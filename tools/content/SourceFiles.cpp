/*
 * Loads an authored JSON file into a described record by opening, parsing and reading fields in
 * turn, where the first step that fails adds its faults to the caller's list and ends the load.
 */
#include "content/SourceFiles.h"

#include <fstream>
#include <sstream>

namespace tools {

template <class T>
bool ReadSourceFile(const std::string& path, T& out, std::vector<std::string>& faults) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        faults.push_back(path + ": cannot be read");
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    engine::Json json = engine::Json::parse(text.str(), nullptr, false);
    if (json.is_discarded()) {
        faults.push_back(path + ": not valid JSON");
        return false;
    }
    engine::LoadContext context;
    context.document = path;
    if (engine::ReadFields(engine::RecordInfo<T>(), &out, json, context)) return true;
    faults.insert(faults.end(), context.errors.begin(), context.errors.end());
    return false;
}

// The header only declares the template, so each record type needs an instantiation here; without
// one its callers do not link.
template bool ReadSourceFile(const std::string&, ContentSettings&, std::vector<std::string>&);
template bool ReadSourceFile(const std::string&, BookFile&, std::vector<std::string>&);
template bool ReadSourceFile(const std::string&, AssetListFile&, std::vector<std::string>&);

}  // namespace tools
