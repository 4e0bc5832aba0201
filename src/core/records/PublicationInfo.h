#pragma once
// One book of a catalogue.
#include <string>

namespace engine {
template <class T>
class TypeBuilder;
}

struct PublicationInfo {
    /// The title shown on the shelf and in the book view.
    std::string name;
    std::string category;
    /// Unique within a catalogue; the stem of the book's dataset files and cover photo.
    std::string id;
    /// The text of the book view.
    std::string description;

    static void Describe(engine::TypeBuilder<PublicationInfo>& t);
};
