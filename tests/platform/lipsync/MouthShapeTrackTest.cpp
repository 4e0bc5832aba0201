/*
 * Checks that mouth-shape tracks follow synthetic sounds of known timing, and that spelling turns
 * into the expected viseme lists. Small helpers build vowels and silence at one rate, Join strings
 * them into a clip, and MouthShapeTrack::Make turns the clip, with or without a text, into timed
 * keys. The checks play those keys through a LipSyncClip and compare the strongest shape at chosen
 * moments. The pacedByText flag tells whether the text took part or the sound alone decided.
 */
#include "platform/lipsync/MouthShapeTrack.h"

#include <gtest/gtest.h>

#include "LipSyncTestFiles.h"
#include "platform/engine/audio/AudioClip.h"
#include "platform/lipsync/LipSyncClip.h"
#include "platform/lipsync/TextVisemes.h"

namespace {

using namespace lipsync;
using namespace lipsync_test;

constexpr int kRate = 22050;

std::vector<float> A(float s) { return Vowel(750, 1250, s, kRate); }
std::vector<float> Ee(float s) { return Vowel(300, 2300, s, kRate); }
std::vector<float> Oo(float s) { return Vowel(320, 800, s, kRate); }
std::vector<float> Quiet(float s) { return Silence(s, kRate); }

// The strongest viseme of the track at a time (Rest when none shows).
Viseme ShapeAt(const MouthShapeTrack& track, float time) {
    // The single zero sample is there because Create takes a sound too; the shapes come from the
    // track's keys.
    auto clip = LipSyncClip::Create("t", engine::AudioClip::Create("t", {0.0f}, 1, kRate), track.keys);
    const MouthShape shape = clip->ShapeAt(time, 0);
    // The search starts from Rest, and the strict comparison keeps the earlier choice on a tie.
    Viseme best = Viseme::Rest;
    for (std::size_t v = 1; v < kVisemeCount; ++v)
        if (shape.weights[v] > shape[best]) best = static_cast<Viseme>(v);
    return best;
}

std::string Describe(const MouthShapeTrack& track) {
    std::string text;
    // to_string writes six decimals, so four characters keep two of them for times below 10:
    // 1.760000 becomes 1.76.
    for (const MouthShapeKey& key : track.keys)
        text += std::to_string(key.time).substr(0, 4) + " " + std::string(VisemeName(key.shape)) + ", ";
    return text;
}

struct Expected {
    float time;
    Viseme shape;
};

void ExpectShapes(const MouthShapeTrack& track, std::initializer_list<Expected> expected) {
    for (const Expected& e : expected)
        EXPECT_EQ(VisemeName(ShapeAt(track, e.time)), VisemeName(e.shape))
            << "at " << e.time << ": " << Describe(track);
}

TEST(MouthShapeTrackTest, FromTheSoundAloneVowelsPausesAndHiss) {
    // 0.2 rest | 0.3 "a" | 0.3 rest | 0.3 "ee" | 0.3 rest | 0.3 "oo" | 0.06 pause | 0.3 "a" | 0.3 rest | 0.2 "s" | 0.3
    // rest
    auto audio = engine::AudioClip::Create("speech",
                                           Join({Quiet(0.2f), A(0.3f), Quiet(0.3f), Ee(0.3f), Quiet(0.3f), Oo(0.3f),
                                                 Quiet(0.06f), A(0.3f), Quiet(0.3f), Hiss(0.2f, kRate), Quiet(0.3f)}),
                                           1, kRate);
    const MouthShapeTrack track = MouthShapeTrack::Make(*audio);
    EXPECT_FALSE(track.pacedByText);
    ASSERT_FALSE(track.keys.empty());
    EXPECT_EQ(track.keys.front().time, 0);
    // The moments lie well inside the pieces: the second "a" runs from 1.76 to 2.06 and is read at
    // 1.91. The short gap from 1.70 to 1.76 must show MBP, while the gaps of 0.3 s show Rest.
    ExpectShapes(track, {{0.1f, Viseme::Rest},
                         {0.35f, Viseme::AI},
                         {0.65f, Viseme::Rest},
                         {0.95f, Viseme::E},
                         {1.25f, Viseme::Rest},
                         {1.55f, Viseme::U},
                         {1.73f, Viseme::MBP},
                         {1.91f, Viseme::AI},
                         {2.21f, Viseme::Rest},
                         {2.46f, Viseme::Etc},
                         {2.75f, Viseme::Rest}});
    // Each shape begins where its sound does, within a frame or two of analysis.
    std::vector<float> openings;
    for (const MouthShapeKey& key : track.keys)
        if (key.shape == Viseme::AI) openings.push_back(key.time);
    // Two keys for two "a" sounds also means that neither is split. The assertion guards the
    // indexing below.
    ASSERT_EQ(openings.size(), 2u) << Describe(track);
    EXPECT_NEAR(openings[0], 0.2f, 0.02f) << Describe(track);
    EXPECT_NEAR(openings[1], 1.76f, 0.02f) << Describe(track);
}

TEST(MouthShapeTrackTest, TheTextSetsTheShapesAndTheSoundTheirPace) {
    // Two syllables: 0.2 rest | 0.25 vowel | 0.08 pause | 0.25 vowel | 0.3 rest.
    auto audio = engine::AudioClip::Create("speech", Join({Quiet(0.2f), A(0.25f), Quiet(0.08f), A(0.25f), Quiet(0.3f)}),
                                           1, kRate);
    // The sound is the same "a" in all three cases, so O and E can only come from the text. The
    // consonant between the syllables must fall into the pause from 0.45 to 0.53, which is read at
    // 0.49.
    const struct {
        const char* text;
        Viseme vowel;
    } cases[] = {{"papa", Viseme::AI}, {"Bobo!", Viseme::O}, {"mimi", Viseme::E}};
    for (const auto& c : cases) {
        const MouthShapeTrack track = MouthShapeTrack::Make(*audio, c.text);
        EXPECT_TRUE(track.pacedByText) << c.text;
        ExpectShapes(
            track,
            {{0.1f, Viseme::Rest}, {0.33f, c.vowel}, {0.49f, Viseme::MBP}, {0.65f, c.vowel}, {0.9f, Viseme::Rest}});
    }
}

TEST(MouthShapeTrackTest, SilenceAndTextsThatDoNotFit) {
    auto silent = engine::AudioClip::Create("silent", Quiet(1.0f), 1, kRate);
    auto empty = engine::AudioClip::Create("empty", {}, 1, kRate);
    // A clip of zeros and one without samples must both give a single Rest key, so the key list is
    // not empty even when there is nothing to show.
    for (const auto* audio : {silent.get(), empty.get()}) {
        const MouthShapeTrack track = MouthShapeTrack::Make(*audio);
        ASSERT_EQ(track.keys.size(), 1u) << Describe(track);
        EXPECT_EQ(track.keys[0].shape, Viseme::Rest);
    }
    // Far more shapes than 0.1 s of sound has room for: the sound alone decides.
    auto shortSound = engine::AudioClip::Create("short", A(0.1f), 1, kRate);
    const MouthShapeTrack track = MouthShapeTrack::Make(*shortSound, "supercalifragilisticexpialidocious");
    EXPECT_FALSE(track.pacedByText);
    ExpectShapes(track, {{0.05f, Viseme::AI}});
    EXPECT_FALSE(MouthShapeTrack::Make(*shortSound, "... 42 ...").pacedByText) << "no letters: no text";
}

TEST(TextVisemesTest, SpellingToShapes) {
    const SpokenViseme pause{Viseme::Rest, true};
    auto shape = [](Viseme v) { return SpokenViseme{v, false}; };
    // The cases pin down these rules: sh, th, oo and ll give one shape each; the last e of "cake"
    // gives none, while that of "the" gives E; a comma with a space is one pause; the apostrophe
    // does not split "don't", whose n and t share one Etc; and an empty text has one pause, not
    // two.
    const struct {
        const char* text;
        std::vector<SpokenViseme> shapes;
    } cases[] = {
        {"papa", {pause, shape(Viseme::MBP), shape(Viseme::AI), shape(Viseme::MBP), shape(Viseme::AI), pause}},
        {"Fish!", {pause, shape(Viseme::FV), shape(Viseme::E), shape(Viseme::Etc), pause}},
        {"the cake",
         {pause, shape(Viseme::Etc), shape(Viseme::E), pause, shape(Viseme::Etc), shape(Viseme::AI), shape(Viseme::Etc),
          pause}},
        {"moon, well",
         {pause, shape(Viseme::MBP), shape(Viseme::U), shape(Viseme::Etc), pause, shape(Viseme::WQ), shape(Viseme::E),
          shape(Viseme::L), pause}},
        {"don't", {pause, shape(Viseme::Etc), shape(Viseme::O), shape(Viseme::Etc), pause}},
        {"", {pause}},
    };
    for (const auto& c : cases) EXPECT_EQ(TextVisemes(c.text), c.shapes) << c.text;
}

}  // namespace
