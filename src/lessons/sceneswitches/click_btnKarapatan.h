#pragma once
// Children's rights: tapping "Iconk" shows icon k highlighted and every other icon plain.
#include "lessons/sceneswitches/SelectClick.h"

class click_btnKarapatan final : public SelectClick {
public:
    click_btnKarapatan() : SelectClick(IconChoices()) {}
    static void Describe(engine::TypeBuilder<click_btnKarapatan>& t) { DescribeSelect(t, {"icon1", "icon2", "icon3", "icon4", "icon5", "icon6", "hicon1", "hicon2", "hicon3", "hicon4", "hicon5", "hicon6"}); }

private:
    /// "Iconk" shows hicon k and the plain icons j != k.
    static std::vector<Choice> IconChoices() {
        std::vector<Choice> choices;
        for (std::size_t k = 0; k < 6; ++k) {
            Choice c{"Icon" + std::to_string(k + 1), {6 + k}};
            for (std::size_t j = 0; j < 6; ++j)
                if (j != k) c.shows.push_back(j);
            choices.push_back(c);
        }
        return choices;
    }
};
