/*
 * Lays out the pits, hands and log as named objects first, then creates the SungkaScript with JSON
 * fields that refer to them by name, so the objects must exist before the script. Pit numbers are
 * the shared key: PitName turns them into object names, HouseTap hands them to the game, and
 * SungkaBoard::Pit maps them back to the script's houses.
 */
#include "support/SungkaBoard.h"

#include <nlohmann/json.hpp>

#include "platform/engine/Transform.h"

using namespace engine;

namespace {

class HouseTap final : public Component {
public:
    SungkaScript* game = nullptr;
    int number = 0;
    void OnMouseDown() override { game->OnHouseTap(number); }
};

// House 3 is "house3"; the heads are "head0" and "head-1".
std::string PitName(int number) { return number > 0 ? "house" + std::to_string(number) : "head" + std::to_string(number); }

Json House(int number) { return {{"number", number}, {"hole", {{"ref", PitName(number)}}}}; }

/// A pit whose top face is at the hole's point, so pebbles laid 0.02 above rest on it.
void Pit(LessonFixture& page, int number, Vector3 position, SceneObject& board) {
    SceneObject& pit = page.Object(PitName(number), &board);
    pit.transform().SetPosition(position);
    page.Script(pit, "BoxCollider", {{"center", {0, -0.0525, 0}}, {"size", {0.8, 0.115, 0.8}}});
}

}  // namespace

SungkaScript& SungkaBoard::Build(LessonFixture& page, float movementSpeed) {
    SceneObject& board = page.Object("Board");
    page.Label("MoveLog", &board);
    page.Object("Pebbles", &board);
    page.Object("Hand1", &board);
    page.Object("Hand2", &board);
    Json houses1 = Json::array(), houses2 = Json::array();
    for (int n = 1; n <= 14; ++n) {
        // The rows run in opposite directions: n = 1 to 7 gives x = -3 to 3, n = 8 to 14 gives x =
        // 3 to -3, so houses 7 and 8 face each other at x = 3.
        const float x = n <= 7 ? static_cast<float>(n - 4) : static_cast<float>(11 - n);
        ::Pit(page, n, Vector3(x, n <= 7 ? -1.0f : 1.0f, 0), board);
        (n <= 7 ? houses1 : houses2).push_back(House(n));
    }
    ::Pit(page, 0, Vector3(4.5f, 0, 0), board);
    ::Pit(page, -1, Vector3(-4.5f, 0, 0), board);
    const auto player = [](const char* name, const char* hand, int head, const Json& houses) {
        return Json{{"name", name}, {"hand", {{"ref", hand}}}, {"head", House(head)}, {"houses", houses}};
    };
    auto& game = dynamic_cast<SungkaScript&>(page.Script(board, "SungkaScript",
                                                         {{"moveLog", {{"ref", "MoveLog"}}},
                                                          {"pebblesParent", {{"ref", "Pebbles"}}},
                                                          {"movementSpeed", movementSpeed},
                                                          {"player1", player("Ana", "Hand1", 0, houses1)},
                                                          {"player2", player("Computer", "Hand2", -1, houses2)}}));
    // Set on the finished script, before any frame has run.
    game.pebblePrefab = std::make_shared<Template>(
        "Pebble", Json{{"objects", {{{"name", "Pebble"},
                                     {"layer", 2},
                                     {"components", {{{"type", "Rigidbody"}, {"fields", {{"mass", 0.01}}}},
                                                     {{"type", "SphereCollider"}, {"fields", {{"radius", 0.004}}}}}}}}}});
    // Only houses 1 to 7 get a tap handler; the computer's pits do not react to taps.
    for (int n = 1; n <= 7; ++n) {
        auto& tap = page.Add<HouseTap>(FindObject(PitName(n)));
        tap.game = &game;
        tap.number = n;
    }
    return game;
}

// Expects -1 to 14 and does not check it. Houses are stored from index 0 per player: 7 is
// player1.houses[6], 8 is player2.houses[0].
SungkaHouse& SungkaBoard::Pit(SungkaScript& game, int number) {
    if (number == 0) return game.player1.head;
    if (number == -1) return game.player2.head;
    return number <= 7 ? game.player1.houses[number - 1] : game.player2.houses[number - 8];
}
