#pragma once
// The three garments worn during prayer: page 1 introduces them with all three
// highlights playing and no model; pages 2-4 show garment 1-3 with its highlight.
#include <vector>

#include "lessons/common/PageReader.h"
#include "platform/engine/particles/ParticleSystem.h"

class WorldReligions_P47_Script final : public PageReader {
public:
    /// The garments' highlight effects, one per model.
    std::vector<engine::Ref<engine::ParticleSystem>> wearList;

    static void Describe(engine::TypeBuilder<WorldReligions_P47_Script>& t) {
        DescribeReader(t, false, true);
        PAGELUME_FIELDS(t, wearList);
    }

protected:
    std::string CounterTotal() const override { return " / " + std::to_string(4); }
    void ShowPageExtras() override;
};
