#pragma once
// Matching three pairs: "1" goes with "2a", "2" with "1a", "3" with "3a".
#include "lessons/sceneswitches/PairMatchClick.h"

class SixBoxMatchClick final : public PairMatchClick {
public:
    SixBoxMatchClick() : PairMatchClick({{"1", "2a"}, {"2", "1a"}, {"3", "3a"}}, {"1a", "2a", "3a"}, "2a") {}
    static void Describe(engine::TypeBuilder<SixBoxMatchClick>& t) { DescribeMatch(t); }
};
