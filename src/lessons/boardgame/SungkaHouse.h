#pragma once
// One pit of the sungka board (a small house or a player's head): its number on
// the board, the hole object pebbles are placed relative to, and the pebbles in
// it, last added on top. Every change raises onCountChanged with the new count.
#include <string>
#include <vector>

#include "platform/engine/CallbackList.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/TypeBuilder.h"

struct SungkaHouse {
    /// Not used by the game.
    std::string name;
    /// Houses 1..7 (player 1) and 8..14 (player 2); heads 0 or less.
    int number = -1;
    engine::Ref<engine::Transform> hole;
    /// The pebbles in the pit, last added at the back (the top).
    std::vector<engine::Ref<engine::SceneObject>> pebbleStack;
    /// Raised with the new pebble count as decimal text after every change.
    engine::CallbackList<std::string> onCountChanged;

    int pebbleCount() const { return static_cast<int>(pebbleStack.size()); }
    void AddPebble(engine::SceneObject* pebble);
    /// The top pebble taken off, or null when the pit is empty.
    engine::SceneObject* TakeOnePebble();
    /// Every pebble, top first; the pit is left empty.
    std::vector<engine::SceneObject*> TakeAllPebbles();
    /// Adds the pebble and lays it in the pit, a little above the hole, resting at once.
    void SpawnAtHole(engine::SceneObject* pebble);
    /// The hole's local point that many units up, in world space.
    engine::Vector3 PointAbove(float height) const;

    static void Describe(engine::TypeBuilder<SungkaHouse>& t) { PAGELUME_FIELDS(t, name, number, hole, onCountChanged); }

private:
    void RaiseCountChanged() const { onCountChanged.Invoke(std::to_string(pebbleCount())); }
};
