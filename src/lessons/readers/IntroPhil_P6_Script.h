#pragma once
// Quotations on philosophical wonder, four pages, each with its narration.
#include "lessons/common/PageReader.h"

class IntroPhil_P6_Script final : public PageReader {
public:
    static void Describe(engine::TypeBuilder<IntroPhil_P6_Script>& t) { DescribeReader(t, true, false); }

protected:
    std::string CounterTotal() const override { return " / 4"; }
    void ShowPageExtras() override { PlayPageNarration(); }
};
