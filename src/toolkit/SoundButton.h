#pragma once
// A tappable button on the page that plays a sentence: tapping it returns the
// other buttons of its group to idle (white) and colours it as played. The
// derived buttons say which sound they play.
#include "platform/engine/Behaviour.h"
#include "platform/engine/Color.h"

namespace engine {
template <class T>
class TypeBuilder;
}

class SoundButton : public engine::Behaviour {
public:
    /// The colour of a played button.
    engine::Color buttonCickedColor = engine::Color::White();
    /// May a played button be tapped again?
    bool isReclickable = false;
    /// Run time: played since the group last returned to idle.
    bool isPlayed = false;

    /// Back to idle: not played, coloured opaque white.
    void BackToIdle();
    /// Colours every active sprite renderer of the button and below it.
    void ChangePlayAudioButtonColor(engine::Color newColor);

    /// A tap: ignored on a played button that is not reclickable.
    void OnMouseDown() override;
    static void Describe(engine::TypeBuilder<SoundButton>& t);

protected:
    SoundButton() = default;
    /// Plays the button's sound on the narration channel.
    virtual void PlaySound() = 0;
};
