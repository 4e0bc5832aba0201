/*
 * Supplies the tables for a five-pair matching script; the matching itself is inherited.
 */
#pragma once
// Matching five pairs: "1" with "8", "2" with "11", "3" with "9", "4" with "10", "5" with "12".
#include "lessons/sceneswitches/PairMatchClick.h"

class TenBoxMatchClick final : public PairMatchClick {
public:
    // The second list is in number order, not pair order: "11" stands fourth.
    TenBoxMatchClick()
        : PairMatchClick({{"1", "8"}, {"2", "11"}, {"3", "9"}, {"4", "10"}, {"5", "12"}}, {"8", "9", "10", "11", "12"}, "") {}
    static void Describe(engine::TypeBuilder<TenBoxMatchClick>& t) { DescribeMatch(t); }
};
