/*
 * Plays the sungka board game by tapping houses and following the move-log texts, pebble counts
 * and turn state frame by frame. Most rule tests let the opening reach its first prompt, replace
 * the pebbles with a small layout and start one player's turn directly, so a single move can be
 * worked out by hand. The log watcher is the common clock: tests wait for a text and then look at
 * the board. The opening, captures, relays, bonus turns, passing, the end result, pacing and loss
 * of the page are covered.
 */
#include <gtest/gtest.h>

#include <numeric>
#include <nlohmann/json.hpp>

#include "lessons/boardgame/SungkaScript.h"
#include "lessons/common/LessonLabel.h"
#include "platform/engine/Time.h"
#include "support/SungkaBoard.h"

using namespace engine;
using Turn = SungkaScript::Turn;

namespace {


// Houses 1 to 7 belong to player 1 and 8 to 14 to player 2. Pit 0 is player 1's head and pit -1 is
// player 2's.
class SungkaTest : public ::testing::Test {
protected:
    LessonFixture page;
    TestWorld& test = page.test();
    SungkaScript* game = &SungkaBoard::Build(page, 20);
    /// Every move-log text in the order shown.
    std::vector<std::string> logLines;

    /// Runs frames until the condition holds, noting every new move-log text.
    bool RunUntil(const std::function<bool()>& condition, double seconds = 60) {
        return test.RunUntil([&] {
            const std::string line = LessonLabel::Text(FindObject("MoveLog"));
            // A text is noted only when it differs from the last one, so a message that stays up
            // for many frames counts once. The emptiness test comes first because back() needs an
            // element.
            if (logLines.empty() || logLines.back() != line) logLines.push_back(line);
            return condition();
        }, seconds);
    }
    bool RunUntilLog(const std::string& text) {
        // Looks at the current text only; a text that has already been replaced doesn't satisfy
        // it. RunUntil notes the text before it calls the condition, so the list is never empty
        // here.
        return RunUntil([&] { return logLines.back() == text; });
    }
    bool Logged(const std::string& text) const { return std::ranges::find(logLines, text) != logLines.end(); }

    SungkaHouse& Pit(int number) { return SungkaBoard::Pit(*game, number); }
    /// Counts of houses 1..14, then heads 0 and -1.
    std::vector<int> Counts() {
        std::vector<int> counts;
        for (int n : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 0, -1}) counts.push_back(Pit(n).pebbleCount());
        return counts;
    }

    /// Waits for the opening's first prompt, then lays the pebbles out as given
    /// (pit number, count; every other pit empty; spare pebbles removed).
    void Arrange(const std::vector<std::pair<int, int>>& pits) {
        // Waiting for the prompt lets the opening finish dealing; pebbles dealt later would spoil
        // the layout.
        ASSERT_TRUE(RunUntilLog("Please tap a small allied pit (<i>called a house</i>) to start."));
        std::vector<SceneObject*> pool;
        for (int n = -1; n <= 14; ++n)
            for (SceneObject* pebble : Pit(n).TakeAllPebbles()) pool.push_back(pebble);
        for (auto [number, count] : pits)
            for (int i = 0; i < count; ++i) {
                // The layout reuses the pebbles of the real deal, so it can hold at most the 98
                // that were collected.
                ASSERT_FALSE(pool.empty());
                Pit(number).SpawnAtHole(pool.back());
                pool.pop_back();
            }
        for (SceneObject* spare : pool) Destroy(spare);
    }
    /// Arranges the board and starts a turn of the given player instead of the opening.
    void StartTurn(Turn turn, const std::vector<std::pair<int, int>>& pits) {
        Arrange(pits);
        // The opening still waits for its tap; left running, it would play on the same board
        // alongside the new turn.
        game->StopAllTasks();
        game->StartTask(game->NextTurn(turn));
    }
    void TapHouse(int number) { page.TapOn("house" + std::to_string(number)); }
};

