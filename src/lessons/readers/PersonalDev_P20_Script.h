#pragma once
// Quotations on creativity and education, four pages.
#include "lessons/common/PageReader.h"

class PersonalDev_P20_Script final : public PageReader {
public:
    static void Describe(engine::TypeBuilder<PersonalDev_P20_Script>& t) { DescribeReader(t, false, false); }

protected:
    std::string CounterTotal() const override { return " / 4"; }
};
