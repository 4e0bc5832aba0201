#pragma once
// Overcoming stage fright: an intro and seven tips, one model per page.
#include "lessons/common/PageReader.h"

class PersonalDev_P30_Script final : public PageReader {
public:
    static void Describe(engine::TypeBuilder<PersonalDev_P30_Script>& t) { DescribeReader(t, false, true); }

protected:
    std::string CounterTotal() const override { return " / " + std::to_string(modelList.size()); }
    int PageCount() const override { return static_cast<int>(modelList.size()); }
    void ShowPageExtras() override { ShowPageModel(index); }
};
