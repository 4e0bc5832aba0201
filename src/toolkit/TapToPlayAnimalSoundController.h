#pragma once
// Shows the sound of the animal last tapped below it.
#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

namespace engine {
class Text;
template <class T>
class TypeBuilder;
}  // namespace engine

class TapToPlayAnimalSoundController : public engine::Behaviour {
public:
    /// The screen label the sound is written into.
    engine::Ref<engine::Text> animalSoundText;

    /// Reached by a message sent upwards from a tapped animal.
    void ChangeAnimalSoundText(std::string newText);

    static void Describe(engine::TypeBuilder<TapToPlayAnimalSoundController>& t);
};
