/*
 * Runs a sungka game as a chain of frame tasks. StartUp orders the pits in a ring and deals the
 * pebbles, FirstTurn lets both players sow at once to decide who leads, and NextTurn then starts
 * its own successor until the small houses are empty. A tap or a random pick goes through
 * GetPebbles to BeginMoving, which sows, relays, captures or grants a bonus. The turn tasks follow
 * a move through the player's isMoving flag. The ring holds pointers into the players' houses, so
 * those vectors must not be resized once it is built.
 */
#include "lessons/boardgame/SungkaScript.h"

#include <algorithm>

#include <glm/glm.hpp>

#include "core/CaseFolding.h"
#include "lessons/common/LessonLabel.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/engine/physics/Rigidbody.h"

using namespace engine;

namespace {
constexpr int kTappableLayer = 0;
constexpr int kIgnoreRaycastLayer = 2;

}  // namespace

// ---- Player ---------------------------------------------------------------------------

int SungkaScript::Player::GetActivePebblesCount() const {
    // The head is left out, so zero means the player has nothing left to sow.
    int count = 0;
    for (const SungkaHouse& house : houses) count += house.pebbleCount();
    return count;
}

void SungkaScript::Player::ToggleSungkaHouseRaycast(bool isActive) {
    for (SungkaHouse& house : houses)
        if (house.hole) house.hole->sceneObject().layer = isActive ? kTappableLayer : kIgnoreRaycastLayer;
}

bool SungkaScript::Player::HousesTappable() const {
    // The raycast layer doubles as the record of whether a tap is still being accepted; OnHouseTap
    // relies on it.
    return std::ranges::any_of(houses, [](const SungkaHouse& h) { return h.hole && h.hole->sceneObject().layer == kTappableLayer; });
}

// ---- taps -----------------------------------------------------------------------------

void SungkaScript::OnHouseTap(int holeNo) {
    if (currentTurn == Turn::PlayerTwo) return;
    // Only one move per turn: once a tap was taken the houses are no longer tappable.
    if (player1.isMoving || !player1.HousesTappable()) return;
    GetPebbles(holeNo, &player1);
}

void SungkaScript::GetPebbles(int holeNo, Player* player) {
    SungkaHouse* house = HouseNumbered(holeNo);
    // An empty house leaves isMoving false, so the turn keeps waiting and another house can be
    // tapped.
    if (!house || house->pebbleCount() == 0) return;
    if (player->hand) player->hand->SetPosition(house->PointAbove(0.03f));
    // Counts as moving from the tap on, so a second tap before the move's first frame is refused.
    player->isMoving = true;
    StartTask(BeginMoving(house, player));
}

// ---- the game -------------------------------------------------------------------------

void SungkaScript::Start() { StartTask(StartUp()); }

FrameTask SungkaScript::StartUp() {
    Log("Preparing board...");
    co_await RealSeconds(1.5f);
    sungkaHousesOrdered.clear();
    // Ring order is player 1's houses, that player's head, then the same for player 2. With seven
    // houses each, the heads sit at indices 7 and 15.
    for (Player* player : {&player1, &player2}) {
        for (SungkaHouse& house : player->houses) sungkaHousesOrdered.push_back(&house);
        sungkaHousesOrdered.push_back(&player->head);
    }
    std::vector<SungkaHouse*> houses;
    for (Player* player : {&player1, &player2})
        for (SungkaHouse& house : player->houses) houses.push_back(&house);
    // Deals round the houses one pebble a frame: with 14 houses, pebble 14 goes back to the first,
    // and 98 pebbles give 7 each. Heads start empty.
    for (int i = 0; i < totalNumberOfPebbles && pebblePrefab && !houses.empty(); ++i) {
        SceneObject* pebble = Instantiate(*pebblePrefab, pebblesParent.get());
        if (pebble) houses[i % houses.size()]->SpawnAtHole(pebble);
        co_await NextFrame();
    }
    co_await FirstTurn();
}

FrameTask SungkaScript::FirstTurn() {
    player1.ToggleSungkaHouseRaycast(true);
    Log("Please tap a small allied pit (<i>called a house</i>) to start.");
    co_await Until([this] { return player1.isMoving; });
    player1.ToggleSungkaHouseRaycast(false);
    Log("Simultaneous first turn ongoing...");
    if (!player2.houses.empty())
        GetPebbles(player2.houses[Random::Range(0, static_cast<int>(player2.houses.size()))].number, &player2);
    double counter1 = 0, counter2 = 0;
    // The sums are not durations. While both move they grow almost equally, so whoever is still
    // moving after the other stops ends with the larger one; the smaller sum moves first, and a
    // tie goes to player 1.
    while (player1.isMoving || player2.isMoving) {
        if (player1.isMoving) counter1 += Time::realtimeSinceStartup();
        if (player2.isMoving) counter2 += Time::realtimeSinceStartup();
        co_await NextFrame();
    }
    PutHandAtHead(player1);
    PutHandAtHead(player2);
    const bool playerOneFirst = counter1 <= counter2;
    Log(playerOneFirst ? "Player 1 moves first!" : "Player 2 moves first!");
    co_await Seconds(1);
    StartTask(NextTurn(playerOneFirst ? Turn::PlayerOne : Turn::PlayerTwo));
}

