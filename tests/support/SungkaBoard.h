#pragma once
// A sungka board facing the fixture's camera, for tests and benchmarks: player
// 1's houses 1..7 along the bottom row (left to right), player 2's houses 8..14
// along the top row (right to left), player 1's head (number 0) on the right and
// player 2's (number -1) on the left, a move log "MoveLog", hands "Hand1" and
// "Hand2", and pebbles with physics bodies on the layer rays ignore. A tap on one
// of player 1's houses calls OnHouseTap with its number, as the page binds it.
#include "lessons/boardgame/SungkaScript.h"
#include "support/LessonFixture.h"

struct SungkaBoard {
    /// Builds the board and its script; the game starts on the next frame.
    static SungkaScript& Build(LessonFixture& page, float movementSpeed);
    /// The pit of that number (houses 1..14, heads 0 and -1).
    static SungkaHouse& Pit(SungkaScript& game, int number);
};
