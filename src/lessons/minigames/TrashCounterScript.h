#pragma once
// Counting trash picked up: AddTrash counts one piece; the piece that makes
// totalTrash fires the good-job event wired on the page.
#include "platform/engine/Behaviour.h"
#include "platform/engine/CallbackList.h"
#include "platform/engine/TypeBuilder.h"

class TrashCounterScript final : public engine::Behaviour {
public:
    int totalTrash = 1;
    int trashCount = 0;
    engine::CallbackList<> onGoodJob;

    void AddTrash() {
        if (++trashCount == totalTrash) onGoodJob.Invoke();
    }
    static void Describe(engine::TypeBuilder<TrashCounterScript>& t) {
        PAGELUME_FIELDS(t, totalTrash, onGoodJob);
        PAGELUME_OPERATIONS(t, AddTrash);
    }
};
