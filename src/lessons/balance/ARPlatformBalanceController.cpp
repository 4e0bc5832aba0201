/*
 * Drives a balance on which tapped weights go onto two pans and the beam tilts towards the heavier
 * side. A tap on a piece picks it up; a tap on a pan adds the held piece or, with none held,
 * clears that pan. Both pan actions change the counters and call Recompute, which sets a target
 * tilt that MoveBeam approaches from Update. Pieces never travel to a pan: the table piece is
 * hidden and a matching slot object on the pan is shown, so counters and shown slots must change
 * together.
 */
#include "lessons/balance/ARPlatformBalanceController.h"

#include <algorithm>

#include "lessons/common/Billboard.h"
#include "lessons/common/LessonLabel.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/physics/Collider.h"

using namespace engine;

namespace {
constexpr int kMasses[] = {350, 500};

void SetRipple(SceneObject* holder, bool shown) {
    if (!holder) return;
    if (Transform* ripple = holder->transform().Find("TouchRipple")) ripple->sceneObject().SetActive(shown);
}

void SetColliderEnabled(SceneObject& object, bool enabled) {
    if (auto* collider = object.GetComponent<Collider>()) collider->SetEnabled(enabled);
}

void SetLocalY(SceneObject& object, float y) {
    Vector3 p = object.transform().localPosition();
    p.y = y;
    object.transform().SetLocalPosition(p);
}

// Any name without the 350 prefix counts as 500, so this is meant for names that passed IsPiece.
int MassOf(const std::string& pieceName) { return pieceName.starts_with("350g_") ? 350 : 500; }

// Matches whole names, so the slot objects on the pans, such as "350g_L1", are not taken for
// pieces.
bool IsPiece(const std::string& name) {
    return name == "350g_weight1" || name == "350g_weight2" || name == "500g_weight1" || name == "500g_weight2";
}
}  // namespace

void ARPlatformBalanceController::Awake() {
    TouchRayScript::Awake();
    startScale = 0;
    weightL350 = weightL500 = weightR350 = weightR500 = 0;
    pickWeight.clear();
    pickObj = nullptr;
    LessonLabel::SetText(pickText.get(), "Pick weight");
    LessonLabel::SetText(panLText.get(), "");
    LessonLabel::SetText(panRText.get(), "");
    LessonLabel::SetText(weightLText.get(), "0 g");
    LessonLabel::SetText(weightRText.get(), "0 g");
}

void ARPlatformBalanceController::Update() {
    for (const ObjectRef& label : {labelPick, labelPanL, labelPanR}) Billboard::FaceViewer(label.get(), mainCam.get());
    TouchRayScript::Update();
    MoveBeam();
}

void ARPlatformBalanceController::OnTapped(SceneObject& hit) {
    if (IsPiece(hit.name))
        Select(hit);
    else if (hit.name == "BalancePanL" || hit.name == "BalancePanR") {
        const Side side = hit.name == "BalancePanL" ? Side::L : Side::R;
        if (pickObj)
            AddToPan(side);
        else
            ClearPan(side);
    }
}

void ARPlatformBalanceController::Select(SceneObject& piece) {
    // Only one piece is held at a time; picking another first returns the held one to table height
    // with its collider and ripple on.
    if (pickObj) SetDown(*pickObj);
    pickObj = &piece;
    pickWeight = piece.name;
    SetLocalY(piece, 0.3f);
    // While held, the piece has no enabled collider.
    SetColliderEnabled(piece, false);
    SetRipple(&piece, false);
    for (Side side : {Side::L, Side::R}) {
        LessonLabel::SetText(PanText(side).get(), "Place weight");
        SetRipple(Pan(side).get(), true);
    }
}

// Needs a held piece, as pickObj is dereferenced at once; OnTapped checks this.
void ARPlatformBalanceController::AddToPan(Side side) {
    SceneObject& piece = *pickObj;
    // The piece is put back in its resting state before it is hidden, so ClearPan only has to
    // activate it again.
    SetDown(piece);
    piece.SetActive(false);
    // The mass is read from the name before pickWeight is cleared.
    const int mass = MassOf(pickWeight);
    pickObj = nullptr;
    pickWeight.clear();
    ++Counter(side, mass);
    SceneObject* first = Slot(side, mass, 1);
    // The first slot is used while it is hidden, otherwise the second; two slots are enough
    // because there are two pieces of each mass.
    SceneObject* slot = first && !first->activeSelf() ? first : Slot(side, mass, 2);
    if (slot) slot->SetActive(true);
    for (Side pan : {Side::L, Side::R}) {
        const bool holds = AnySlotShown(pan);
        LessonLabel::SetText(PanText(pan).get(), holds ? "Clear weights" : "");
        // A pan that holds weights keeps its ripple, since tapping it now clears it.
        if (!holds) SetRipple(Pan(pan).get(), false);
    }
    bool tableHasPieces = false;
    for (int m : kMasses)
        for (int n : {1, 2})
            if (SceneObject* p = Piece(m, n); p && p->activeSelf()) tableHasPieces = true;
    LessonLabel::SetText(pickText.get(), tableHasPieces ? "Pick weight" : "");
    Recompute();
}

