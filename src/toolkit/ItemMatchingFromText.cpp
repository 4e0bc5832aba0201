/*
 * Asks the pairs one by one through an index list shuffled at the start, leaving the authored list
 * in its own order. Each new touch is cast into the scene and the object hit is compared by name
 * with the current pair's item. A match advances currentIndex, and SelectNextItem then either
 * sends the next prompt or reports completion.
 */
#include "toolkit/ItemMatchingFromText.h"

#include <algorithm>
#include <cctype>
#include <numeric>
#include <string_view>
#include <utility>

#include "platform/engine/Random.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/TypeBuilder.h"
#include "toolkit/ScreenTap.h"

namespace {

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
    // Taken as unsigned char because std::tolower is undefined for negative values other than EOF.
    return std::ranges::equal(a, b, [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

}  // namespace

void ItemMatchingFromText::Start() {
    onStart.Invoke();
    StartShuffle();
    SelectNextItem();
}

void ItemMatchingFromText::Update() {
    if (ScreenTap::TouchBegan()) MatchSelected();
}

void ItemMatchingFromText::StartShuffle() {
    std::vector<int> order(textAndItemPairs.size());
    std::iota(order.begin(), order.end(), 0);
    shuffledIndex = Shuffle(std::move(order));
}

std::vector<int> ItemMatchingFromText::Shuffle(std::vector<int> list) {
    engine::RandomGenerator generator(static_cast<std::uint32_t>(engine::Random::Range(0, 100)));
    for (int k = static_cast<int>(list.size()); k > 1;) {
        const int j = generator.Next(0, k);
        // With three entries, k = 3 draws j from 0 to 2 and swaps it with entry 2; k = 2 then
        // settles entries 0 and 1.
        --k;
        std::swap(list[j], list[k]);
    }
    return list;
}

void ItemMatchingFromText::SelectNextItem() {
    // Doesn't advance by itself: MatchSelected moves currentIndex first. An empty list counts as
    // complete at once.
    if (Complete())
        onComplete.Invoke();
    else
        changeCurrentText.Invoke(textAndItemPairs[shuffledIndex[currentIndex]].text);
}

void ItemMatchingFromText::MatchSelected() {
    if (Complete()) return;
    const auto hit = ScreenTap::Cast();
    if (!hit) return;
    const engine::SceneObject& tapped = hit->sceneObject();
    // Copied before the events run, as their listeners may move the object.
    const engine::Vector3 where = tapped.transform().position();
    const TextAndItemPair& pair = textAndItemPairs[shuffledIndex[currentIndex]];
    // Names decide, not identity, so any object sharing the item's name is right. A pair without
    // an item makes every hit wrong.
    if (pair.item && EqualIgnoringCase(tapped.name, pair.item->name)) {
        pair.onCorrect.Invoke();
        OnCorrectAnswer.Invoke(where);
        ++currentIndex;
        SelectNextItem();
    } else {
        OnWrongAnswer.Invoke(where);
    }
}

void ItemMatchingFromText::TextAndItemPair::Describe(engine::TypeBuilder<TextAndItemPair>& t) {
    PAGELUME_FIELDS(t, text, item, onCorrect);
}

void ItemMatchingFromText::Describe(engine::TypeBuilder<ItemMatchingFromText>& t) {
    PAGELUME_FIELDS(t, textAndItemPairs, changeCurrentText, onStart, onComplete, OnCorrectAnswer, OnWrongAnswer);
    PAGELUME_OPERATIONS(t, StartShuffle, SelectNextItem, MatchSelected);
}