TEST_F(SungkaTest, TheBoardIsLaidOutWithSevenInEveryHouseAndThePlayerIsAskedToStart) {
    test.RunFrames(1);
    EXPECT_EQ(LessonLabel::Text(FindObject("MoveLog")), "Preparing board...");
    ASSERT_TRUE(RunUntilLog("Please tap a small allied pit (<i>called a house</i>) to start."));
    // Fourteen houses of seven make the 98 pebbles, with both heads empty.
    const std::vector<int> sevens(14, 7);
    std::vector<int> expected = sevens;
    expected.insert(expected.end(), {0, 0});
    EXPECT_EQ(Counts(), expected);
    EXPECT_EQ(FindObject("Pebbles")->transform().childCount(), 98);
}

TEST_F(SungkaTest, TheOpeningSevenFromHouseOneEndsInTheHeadWithNoMessageAndNoExtraTurn) {
    // House 1's seven pebbles go one each to houses 2 to 7 and the head, giving six houses of 8
    // and a head of 1.
    Arrange({{1, 7}, {2, 7}, {3, 7}, {4, 7}, {5, 7}, {6, 7}, {7, 7}});  // player 2 has nothing to move
    TapHouse(1);
    ASSERT_TRUE(RunUntil([&] { return game->currentTurn != Turn::FirstTurn; }));
    EXPECT_EQ(Counts(), (std::vector<int>{0, 8, 8, 8, 8, 8, 8, 0, 0, 0, 0, 0, 0, 0, 1, 0}));
    EXPECT_TRUE(Logged("Simultaneous first turn ongoing..."));
    EXPECT_FALSE(Logged("Ana landed on allied head! Ana gets a bonus move!"));
}

TEST_F(SungkaTest, BothOpeningMovesRunAtOnceAndTheFasterPlayerStarts) {
    ASSERT_TRUE(RunUntilLog("Please tap a small allied pit (<i>called a house</i>) to start."));
    TapHouse(1);
    ASSERT_TRUE(RunUntil([&] { return game->currentTurn != Turn::FirstTurn; }));
    EXPECT_TRUE(Logged("Player 1 moves first!") || Logged("Player 2 moves first!"));
    const std::vector<int> counts = Counts();
    // The two moves interleave, so the layout isn't fixed and either player may start. The total
    // is what must hold whatever the order.
    EXPECT_EQ(std::accumulate(counts.begin(), counts.end(), 0), 98) << "no pebble lost in the simultaneous moves";
}

TEST_F(SungkaTest, ATapOnAnEmptyHouseWaitsForAnotherAndOnlyOneMoveIsTakenPerTurn) {
    // House 2's pebble lands in the empty house 3, which faces the empty house 12, so the move
    // ends without a capture. House 9 gives player 2 something to play.
    StartTurn(Turn::PlayerOne, {{2, 1}, {5, 1}, {9, 3}});
    TapHouse(1);
    test.RunFrames(5);
    EXPECT_FALSE(game->player1.isMoving) << "house 1 is empty";
    TapHouse(2);
    TapHouse(5);
    ASSERT_TRUE(RunUntilLog("Player 2's turn..."));
    EXPECT_EQ(Pit(2).pebbleCount(), 0);
    EXPECT_EQ(Pit(5).pebbleCount(), 1) << "the second tap came after the move began";
}

struct CaptureRow {
    const char* name;
    int oppositeCount;
    std::vector<int> expectedHouse3Head12;  // house 3, player 1's head, house 12
    bool message;
};

class SungkaCapture : public SungkaTest, public ::testing::WithParamInterface<CaptureRow> {};