void ARPlatformBalanceController::ClearPan(Side side) {
    for (int mass : kMasses)
        for (int n : {1, 2})
            if (SceneObject* slot = Slot(side, mass, n)) slot->SetActive(false);
    const Side other = side == Side::L ? Side::R : Side::L;
    for (int mass : kMasses) {
        SceneObject* piece1 = Piece(mass, 1);
        SceneObject* piece2 = Piece(mass, 2);
        const int count = Counter(side, mass);
        if (count == 2) {
            for (SceneObject* piece : {piece1, piece2})
                if (piece) piece->SetActive(true);
        } else if (count == 1) {
            // Chooses which of two identical pieces returns. If the other pan also holds one, both
            // are off the table and piece 2 comes back; clearing the other pan later finds piece 1
            // hidden and returns that. If the other pan holds none, whichever piece is missing
            // from the table returns.
            const bool secondIsFree = Counter(other, mass) == 1 || (piece1 && piece1->activeSelf());
            if (SceneObject* back = secondIsFree ? piece2 : piece1) back->SetActive(true);
        }
        // Reset only after the count has decided which pieces return.
        Counter(side, mass) = 0;
    }
    LessonLabel::SetText(PanText(side).get(), "");
    LessonLabel::SetText((side == Side::L ? weightLText : weightRText).get(), "0 g");
    SetRipple(Pan(side).get(), false);
    LessonLabel::SetText(pickText.get(), "Pick weight");
    Recompute();
}

// Must follow every counter change. The target depends only on which side is heavier, not by how
// much: 350 g left against 500 g right gives 1, the reverse gives -1, and equal loads give 0.
void ARPlatformBalanceController::Recompute() {
    startScale = balanceScale;
    const int left = 350 * weightL350 + 500 * weightL500;
    const int right = 350 * weightR350 + 500 * weightR500;
    LessonLabel::SetText(weightLText.get(), std::to_string(left) + " g");
    LessonLabel::SetText(weightRText.get(), std::to_string(right) + " g");
    balanceScale = left < right ? 1.0f : right < left ? -1.0f : 0.0f;
    fTimer = 0;
}

void ARPlatformBalanceController::MoveBeam() {
    if (startScale == balanceScale) return;
    fTimer += Time::deltaTime();
    // The clamp ends the movement when the timer reaches 1, whatever the distance. Going from 0 to
    // 1, a timer of 0.5 gives 0.5: the pin turns 4 degrees, the left pan stands at 0.42 and the
    // right at 0.38.
    transitionScale = startScale + (balanceScale - startScale) * std::clamp(fTimer, 0.0f, 1.0f);
    if (objPin) objPin->transform().SetLocalEulerAngles(Vector3(0, -180, 8 * transitionScale));
    if (panL) panL->transform().SetLocalPosition(Vector3(-0.27f, 0.4f + 0.04f * transitionScale, 0.2f));
    if (panR) panR->transform().SetLocalPosition(Vector3(0.27f, 0.4f - 0.04f * transitionScale, 0.2f));
}

void ARPlatformBalanceController::SetDown(SceneObject& piece) {
    SetLocalY(piece, 0.02f);
    SetColliderEnabled(piece, true);
    SetRipple(&piece, true);
}

SceneObject* ARPlatformBalanceController::Piece(int mass, int number) const {
    // Builds names such as "350g_weight1", which must match the scene objects exactly; callers
    // handle a null result.
    Transform* found = transform().FindDeep(std::to_string(mass) + "g_weight" + std::to_string(number));
    return found ? &found->sceneObject() : nullptr;
}

SceneObject* ARPlatformBalanceController::Slot(Side side, int mass, int number) const {
    if (!Pan(side)) return nullptr;
    // The search starts at the pan itself, for names such as "500g_R2".
    Transform* found = Pan(side)->transform().FindDeep(std::to_string(mass) + "g_" + (side == Side::L ? "L" : "R") + std::to_string(number));
    return found ? &found->sceneObject() : nullptr;
}

bool ARPlatformBalanceController::AnySlotShown(Side side) const {
    for (int mass : kMasses)
        for (int n : {1, 2})
            if (SceneObject* slot = Slot(side, mass, n); slot && slot->activeSelf()) return true;
    return false;
}
