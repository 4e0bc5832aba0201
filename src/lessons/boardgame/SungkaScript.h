#pragma once
// A game of sungka: seven houses and a head per player, 98 pebbles, the learner
// (player 1) against the app (player 2). A simultaneous opening move decides who
// starts; then turns alternate. A move takes every pebble of a house and sows
// them one by one along the board (skipping the opponent's head); ending in a
// filled house relays, ending in an empty own house captures the opposite house,
// ending in the own head gives another move. The move log tells each event; the
// game ends when every house is empty.
#include <memory>
#include <string>
#include <vector>

#include "lessons/boardgame/SungkaHouse.h"
#include "lessons/common/ObjectSwitch.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/FrameTask.h"
#include "platform/engine/Template.h"
#include "platform/engine/TypeBuilder.h"

class SungkaScript final : public engine::Behaviour {
public:
    enum class Turn { FirstTurn = 0, PlayerOne = 1, PlayerTwo = 2 };

    struct Player {
        /// True while this player's move (with its relays and capture) runs.
        bool isMoving = false;
        std::string name;
        /// Carries the pebbles over the board.
        engine::Ref<engine::Transform> hand;
        SungkaHouse head;
        std::vector<SungkaHouse> houses;

        int score() const { return head.pebbleCount(); }
        /// The pebbles in the houses (the head not counted).
        int GetActivePebblesCount() const;
        /// Houses on layer 0 (tappable) or 2 (ignored by taps and rays).
        void ToggleSungkaHouseRaycast(bool isActive);
        /// True while the houses are on the tappable layer.
        bool HousesTappable() const;

        static void Describe(engine::TypeBuilder<Player>& t) { PAGELUME_FIELDS(t, isMoving, name, hand, head, houses); }
    };

    // ---- editor-set -------------------------------------------------------------------
    /// The single line of game messages (a rich-text label).
    ObjectRef moveLog;
    engine::Ref<engine::Transform> pebblesParent;
    /// One pebble: a small object with a physics body.
    std::shared_ptr<engine::Template> pebblePrefab;
    /// Speed factor of every animation and pause.
    float movementSpeed = 1;
    Player player1, player2;

    // ---- run time ---------------------------------------------------------------------
    static constexpr int totalNumberOfPebbles = 98;
    /// The sowing order: player 1's houses and head, then player 2's.
    std::vector<SungkaHouse*> sungkaHousesOrdered;
    Turn currentTurn = Turn::FirstTurn;

    /// A tap on player 1's house of that number (during the opening move or player 1's turn).
    void OnHouseTap(int holeNo);
    /// Starts the player's move from the house of that number; an empty house does nothing.
    void GetPebbles(int holeNo, Player* player);

    void Start() override;

    /// The game's steps (frame tasks on this component).
    engine::FrameTask StartUp();
    engine::FrameTask FirstTurn();
    engine::FrameTask NextTurn(Turn turn);
    engine::FrameTask BeginMoving(SungkaHouse* startingHole, Player* player);
    engine::FrameTask PebbleToHand(engine::Ref<engine::SceneObject> pebble, engine::Ref<engine::Transform> hand);
    engine::FrameTask MoveAndDropPebbleToHouse(engine::Ref<engine::Transform> hand, engine::Ref<engine::SceneObject> pebble,
                                               SungkaHouse* house);

    static void Describe(engine::TypeBuilder<SungkaScript>& t) {
        PAGELUME_FIELDS(t, moveLog, pebblesParent, pebblePrefab, movementSpeed, player1, player2);
        t.Operation("OnHouseTap", &SungkaScript::OnHouseTap);
    }

private:
    /// movementSpeed, kept above zero so no wait or movement can stall.
    float Speed() const;
    void Log(const std::string& text) const;
    Player& Opponent(const Player& player) { return &player == &player1 ? player2 : player1; }
    SungkaHouse* HouseNumbered(int number) const;
    /// The house across the board from one of the player's own houses, or null.
    SungkaHouse* OppositeOf(const Player& player, const SungkaHouse* house);
    static bool Owns(const Player& player, const SungkaHouse* house);
    static void SetCarried(engine::SceneObject* pebble, bool carried);
    void PutHandAtHead(Player& player) const;
    std::string ResultText() const;
};
