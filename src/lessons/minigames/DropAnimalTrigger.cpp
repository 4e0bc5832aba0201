/*
 * Maps an entering object's name to its parent's label and passes that with this trigger's own
 * label to the controller; an unlisted name leaves answer unchanged.
 */
#include "lessons/minigames/DropAnimalTrigger.h"

#include <map>

#include "platform/engine/physics/Collider.h"

void DropAnimalTrigger::OnTriggerEnter(engine::Collider& other) {
    static const std::map<std::string, std::string, std::less<>> kParentOf{
        {"childChicken", "chicken"}, {"childHorse", "horse"}, {"childLion", "lion"}, {"childTurkey", "turkey"}};
    if (const auto found = kParentOf.find(other.sceneObject().name); found != kParentOf.end()) answer = found->second;
    if (TouchScript) TouchScript->CheckAnswer(label, answer);
}
