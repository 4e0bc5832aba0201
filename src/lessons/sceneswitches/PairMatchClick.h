#pragma once
// Pair matching: tapping an upper box lights it, clears the lower highlights,
// lets the lower boxes be tapped and remembers which lower box matches it;
// tapping a lower box lights it and shows the correct-answer text (text1) for one
// second when it is the match (the lower boxes then stop taking taps), the
// wrong-answer text (text2) otherwise.
#include <string>
#include <vector>

#include "lessons/common/ObjectSwitch.h"
#include "lessons/common/TapScripts.h"
#include "platform/engine/FrameTask.h"
#include "platform/engine/TypeBuilder.h"

class PairMatchClick : public PointerTapScript {
public:
    /// Highlights of the upper and lower boxes, in the order of their names.
    std::vector<ObjectRef> upperHighlights, lowerHighlights;
    /// The lower boxes (their colliders are switched).
    std::vector<ObjectRef> lowerBoxes;
    ObjectRef text1, text2;
    /// The lower name that matches the chosen upper box ("" once matched).
    std::string expected;

    template <class T>
    static void DescribeMatch(engine::TypeBuilder<T>& t) {
        PAGELUME_FIELDS(t, upperHighlights, lowerHighlights, lowerBoxes, text1, text2);
    }

protected:
    /// Upper names with the lower name each expects; the expectation before any choice.
    PairMatchClick(std::vector<std::pair<std::string, std::string>> pairs, std::vector<std::string> lowerNames,
                   std::string firstExpected)
        : expected(std::move(firstExpected)), pairs_(std::move(pairs)), lowerNames_(std::move(lowerNames)) {}
    void OnTapped(engine::SceneObject& hit) override;

private:
    void SetLowerCollidersEnabled(bool enabled);
    /// Shows a result text for one second.
    engine::FrameTask ShowFor1Second(ObjectRef text);
    std::vector<std::pair<std::string, std::string>> pairs_;
    std::vector<std::string> lowerNames_;
};
