/*
 * Looks up the tapped part's name in a fixed table and puts the text found into a label.
 */
#include "lessons/sceneswitches/flag_description.h"

#include <map>
#include <string>

#include "lessons/common/LessonLabel.h"

void flag_description::OnTapped(engine::SceneObject& hit) {
    // Declared before the table, which copies it into three entries.
    static const std::string stars = "Tatlong bituin: Luzon, Visayas, Mindanao";
    static const std::map<std::string, std::string> meanings = {
        {"blue", "Asul: Kapayapaan, katotohanan, hustisya"},
        {"red", "Pula: Katapangan at pagkamakabayan"},
        {"araw", "Araw: Kalayaan at demokrasya"},
        {"sinag", "Walong sinag: Ang walong lalawigang unang naghimagsik"},
        {"luzon", stars},
        {"visayas", stars},
        {"mindanao", stars},
        {"puti", "Puting tatsulok: Pagkakapantay-pantay at kapatiran"},
    };
    // A name outside the table leaves the label's present text in place.
    if (const auto found = meanings.find(hit.name); found != meanings.end()) LessonLabel::SetText(desc.get(), found->second);
}
