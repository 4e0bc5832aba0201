/*
 * Walks through a pile's children with one index, current, which moves on only after a matching
 * tap. A wrong tap starts a shake that runs over several frames and leaves the index alone.
 */
#include "lessons/sceneswitches/StockPilePlacement.h"

#include <cmath>

#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/animation/Animator.h"

void StockPilePlacement::Start() {
    if (engine::SceneObject* piece = Piece(current)) Mark(*piece, true);
}

engine::SceneObject* StockPilePlacement::Piece(int index) const {
    engine::SceneObject* pile = stockPile.get();
    if (!pile || index < 0 || index >= static_cast<int>(pile->transform().children().size())) return nullptr;
    return &pile->transform().children()[static_cast<std::size_t>(index)]->sceneObject();
}

void StockPilePlacement::OnTapped(engine::SceneObject& hit) {
    engine::SceneObject* piece = Piece(current);
    if (!piece) return;
    // The box's name must occur inside the piece's name: piece "cube_red" fits box "red", not the
    // reverse.
    if (piece->name.find(hit.name) == std::string::npos) {
        StartTask(Shake(&hit));
        return;
    }
    if (auto* animator = piece->GetComponent<engine::Animator>()) {
        animator->SetEnabled(true);
        animator->Play("FullGunFireSequence", -1, 0);
    }
    piece->transform().SetPosition(hit.transform().position());
    Mark(*piece, false);
    // After the last piece the index equals the child count, so Piece gives null here and on later
    // taps.
    if (engine::SceneObject* next = Piece(++current)) Mark(*next, true);
}

engine::FrameTask StockPilePlacement::Shake(ObjectRef box) {
    if (!box) co_return;
    const engine::Vector3 rest = box->transform().localPosition();
    for (float t = 0; t < duration && box; t += engine::Time::deltaTime()) {
        box->transform().SetLocalPosition(rest + engine::Vector3(amp * std::sin(freq * t), 0, 0));
        co_await engine::NextFrame();
    }
    // Halves the remaining distance each frame. With amp at 0.05 the box is already within 0.1, so
    // this loop is skipped.
    while (box && glm::distance(box->transform().localPosition(), rest) > 0.1f) {
        box->transform().SetLocalPosition(glm::mix(box->transform().localPosition(), rest, 0.5f));
        co_await engine::NextFrame();
    }
    // Back exactly where it stood, not merely within 0.1.
    if (box) box->transform().SetLocalPosition(rest);
}