FrameTask SungkaScript::NextTurn(Turn turn) {
    currentTurn = turn;
    Log(turn == Turn::PlayerOne ? "Player 1's turn..." : "Player 2's turn...");
    // Play ends when both sides are empty. If just one side is, its turn falls through the waits
    // below and passes to the other player.
    if (player1.GetActivePebblesCount() == 0 && player2.GetActivePebblesCount() == 0) {
        Log(ResultText());
        co_return;
    }
    Player& current = turn == Turn::PlayerTwo ? player2 : player1;
    if (turn == Turn::PlayerTwo) {
        std::vector<int> candidates;
        for (const SungkaHouse& house : player2.houses)
            if (house.pebbleCount() > 0) candidates.push_back(house.number);
        if (!candidates.empty()) {
            // A pause before the pick that shrinks with speed: half a second at speed 2.
            co_await RealSeconds(1 / Speed());
            GetPebbles(candidates[Random::Range(0, static_cast<int>(candidates.size()))], &player2);
        }
    } else {
        player1.ToggleSungkaHouseRaycast(true);
        if (player1.GetActivePebblesCount() > 0) co_await Until([this] { return player1.isMoving; });
        player1.ToggleSungkaHouseRaycast(false);
    }
    co_await NextFrame();
    Log(current.name + " is moving...");
    // A relay keeps isMoving set from one BeginMoving task to the next, so this waits for the
    // whole chain.
    co_await While([&current] { return current.isMoving; });
    PutHandAtHead(current);
    StartTask(NextTurn(currentTurn == Turn::PlayerOne ? Turn::PlayerTwo : Turn::PlayerOne));
}

// Sows the starting house's pebbles one by one round the ring, then acts on where the last one
// fell. The starting house must be in the ring.
FrameTask SungkaScript::BeginMoving(SungkaHouse* startingHole, Player* player) {
    co_await NextFrame();
    player->isMoving = true;
    const auto ordered = sungkaHousesOrdered;
    std::size_t position = std::find(ordered.begin(), ordered.end(), startingHole) - ordered.begin();
    std::vector<SceneObject*> inHand = startingHole->TakeAllPebbles();
    for (SceneObject* pebble : inHand) StartTask(PebbleToHand(pebble, player->hand));
    const int opponentHead = Opponent(*player).head.number;
    SungkaHouse* landing = startingHole;
    while (!inHand.empty()) {
        position = (position + 1) % ordered.size();
        // Passes over the opponent's head without spending a pebble. Nine pebbles from house 7
        // fill player 1's head and houses 8 to 14, then the ninth lands in house 1. The two heads
        // need different numbers, or the player's own would be skipped too.
        if (ordered[position]->number == opponentHead) continue;
        landing = ordered[position];
        SceneObject* pebble = inHand.back();
        inHand.pop_back();
        co_await MoveAndDropPebbleToHouse(player->hand, pebble, landing);
    }
    co_await Seconds(0.2f / Speed());
    if (landing->number > 0) {
        // The last pebble is already counted, so more than one means the house was occupied before
        // it fell.
        if (landing->pebbleCount() > 1) {  // relay: sow on from the landing house
            StartTask(BeginMoving(landing, player));
            co_return;
        }
        // The landing house was empty. A capture also needs it to be the player's own and the
        // facing house to hold pebbles; otherwise the pebble stays and the move ends.
        SungkaHouse* opposite = Owns(*player, landing) ? OppositeOf(*player, landing) : nullptr;
        if (opposite && opposite->pebbleCount() > 0) {
            std::vector<SceneObject*> captured = opposite->TakeAllPebbles();
            captured.push_back(landing->TakeOnePebble());
            // All captured pebbles start toward the hand together, then are dropped into the head
            // one at a time.
            for (SceneObject* pebble : captured) StartTask(PebbleToHand(pebble, player->hand));
            for (SceneObject* pebble : captured) co_await MoveAndDropPebbleToHouse(player->hand, pebble, &player->head);
            if (currentTurn != Turn::FirstTurn) {
                Log(player->name + " landed on an empty allied house! Opposing house of enemy captured!");
                co_await RealSeconds(1);
            }
        }
    } else if (currentTurn != Turn::FirstTurn) {
        const std::string bonus = player->GetActivePebblesCount() > 0 ? player->name + " gets a bonus move!" : "";
        Log(player->name + " landed on allied head! " + bonus);
        co_await RealSeconds(1);
        // NextTurn switches sides when the move ends, so switching here first cancels that out:
        // player 1's bonus sets PlayerTwo, and the next turn is player 1's again. It must happen
        // before isMoving is cleared, because NextTurn reads currentTurn after that.
        currentTurn = currentTurn == Turn::PlayerOne ? Turn::PlayerTwo : Turn::PlayerOne;
    }
    player->isMoving = false;
}

