#pragma once
// Quotations on economy, ecology and religion, four pages, each with its narration.
#include "lessons/common/PageReader.h"

class WorldReligions_P79_Script final : public PageReader {
public:
    static void Describe(engine::TypeBuilder<WorldReligions_P79_Script>& t) { DescribeReader(t, true, false); }

protected:
    std::string CounterTotal() const override { return " / 4"; }
    void ShowPageExtras() override { PlayPageNarration(); }
};
