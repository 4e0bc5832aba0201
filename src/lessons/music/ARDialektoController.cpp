/*
 * Uses one table index to tie together a language's key, its text and its clip. Awake shows entry
 * 0, and GreetFirst speaks that same entry two seconds after Start.
 */
#include "lessons/music/ARDialektoController.h"

#include <array>
#include <string_view>

#include "lessons/common/LessonLabel.h"
#include "lessons/common/LessonSound.h"

namespace {

// The views point at string literals, which last as long as the program.
struct Greeting {
    std::string_view key;
    std::string_view text;
};

// In the order of the greeting clips.
constexpr std::array<Greeting, 8> kGreetings{{
    {"tagalog", "Magandang\nUmaga!"},
    {"bikolano", "Marhay\nna ága!"},
    {"bisaya", "Maayong\nbuntag!"},
    {"ilokano", "Naimbag\na bigat!"},
    {"ilonggo", "Ma-ayong\naga!"},
    {"kapampangan", "Máyap\na ábak!"},
    {"maranaoan", "Mapiya\nkapipita!"},
    {"waray", "Maupay\nnga aga!"},
}};

}  // namespace

void ARDialektoController::Awake() { LessonLabel::SetText(txtMessage.get(), std::string(kGreetings[0].text)); }

engine::FrameTask ARDialektoController::GreetFirst() {
    co_await engine::Seconds(2);
    LessonSound::PlayEntryOnMain(audioList, 0);
}

void ARDialektoController::SelectDialect(std::string key) {
    // The position found also picks the clip: "bisaya" is index 2, so it plays the third entry of
    // audioList.
    for (std::size_t index = 0; index < kGreetings.size(); ++index)
        if (kGreetings[index].key == key) {
            LessonLabel::SetText(txtMessage.get(), std::string(kGreetings[index].text));
            LessonSound::PlayEntryOnMain(audioList, static_cast<int>(index));
        }
    // Fires for an unknown key too, though text and sound then stay as they were.
    if (anim) anim->SetTrigger("pop");
}