// Keeps the pebble with the hand until MoveAndDropPebbleToHouse turns its gravity back on. A
// pebble without a body is not followed.
FrameTask SungkaScript::PebbleToHand(Ref<SceneObject> pebble, Ref<Transform> hand) {
    if (!pebble) co_return;
    const double start = Time::time();
    const Vector3 offset = Random::insideUnitSphere() * 0.02f;
    // Must come before the loop, which takes gravity being off as the sign that the pebble is
    // carried.
    SetCarried(pebble.get(), true);
    const auto carried = [&pebble] {
        const auto* body = pebble ? pebble->GetComponent<Rigidbody>() : nullptr;
        return body && !body->useGravity;
    };
    while (carried()) {
        if (hand) {
            // Grows from 0 to 1 in 1 / Speed() seconds; from then on the pebble sits exactly at
            // its offset from the hand.
            const float factor = std::clamp(static_cast<float>(Time::time() - start) * Speed(), 0.0f, 1.0f);
            Transform& place = pebble->transform();
            place.SetPosition(glm::mix(place.position(), hand->position() + offset, factor));
        }
        co_await NextFrame();
    }
}

FrameTask SungkaScript::MoveAndDropPebbleToHouse(Ref<Transform> hand, Ref<SceneObject> pebble, SungkaHouse* house) {
    const double start = Time::time();
    const Vector3 target = house->PointAbove(0.03f);
    // At factor 1 the hand lands exactly on the target, which ends the loop despite the tiny
    // tolerance. Without a hand the pebble is added at once.
    while (hand && glm::distance(hand->position(), target) > 0.00001f) {
        const float factor = std::clamp(static_cast<float>(Time::time() - start) * Speed(), 0.0f, 1.0f);
        hand->SetPosition(glm::mix(hand->position(), target, factor));
        co_await NextFrame();
    }
    if (!pebble) co_return;
    // Counted before it falls, so BeginMoving sees the new total as soon as this task finishes.
    house->AddPebble(pebble.get());
    co_await NextFrame();
    if (pebble) SetCarried(pebble.get(), false);
}

// ---- helpers --------------------------------------------------------------------------

float SungkaScript::Speed() const { return movementSpeed > 0 ? movementSpeed : 1; }

void SungkaScript::Log(const std::string& text) const { LessonLabel::SetText(moveLog.get(), text); }

SungkaHouse* SungkaScript::HouseNumbered(int number) const {
    const auto found = std::ranges::find_if(sungkaHousesOrdered, [number](const SungkaHouse* h) { return h->number == number; });
    return found == sungkaHousesOrdered.end() ? nullptr : *found;
}

bool SungkaScript::Owns(const Player& player, const SungkaHouse* house) {
    // Tests whether the pointer lies inside the player's house array; a head is stored outside it
    // and gives false.
    return house >= player.houses.data() && house < player.houses.data() + player.houses.size();
}

SungkaHouse* SungkaScript::OppositeOf(const Player& player, const SungkaHouse* house) {
    // House index i of one player faces index 6 - i of the other (house n faces 15 - n).
    std::vector<SungkaHouse>& across = Opponent(player).houses;
    const std::size_t index = static_cast<std::size_t>(house - player.houses.data());
    // Unsigned, so an index past the other side wraps to a huge value; the check below keeps it
    // from being used. Index 1 of seven faces index 5.
    const std::size_t facing = across.size() - 1 - index;
    return index < across.size() ? &across[facing] : nullptr;
}

void SungkaScript::SetCarried(SceneObject* pebble, bool carried) {
    auto* body = pebble->GetComponent<Rigidbody>();
    if (!body) return;
    body->detectCollisions = !carried;
    // Also the signal PebbleToHand polls: turning gravity on makes it let go of the pebble.
    body->useGravity = !carried;
    if (carried) body->SetVelocity(Vector3(0));
}

void SungkaScript::PutHandAtHead(Player& player) const {
    if (player.hand) player.hand->SetPosition(player.head.PointAbove(0.03f));
}

std::string SungkaScript::ResultText() const {
    if (player1.score() > player2.score()) return CaseFolding::AsciiUpper(player1.name) + " WINS!";
    if (player2.score() > player1.score()) return CaseFolding::AsciiUpper(player2.name) + " WINS!";
    return "IT'S A TIE!";
}
