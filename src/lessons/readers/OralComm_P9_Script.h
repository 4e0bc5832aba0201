#pragma once
// Public speaking: an intro and nine posture tips, ten pages.
#include "lessons/common/PageReader.h"

class OralComm_P9_Script final : public PageReader {
public:
    static void Describe(engine::TypeBuilder<OralComm_P9_Script>& t) { DescribeReader(t, false, false); }

protected:
    std::string CounterTotal() const override { return " / 10"; }
};
