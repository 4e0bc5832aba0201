#pragma once
// A find-the-object game driven by editor-wired events: each prompt in turn (in
// a shuffled order) names an object to tap; a tap on it runs its pair's events
// and asks the next, a tap on anything else reports a wrong answer.
#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/CallbackList.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace engine {
class SceneObject;
template <class T>
class TypeBuilder;
}  // namespace engine

class ItemMatchingFromText : public engine::Behaviour {
public:
    /// A prompt, the object it names, and what runs when that object is found.
    struct TextAndItemPair {
        std::string text;
        engine::Ref<engine::SceneObject> item;
        engine::CallbackList<> onCorrect;
        static void Describe(engine::TypeBuilder<TextAndItemPair>& t);
    };

    std::vector<TextAndItemPair> textAndItemPairs;
    /// Receives each new prompt.
    engine::CallbackList<std::string> changeCurrentText;
    engine::CallbackList<> onStart;
    /// Runs once, when every pair is matched.
    engine::CallbackList<> onComplete;
    /// Receive the world position of the object tapped.
    engine::CallbackList<engine::Vector3> OnCorrectAnswer;
    engine::CallbackList<engine::Vector3> OnWrongAnswer;
    /// The order the pairs are asked in, and the position in it of the one asked now.
    std::vector<int> shuffledIndex;
    int currentIndex = 0;

    /// Shuffles the pairs' order.
    void StartShuffle();
    /// A Fisher-Yates shuffle from the end, by a generator of one of 100 seeds.
    static std::vector<int> Shuffle(std::vector<int> list);
    /// Asks the current pair's prompt, or completes the game.
    void SelectNextItem();
    /// Judges a tap through the main camera.
    void MatchSelected();

    /// Runs onStart, shuffles and asks the first prompt.
    void Start() override;
    /// A touch beginning is an answer.
    void Update() override;
    static void Describe(engine::TypeBuilder<ItemMatchingFromText>& t);

private:
    bool Complete() const { return currentIndex >= static_cast<int>(shuffledIndex.size()); }
};
