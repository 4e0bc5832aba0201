#pragma once
// A book series, as the shelf's series button takes it.
#include <string>

namespace engine {
template <class T>
class TypeBuilder;
}

struct SeriesInfo {
    std::string name;
    std::string id;

    static void Describe(engine::TypeBuilder<SeriesInfo>& t);
};
