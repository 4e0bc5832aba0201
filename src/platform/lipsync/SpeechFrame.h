#pragma once
// What the analysis of a speech recording finds in one short stretch of it.
namespace lipsync {

struct SpeechFrame {
    /// Seconds from the start of the sound to the stretch's middle.
    float time = 0;
    /// Loud enough to be speech rather than silence or room noise.
    bool voiced = false;
    /// 0 (at the silence threshold) to 1 (as loud as the clip's loud speech).
    float loudness = 0;
    /// From the first formant: 0 a narrow mouth (ee, oo), 1 a wide one (a).
    float openness = 0;
    /// From the second formant: 0 a rounded, back vowel (o, oo), 1 a spread, front one (ee).
    float frontness = 0;
    /// The share of the energy above 4 kHz: high for hissing sounds (s, sh, f).
    float hiss = 0;
};

}  // namespace lipsync
