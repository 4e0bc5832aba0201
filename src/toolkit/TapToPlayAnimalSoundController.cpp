/*
 * Lets a bound event replace the displayed text; the string arrives by value and is moved into
 * place, and without a text object the call does nothing.
 */
#include "toolkit/TapToPlayAnimalSoundController.h"

#include "platform/engine/TypeBuilder.h"
#include "platform/engine/ui/Text.h"

void TapToPlayAnimalSoundController::ChangeAnimalSoundText(std::string newText) {
    if (animalSoundText) animalSoundText->text = std::move(newText);
}

void TapToPlayAnimalSoundController::Describe(engine::TypeBuilder<TapToPlayAnimalSoundController>& t) {
    PAGELUME_FIELDS(t, animalSoundText);
    PAGELUME_OPERATIONS(t, ChangeAnimalSoundText);
}