TEST_P(SungkaCapture, LandingInAnEmptyOwnHouseTakesTheOppositeHouse) {
    const CaptureRow row = GetParam();
    // House 1's two pebbles go to houses 2 and 3, and the last lands in the empty house 3 facing
    // house 12. With 4 there, the head gets 4 + 1 = 5; with none there, the pebble stays in house
    // 3.
    StartTurn(Turn::PlayerOne, {{1, 2}, {12, row.oppositeCount}, {9, 1}});
    TapHouse(1);
    ASSERT_TRUE(RunUntilLog("Player 2's turn..."));
    EXPECT_EQ((std::vector<int>{Pit(3).pebbleCount(), Pit(0).pebbleCount(), Pit(12).pebbleCount()}), row.expectedHouse3Head12);
    EXPECT_EQ(Logged("Ana landed on an empty allied house! Opposing house of enemy captured!"), row.message);
}

INSTANTIATE_TEST_SUITE_P(Rows, SungkaCapture,
                         ::testing::Values(CaptureRow{"FourOpposite", 4, {0, 5, 0}, true},
                                           CaptureRow{"EmptyOpposite", 0, {1, 0, 0}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SungkaTest, LandingInAFilledOpponentHouseRelaysAndThePlayerStaysMovingToTheEnd) {
    // House 7's two pebbles go to the head and house 8, which then holds 3: they are
    // sown on into 9, 10 and 11, and the move ends in the empty house 11.
    StartTurn(Turn::PlayerOne, {{7, 2}, {8, 2}, {1, 1}});
    TapHouse(7);
    // The watch below starts from "moving", so the move must really have begun, or its start would
    // count as a restart.
    ASSERT_TRUE(RunUntil([&] { return game->player1.isMoving; }));
    bool wasMoving = true;
    int restarts = 0;  // the player stopping and starting again between the parts of the chain
    ASSERT_TRUE(RunUntil([&] {
        if (!wasMoving && game->player1.isMoving) ++restarts;
        wasMoving = game->player1.isMoving;
        return logLines.back() == "Player 2's turn...";
    }));
    EXPECT_EQ(restarts, 0);
    EXPECT_EQ(Counts(), (std::vector<int>{1, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 0, 0, 0, 1, 0}));
    EXPECT_EQ(std::ranges::count(logLines, "Ana is moving..."), 1);
}

TEST_F(SungkaTest, SowingPastTheOpponentsHeadSkipsIt) {
    // Nine from house 7: the head, houses 8 to 14, past player 2's head to house 1.
    StartTurn(Turn::PlayerOne, {{7, 9}, {1, 3}});
    TapHouse(7);
    int mostInOpponentHead = 0;
    ASSERT_TRUE(RunUntil([&] {
        // The highest count over the whole move is kept, because a pebble dropped there briefly
        // would not show in a check at the end.
        mostInOpponentHead = std::max(mostInOpponentHead, Pit(-1).pebbleCount());
        // Stops at the moment house 1 holds 3 + 1 = 4, before anything that follows can change the
        // count.
        return logLines.back() == "Player 2's turn..." || Pit(1).pebbleCount() == 4;
    }));
    EXPECT_EQ(mostInOpponentHead, 0);
    EXPECT_EQ(Pit(1).pebbleCount(), 4) << "the ninth pebble lands in house 1";
}

struct BonusRow {
    const char* name;
    std::vector<std::pair<int, int>> pits;
    const char* message;
    const char* next;  // the turn text that follows
};

class SungkaBonus : public SungkaTest, public ::testing::WithParamInterface<BonusRow> {};

TEST_P(SungkaBonus, EndingInTheOwnHeadGivesTheSamePlayerTheNextTurn) {
    const BonusRow row = GetParam();
    StartTurn(Turn::PlayerOne, row.pits);
    TapHouse(7);
    ASSERT_TRUE(RunUntilLog(row.message));
    // Waits for the text after the bonus message, which tells whose turn follows.
    ASSERT_TRUE(RunUntil([&] { return logLines.back() != row.message; }));
    EXPECT_EQ(logLines.back(), row.next);
    EXPECT_EQ(game->currentTurn, Turn::PlayerOne) << "the same player moves next";
}

// House 7's single pebble reaches the head in both rows. In the second, player 1 has nothing left
// to move, so the message is shorter, yet the next turn text is still player 1's.
INSTANTIATE_TEST_SUITE_P(
    Rows, SungkaBonus,
    ::testing::Values(BonusRow{"PebblesLeft", {{7, 1}, {2, 1}, {9, 1}}, "Ana landed on allied head! Ana gets a bonus move!", "Player 1's turn..."},
                      BonusRow{"NoPebblesLeft", {{7, 1}, {9, 1}}, "Ana landed on allied head! ", "Player 1's turn..."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SungkaTest, APlayerWithEmptyHousesPassesAtOnce) {
    // Player 1 has pebbles only in the head, which can't be played, so the turn must pass on with
    // no tap.
    StartTurn(Turn::PlayerOne, {{9, 1}, {0, 3}});
    ASSERT_TRUE(RunUntilLog("Player 2's turn..."));
    EXPECT_TRUE(Logged("Ana is moving..."));
}

struct EndRow {
    int head1, head2;
    const char* result;
};

class SungkaEnd : public SungkaTest, public ::testing::WithParamInterface<EndRow> {};

TEST_P(SungkaEnd, WithEveryHouseEmptyTheLargerHeadWins) {
    const EndRow row = GetParam();
    StartTurn(Turn::PlayerTwo, {{0, row.head1}, {-1, row.head2}});
    ASSERT_TRUE(RunUntilLog(row.result));
    // Time for another turn to start, if the game wrongly went on; the result must still be the
    // text shown.
    test.RunFor(3);
    EXPECT_EQ(LessonLabel::Text(FindObject("MoveLog")), row.result) << "no further turn";
}

INSTANTIATE_TEST_SUITE_P(Rows, SungkaEnd,
                         ::testing::Values(EndRow{50, 48, "ANA WINS!"}, EndRow{48, 50, "COMPUTER WINS!"},
                                           EndRow{49, 49, "IT'S A TIE!"}));

class SungkaSpeed : public SungkaTest, public ::testing::WithParamInterface<float> {};

TEST_P(SungkaSpeed, TheComputersPickAndThePauseAfterTheLastDropFollowMovementSpeed) {
    const float speed = GetParam();
    // House 8's one pebble lands in player 2's empty house 9 facing an empty house 6:
    // the move ends after the pause.
    game->movementSpeed = speed;
    // House 8 is player 2's only filled house, which settles the computer's pick, and house 1
    // leaves player 1 able to move.
    StartTurn(Turn::PlayerTwo, {{8, 1}, {1, 1}});
    const double turnStart = Time::realtimeSinceStartup();
    ASSERT_TRUE(RunUntil([&] { return game->player2.isMoving; }));
    // The wait before the pick is 1 / speed seconds: 1 at speed 1 and 0.5 at speed 2.
    EXPECT_NEAR(Time::realtimeSinceStartup() - turnStart, 1 / speed, 0.05);
    ASSERT_TRUE(RunUntil([&] { return Pit(9).pebbleCount() == 1; }));
    const double dropped = Time::time();
    ASSERT_TRUE(RunUntil([&] { return !game->player2.isMoving; }));
    // The pause is 0.2 / speed: 0.2 seconds at speed 1 and 0.1 at speed 2. It is measured with
    // Time::time, unlike the pick, which uses the real-time clock.
    EXPECT_NEAR(Time::time() - dropped, 0.2 / speed, 0.05);
}

INSTANTIATE_TEST_SUITE_P(Speeds, SungkaSpeed, ::testing::Values(1.0f, 2.0f));

TEST_F(SungkaTest, LosingThePageMidMoveEndsTheGameCleanly) {
    StartTurn(Turn::PlayerOne, {{7, 5}, {9, 1}});
    TapHouse(7);
    test.RunFrames(10);
    // The game object goes while five pebbles are being sown. The running move has to end with it,
    // and the pebbles must not stay behind.
    Destroy(&game->sceneObject());
    test.RunFrames(5);
    EXPECT_EQ(FindObject("Pebbles"), nullptr);
}

}  // namespace
