// The sound, music and language pages: which clip a button, a tap or a shown page
// plays on which channel, and what the language and answer pages show.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ar/ArComponents.h"
#include "core/GameManager.h"
#include "core/SoundManager.h"
#include "lessons/common/LessonLabel.h"
#include "lessons/music/ARDialektoController.h"
#include "lessons/music/ARCharacterBGMController.h"
#include "lessons/music/ARCharacterClapController.h"
#include "lessons/music/AudioPlay.h"
#include "lessons/music/CaveLightScript.h"
#include "lessons/music/HandNotes.h"
#include "lessons/music/PlaySongOnButtonClick.h"
#include "platform/engine/Messages.h"
#include "platform/engine/Transform.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/World.h"
#include "platform/engine/assets/AssetBundle.h"
#include "platform/engine/assets/AssetBundleWriter.h"
#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/particles/ParticleSystem.h"
#include "platform/engine/render/Light.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/SceneDocument.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/Toggle.h"
#include "support/LessonFixture.h"
#include "support/WavFile.h"

using namespace engine;

namespace {

using Clips = std::vector<std::shared_ptr<AudioClip>>;

/// A three-second clip.
std::shared_ptr<AudioClip> Clip(const std::string& name) {
    // 3 * 8000 = 24000 samples, in one channel at 8000 per second, make the three seconds. The
    // tests lean on that length: a clip must still be sounding after a wait of 1 to 2.5 seconds
    // and be over after 3.5.
    return AudioClip::Create(name, std::vector<float>(3 * 8000, 0.1f), 1, 8000);
}
// Keeps the order and the repeats of the names. Equal names become separate clips, so {"fa", "mi",
// "fa"} gives two different "fa" objects that a test can tell apart by pointer.
Clips ClipsNamed(std::initializer_list<const char*> names) {
    Clips clips;
    for (const char* name : names) clips.push_back(Clip(name));
    return clips;
}

// A page with a SoundManager whose main channel is a real audio source, plus a loaded bundle of
// named clips. Tests put their scripts on the page, let frames pass, and then ask which clip is
// sounding on the main channel, on the additive ones or on a script's own source.
class MusicTest : public ::testing::Test {
protected:
    // Wires the manager by hand, as no scene document does it here. The main source must not play
    // on awake, or a test could find sound on it before anything was pressed. The bundle is opened
    // in a separate void function because gtest's ASSERT macros cannot be used in a constructor; a
    // failure there is recorded, but the test body still runs.
    MusicTest() {
        SceneObject& manager = page.Object("SoundManager");
        main = manager.AddComponent<AudioSource>();
        main->playOnAwake = false;
        sound = manager.AddComponent<SoundManager>();
        sound->mainAudSrc = main;
        OpenSoundBundle({"do", "re", "mi", "fa", "bgm", "clap", "jar", "flag"});
    }
    // Loaded bundles are reached through a static call and do not belong to the fixture, so they
    // are let go here before the next test's constructor writes and loads its own sounds.bundle.
    // The body runs before the members are destroyed, so the page still exists at this point.
    ~MusicTest() override { AssetBundle::UnloadAllAssetBundles(true); }

    /// Clips of these names in a loaded bundle, three seconds each, so they play by name.
    void OpenSoundBundle(const std::vector<std::string>& names) {
        // The name "do" becomes an AudioClip asset called "do" with the path sounds/do.wav.
        // Scripts that take clip names instead of clip objects depend on these entries.
        AssetBundleWriter writer("sounds");
        for (const std::string& name : names) writer.AddAsset({name, "AudioClip", "sounds/" + name + ".wav"}, Wav(3));
        const auto file = test.dataPath() / "sounds.bundle";
        // Write answers with an empty string on success, so on failure the assertion prints the
        // text it returned.
        ASSERT_EQ(writer.Write(file), "");
        auto request = AssetBundle::LoadFromFileAsync(file.string());
        // Loading finishes over later frames, so the world has to be run until the request is
        // done; the bundle may be asked for only after that.
        ASSERT_TRUE(test.RunUntil([&] { return request.IsDone(); }, 5));
        ASSERT_NE(request.assetBundle(), nullptr);
    }
    /// The clip playing on the main channel, "" for none.
    std::string MainPlaying() const { return main->isPlaying() && main->clip ? main->clip->name : ""; }
    /// The clips playing on additive channels.
    std::vector<std::string> AdditivePlaying() const {
        // Names come in the order of the manager's source list. Empty slots, stopped sources and
        // sources without a clip are left out, so an empty result means silence on these channels.
        std::vector<std::string> names;
        for (const auto& source : sound->additiveAudSrcs)
            if (source && source->isPlaying() && source->clip) names.push_back(source->clip->name);
        return names;
    }
    // A stopped source may still hold its clip, so isPlaying is asked as well. A null source
    // counts as silent.
    static std::string Playing(const AudioSource* source) {
        return source && source->isPlaying() && source->clip ? source->clip->name : "";
    }

    // Must stay declared before test, which is initialised from it: members are built in the order
    // of their declaration.
    LessonFixture page;
    TestWorld& test = page.test();
    // Both pointers are set in the constructor and belong to the SoundManager object in the scene.
    // A test that destroys that object must not use them, nor MainPlaying or AdditivePlaying,
    // afterwards.
    SoundManager* sound = nullptr;
    AudioSource* main = nullptr;
};

// ---- buttons that play songs and notes ------------------------------------------------

// Each row: the script with its clips, what the buttons call, and the clip then
// heard on the main channel and on the script's own audio source.
struct ButtonRow {
    const char* script;
    nlohmann::json fields;
    // Puts clip objects straight into the component, for scripts whose clips are not given by name
    // in the fields. It is nullptr in the rows that use kNoteNames.
    std::function<void(Component&)> clips;
    const char* operation;
    // An index for the note and food scripts, a text key for the song and dialect ones.
    Argument argument;
    // An empty string here, or in onOwnSource, demands silence on that channel, so a row also
    // fails when the clip is heard in the wrong place.
    const char* onMain;
    const char* onOwnSource;
    // Becomes the last part of the gtest name, so it must be unique among the rows and made of
    // letters and digits.
    const char* name;
};

class ButtonTable : public MusicTest, public ::testing::WithParamInterface<ButtonRow> {};

TEST_P(ButtonTable, APressPlaysItsEntryOnItsChannel) {
    const ButtonRow& row = GetParam();
    SceneObject& object = page.Object("Page");
    // The source is on the object before the script is added, so the script can find it there from
    // its first moment.
    auto* own = object.AddComponent<AudioSource>();
    own->playOnAwake = false;
    // Made for all rows, though only those with kSpeaker refer to it. It has to exist before the
    // script is built, because the fields name it by reference.
    page.AnimatorWith(page.Object("Speaker"), {"play"});
    Component& script = page.Script(object, row.script, row.fields);
    // The clips go in after the script is created but before the first frame runs.
    if (row.clips) row.clips(script);
    test.RunFrames(1);
    ASSERT_TRUE(InvokeOperation(script, row.operation, row.argument));
    test.RunFrames(2);
    EXPECT_EQ(MainPlaying(), row.onMain);
    EXPECT_EQ(Playing(own), row.onOwnSource);
    EXPECT_TRUE(AdditivePlaying().empty());
}

// The cast is to a reference, so a row that pairs this function with another script type throws
// std::bad_cast and fails at once. The other setters work the same way.
void SetNotes(Component& script) { dynamic_cast<HandNotes&>(script).audioList = ClipsNamed({"do", "re", "mi"}); }
void SetVersions(Component& script) {
    auto& song = dynamic_cast<PlaySongOnButtonClick&>(script);
    song.EnglishVersion = Clip("english");
    song.TagalogVersion = Clip("tagalog");
}
// The name "fa" is in the list twice on purpose of the row "AudioPlayByName", which can compare
// names only; which of the two is taken is checked by pointer in the test after the table.
void SetSongs(Component& script) { dynamic_cast<AudioPlay&>(script).audioList = ClipsNamed({"fa", "mi", "fa"}); }

const nlohmann::json kNoteNames = {{"audioList", {"do", "re", "mi"}}};
// The braces matter to the JSON library: the innermost pair is a key and its value, the next level
// makes an object of it, and the outer level makes the array that speakerList expects.
const nlohmann::json kSpeaker = {{"speakerList", {{{"ref", "Speaker"}}}}};

// The index rows walk the edges of a three-entry list: 2 is the last note and gives "mi", 3 is one
// past the end and -1 one before the start, and both of these must give silence. The song scripts
// are expected on their own source, the others on the main channel.
INSTANTIATE_TEST_SUITE_P(
    Rows, ButtonTable,
    ::testing::Values(
        ButtonRow{"HandNotes", {}, SetNotes, "PlayNote", 2, "mi", "", "HandNotesByClip"},
        ButtonRow{"HandNotes", {}, SetNotes, "PlayNote", 3, "", "", "HandNotesPastTheList"},
        ButtonRow{"ARMusicScaleController", kNoteNames, nullptr, "PlayNote", 0, "do", "", "MusicScaleByName"},
        ButtonRow{"foodAudio", kNoteNames, nullptr, "PlayVO", 1, "re", "", "FoodByName"},
        ButtonRow{"ARFoodGroups", kNoteNames, nullptr, "PlayVO", -1, "", "", "FoodGroupsBelowTheList"},
        ButtonRow{"PlaySongOnButtonClick", kSpeaker, SetVersions, "ButtonClickedPlayAudio", std::string("eng"), "",
                  "english", "SongInEnglish"},
        ButtonRow{"PlaySongOnButtonClick", kSpeaker, SetVersions, "ButtonClickedPlayAudio", std::string("tag"), "",
                  "tagalog", "SongInTagalogForAnyOtherKey"},
        ButtonRow{"AudioPlay", kSpeaker, SetSongs, "ButtonClickedPlayAudio", std::string("fa"), "", "fa",
                  "AudioPlayByName"},
        ButtonRow{"ARDialektoController", {}, [](Component& s) { dynamic_cast<ARDialektoController&>(s).audioList = ClipsNamed({"t", "b", "bisaya"}); },
                  "SelectDialect", std::string("bisaya"), "bisaya", "", "DialectGreeting"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MusicTest, AudioPlayTakesTheLastOfEqualNamesAndReplaysTheSongForAnUnknownOne) {
    SceneObject& object = page.Object("Page");
    auto* own = object.AddComponent<AudioSource>();
    own->playOnAwake = false;
    Animator& speaker = page.AnimatorWith(page.Object("Speaker"), {"play"});
    auto& songs = dynamic_cast<AudioPlay&>(page.Script(object, "AudioPlay", kSpeaker));
    // The first and third clips share a name, so comparing names could not show which was chosen.
    // The checks below compare the pointers with entry 2.
    songs.audioList = {Clip("fa"), Clip("mi"), Clip("fa")};
    test.RunFrames(1);
    songs.ButtonClickedPlayAudio("fa");
    EXPECT_EQ(own->clip, songs.audioList[2]);
    // Moves playback to about one second, so that a time below 0.1 after the next press can only
    // come from a restart.
    test.RunFor(1);
    // No clip is called "sol", so the source keeps the clip it had. The press still sets the
    // speaker's trigger, which is why two "play" entries are expected.
    songs.ButtonClickedPlayAudio("sol");
    EXPECT_EQ(own->clip, songs.audioList[2]);
    EXPECT_LT(own->time(), 0.1f) << "from the start again";
    EXPECT_EQ(LessonFixture::TriggersSet(speaker), (std::vector<std::string>{"play", "play"}));
}

TEST_F(MusicTest, AMissingVersionOfTheSongStopsTheOtherAndPlaysNothing) {
    SceneObject& object = page.Object("Page");
    auto* own = object.AddComponent<AudioSource>();
    own->playOnAwake = false;
    // EnglishVersion stays null and no speaker list is given. The Tagalog song is started first so
    // that there is something for the "eng" press to stop.
    auto& song = dynamic_cast<PlaySongOnButtonClick&>(page.Script(object, "PlaySongOnButtonClick", {}));
    song.TagalogVersion = Clip("tagalog");
    test.RunFrames(1);
    song.ButtonClickedPlayAudio("tag");
    EXPECT_EQ(Playing(own), "tagalog");
    song.ButtonClickedPlayAudio("eng");
    EXPECT_EQ(Playing(own), "");
}

TEST_F(MusicTest, OneSpeakerOfTheListStandsOnThePage) {
    SceneObject& object = page.Object("Page");
    page.Object("Boy");
    page.Object("Girl");
    page.Script(object, "PlaySongOnButtonClick", {{"speakerList", {{{"ref", "Boy"}}, {{"ref", "Girl"}}}}});
    test.RunFrames(1);
    // Comparing the two answers for inequality demands that exactly one speaker is visible,
    // without fixing which.
    EXPECT_NE(LessonFixture::Shows(FindObject("Boy")), LessonFixture::Shows(FindObject("Girl")));
}

TEST_F(MusicTest, TheStaffStandsOnThePageSeenThroughTheArCamera) {
    SceneObject& staff = page.Object("Staff");
    auto* canvas = staff.AddComponent<Canvas>();
    // No frame is run before the checks, so the canvas must already be set up when the script has
    // been added.
    page.Script(page.Object("Scale"), "ARMusicScaleController", {{"staffCanvas", {{"ref", "Staff"}}}});
    EXPECT_EQ(canvas->renderMode, RenderMode::WorldSpace);
    EXPECT_EQ(canvas->worldCamera.get(), &page.camera());
}

TEST_F(MusicTest, ANoteButtonShowsItsHandSignAndStandsOutAmongTheButtons) {
    // Builds the scene entry of one button. Equal minimum and maximum anchors pin a 100 by 100 box
    // to one point of the panel, and the click handler passes the hand sign object as the argument
    // to ShowHandSignal.
    const auto button = [](const char* name, float x, const char* sign) {
        return nlohmann::json{
            {"name", name},
            {"components",
             {{{"type", "RectTransform"}, {"fields", {{"anchorMin", {x, 0.5}}, {"anchorMax", {x, 0.5}}, {"sizeDelta", {100, 100}}}}},
              {{"type", "Image"}},
              {{"type", "Button"},
               {"fields",
                {{"onClick",
                  {{{"target", {{"ref", "signs"}, {"component", "NoteHandSignalScript"}}},
                    {"operation", "ShowHandSignal"},
                    {"argument", {{"ref", sign}}}}}}}}}}}};
    };
    // The sign for "do" starts visible and the one for "re" hidden, so the first click, on "Re",
    // has to change both. The buttons sit at 0.25 and 0.75 of the width, apart from each other, so
    // a click reaches the one meant. Ids in lower case are the signs; the buttons are found by
    // their names.
    const nlohmann::json document = {
        {"objects",
         {{{"id", "signs"}, {"name", "Signs"},
           {"components", {{{"type", "NoteHandSignalScript"}, {"fields", {{"btnPanel", {{"ref", "panel"}}}}}}}},
           {"children", {{{"id", "do"}, {"name", "SignDo"}}, {{"id", "re"}, {"name", "SignRe"}, {"active", false}}}}},
          {{"id", "panel"}, {"name", "Panel"},
           {"components", {{{"type", "RectTransform"}}, {{"type", "Canvas"}}}},
           {"children", {button("Do", 0.25f, "do"), button("Re", 0.75f, "re")}}}}}};
    ASSERT_TRUE(LoadSceneDocument(document, "Signs"));
    test.RunFrames(1);
    const auto face = [](const char* name) { return FindObject(name)->GetComponent<Image>()->color; };
    const Color grey = Color::FromRgba8(126, 126, 126, 255);
    ASSERT_TRUE(test.ClickObject("Re"));
    // FindObject serves as the test for visibility here: a hidden sign is expected not to be
    // found.
    EXPECT_TRUE(FindObject("SignRe") && !FindObject("SignDo"));
    EXPECT_EQ(face("Re"), grey);
    EXPECT_EQ(face("Do"), Color::White());
    ASSERT_TRUE(test.ClickObject("Do"));
    EXPECT_TRUE(FindObject("SignDo") && !FindObject("SignRe"));
    // The second click must also give the first button its white back, so the grey marks the
    // latest choice alone.
    EXPECT_EQ(face("Do"), grey);
    EXPECT_EQ(face("Re"), Color::White());
}

// ---- instruments tapped on the page ------------------------------------------------------

class InstrumentTest : public MusicTest {
protected:
    /// An instrument: a box with an animator that plays along and its own clip.
    AudioSource& Instrument(const std::string& name, Vector3 position) {
        // The box gives the tap something to hit. Callers with two instruments place them at x =
        // -1 and x = 1 so that a tap on one misses the other.
        SceneObject& box = page.Box(name, position);
        page.AnimatorWith(box, {"Play"});
        auto* source = box.AddComponent<AudioSource>();
        // Without this an instrument could sound before it is tapped, and the checks on isPlaying
        // would prove nothing.
        source->playOnAwake = false;
        source->SetClip(Clip(name));
        return *source;
    }
    // Dereferences the result directly, so it is meant for sources made by Instrument, which puts
    // an animator on the same object.
    static Animator& AnimatorOf(AudioSource& source) { return *source.sceneObject().GetComponent<Animator>(); }
};

// Each row: a script of the instrument pages, whether a tap silences the others
// and whether the tapped instrument sounds; every one plays along with "Play".
struct InstrumentRow {
    const char* script;
    // Decides both the input and the expectation: when true, the script is given the soundList,
    // and the violin must then fall silent.
    bool silencesOthers;
    // False for a script that sets the animation going but leaves the instrument's own source
    // silent.
    bool sounds;
};

class InstrumentTable : public InstrumentTest, public ::testing::WithParamInterface<InstrumentRow> {};

TEST_P(InstrumentTable, ATappedInstrumentPlaysAlong) {
    const InstrumentRow& row = GetParam();
    AudioSource& violin = Instrument("violin", {-1, 0, 0});
    AudioSource& cello = Instrument("cello", {1, 0, 0});
    nlohmann::json fields = nlohmann::json::object();
    if (row.silencesOthers) fields["soundList"] = {{{"ref", "violin"}}, {{"ref", "cello"}}};
    page.Script(page.Object("Orchestra"), row.script, fields);
    test.RunFrames(1);
    // The violin is started by hand so that the tap on the cello has a sounding instrument to stop
    // or to leave alone.
    violin.Play();
    page.TapOn("cello");
    EXPECT_EQ(violin.isPlaying(), !row.silencesOthers);
    EXPECT_EQ(cello.isPlaying(), row.sounds);
    EXPECT_EQ(LessonFixture::TriggersSet(AnimatorOf(cello)), std::vector<std::string>{"Play"});
    EXPECT_TRUE(LessonFixture::TriggersSet(AnimatorOf(violin)).empty());
    EXPECT_EQ(MainPlaying(), "") << "their own sources, not the narration channel";
}

INSTANTIATE_TEST_SUITE_P(Rows, InstrumentTable,
                         ::testing::Values(InstrumentRow{"PlayWesternOrchestra", true, true},
                                           InstrumentRow{"PlayString", true, true},
                                           InstrumentRow{"PlayInstruScriptss", false, true},
                                           InstrumentRow{"PlayInstrumentsScripts", false, true},
                                           InstrumentRow{"GiragPlayingAnim", false, false}),
                         [](const auto& info) { return std::string(info.param.script); });

TEST_F(InstrumentTest, NativeInstrumentsPlayOnTheNarrationChannelWithNotesWhileTheyLast) {
    AudioSource& gong = Instrument("gong", {-1, 0, 0});
    AudioSource& drum = Instrument("drum", {1, 0, 0});
    SceneObject& notes = page.Object("Notes");
    notes.AddComponent<ParticleSystem>();
    // The multiplier of 2 is what the copy's scale is checked against below. The notes object is
    // named by reference, so it is created first.
    page.Script(page.Object("Instruments"), "PlayInstruScript",
                {{"soundList", {{{"ref", "gong"}}, {{"ref", "drum"}}}}, {"musicNotes", {{"ref", "Notes"}}},
                 {"particleScaleMultiplier", 2}});
    test.RunFrames(1);
    // Started directly on its own source, which lets the next check see that tapping the drum
    // stops it.
    gong.Play();
    page.TapOn("drum");
    EXPECT_FALSE(gong.isPlaying());
    EXPECT_FALSE(AnimatorOf(gong).enabled) << "the other instruments rest";
    EXPECT_TRUE(AnimatorOf(drum).enabled);
    EXPECT_EQ(LessonFixture::TriggersSet(AnimatorOf(drum)), std::vector<std::string>{"Play"});
    EXPECT_EQ(MainPlaying(), "drum");
    // The copy is looked for beneath the drum, and the next check makes sure that it is not the
    // original notes object moved there.
    ParticleSystem* copy = drum.sceneObject().GetComponentInChildren<ParticleSystem>();
    ASSERT_NE(copy, nullptr) << "the notes' copy rises from the tapped instrument";
    EXPECT_NE(&copy->sceneObject(), &notes);
    EXPECT_EQ(copy->transform().lossyScale(), Vector3(2));
    // One second into the three-second clip the notes still rise. The further 2.5 seconds bring
    // the total to 3.5, past the end of the clip, so emission must have stopped by then.
    test.RunFor(1);
    EXPECT_TRUE(copy->isEmitting()) << "while the drum sounds";
    test.RunFor(2.5);
    EXPECT_FALSE(copy->isEmitting()) << "the drum's clip has ended";
}

TEST_F(InstrumentTest, TheNotesGoWithTheExperienceWhenThePageIsLost) {
    // Adds the AR component types to the registry, so that PrefabUnloader can be created by its
    // name below.
    RegisterArComponents(TypeRegistry::Global());
    SceneObject& target = page.Object("PageTarget");
    SceneObject& experience = page.Object("Experience", &target);
    ASSERT_TRUE(experience.AddComponent("PrefabUnloader"));
    SceneObject& notes = page.Object("Notes", &experience);
    notes.AddComponent<ParticleSystem>();
    page.Script(page.Object("Instruments", &experience), "PlayInstruScript", {{"musicNotes", {{"ref", "Notes"}}}});
    test.RunFrames(1);
    // Two systems: the original notes and the copy the script made once the first frame had run.
    EXPECT_EQ(experience.GetComponentsInChildren<ParticleSystem>().size(), 2u) << "the copy stands under the experience";
    // The target is kept and searched afterwards, because a copy hung on it instead of under the
    // experience would outlive the experience. The frame that follows lets the destruction take
    // effect.
    Destroy(&experience);
    test.RunFrames(1);
    EXPECT_TRUE(target.GetComponentsInChildren<ParticleSystem>().empty()) << "nothing is left on the page's target";
}

TEST_F(InstrumentTest, WithoutTheSoundManagerANativeInstrumentSoundsItself) {
    // Leaves the fixture's main and sound pointers without a living object, so this test looks at
    // the drum's own source and nothing else.
    Destroy(FindObject("SoundManager"));
    AudioSource& drum = Instrument("drum", {0, 0, 0});
    page.Script(page.Object("Instruments"), "PlayInstruScript", {{"soundList", {{{"ref", "drum"}}}}});
    test.RunFrames(1);
    page.TapOn("drum");
    EXPECT_TRUE(drum.isPlaying());
    page.test().Tap(Vector2(2, 2));  // a tap on nothing changes nothing
    EXPECT_TRUE(drum.isPlaying());
}

// ---- shown pages and characters -------------------------------------------------------

TEST_F(MusicTest, ACharacterSingsOnTheMainChannelAndClapsOverItEachTimeItShows) {
    // Both characters are created hidden, so their clips can be assigned before they are shown;
    // showing them is what starts the sound.
    SceneObject& singer = page.Object("Singer", nullptr, false);
    singer.AddComponent("ARCharacterBGMController");
    dynamic_cast<ARCharacterBGMController&>(*singer.GetComponent("ARCharacterBGMController")).audioBGM = Clip("bgm");
    SceneObject& clapper = page.Object("Clapper", nullptr, false);
    clapper.AddComponent("ARCharacterClapController");
    dynamic_cast<ARCharacterClapController&>(*clapper.GetComponent("ARCharacterClapController")).audioClap = Clip("clap");
    singer.SetActive(true);
    clapper.SetActive(true);
    test.RunFrames(1);
    EXPECT_EQ(MainPlaying(), "bgm");
    EXPECT_EQ(AdditivePlaying(), std::vector<std::string>{"clap"});
    test.RunFor(1);
    // Hidden and shown again without a frame between. The song had reached about one second, so a
    // time under 0.1 means that it began anew.
    singer.SetActive(false);
    singer.SetActive(true);
    EXPECT_LT(main->time(), 0.1f) << "shown again, the song starts over";
}

TEST_F(MusicTest, TheJarTellsItsStoryHalfASecondAfterItsOwnPageIsFound) {
    // One name that belongs to the jar's page, one that shares the "odra5" part but differs in
    // case and ending, and an empty one. The expectation below is a sound for the first and
    // silence for the other two.
    for (const char* found : {"odra5-ManunggulJar", "ODRA5-OTHERJAR", ""}) {
        SCOPED_TRACE(found);
        // The three-second clip from the first round would otherwise still be on the main channel
        // when the next round checks for silence.
        main->SetClip(nullptr);
        GameManager::currentImageTargetName = found;
        SceneObject& jar = page.Object("Jar");
        page.Script(jar, "ManunggulJarScript", {{"VO", "jar"}});
        // The two waits straddle the half second: nothing may be heard at 0.4, and the story must
        // be playing at 0.7.
        test.RunFor(0.4);
        EXPECT_EQ(MainPlaying(), "");
        test.RunFor(0.3);
        EXPECT_EQ(MainPlaying(), std::string(found).starts_with("odra5-M") ? "jar" : "");
        Destroy(&jar);
    }
    // This is static state that outlives the fixture, so a name left here would reach the tests
    // that run later.
    GameManager::currentImageTargetName.clear();
}

TEST_F(MusicTest, ATappedFlagRaisesItsOwnPoleFlagsAndLowersTheOthers) {
    SceneObject& group = page.Object("Flags");
    std::vector<SceneObject*> raised;
    // The first character of the name sets the place: flag "1" stands at x = -1 and flag "2" at x
    // = 1. The raised flags start hidden and are stored in the same order, so raised[0] belongs to
    // Flag1.
    for (const char* name : {"1", "2"}) {
        SceneObject& pole = page.Object(std::string("Pole") + name, &group);
        raised.push_back(&page.Object(std::string("Raised") + name, &pole, false));
        SceneObject& flag = page.Box(std::string("Flag") + name, {name[0] == '1' ? -1.0f : 1.0f, 0, 0}, &pole);
        flag.AddComponent<SpriteRenderer>();
        page.Script(flag, "MgaWatawatNgRebolusyonScript",
                    {{"clip", "flag"}, {"poleFlags", {{{"ref", std::string("Raised") + name}}}}});
    }
    test.RunFrames(1);
    page.TapOn("Flag1");
    test.RunFrames(2);
    EXPECT_TRUE(LessonFixture::Shows(raised[0]));
    EXPECT_EQ(MainPlaying(), "flag");
    page.TapOn("Flag2");
    EXPECT_FALSE(LessonFixture::Shows(raised[0]));
    EXPECT_TRUE(LessonFixture::Shows(raised[1]));
    // Both flags use the clip "flag", so its name cannot show a replay. After one second of
    // playing, a second tap must leave the position beyond 0.9; a restart would put it near zero.
    test.RunFor(1);
    page.TapOn("Flag2");  // once played, a flag is not played again
    test.RunFrames(2);
    EXPECT_GT(main->time(), 0.9f);
    // The method is reached by its name through the message system, with the colour as its
    // argument.
    SendMessage(*FindObject("Flag2"), "ChangePlayAudioButtonColor", Color::Red());
    EXPECT_EQ(FindObject("Flag2")->GetComponent<SpriteRenderer>()->color, Color::Red());
}

TEST_F(MusicTest, TheCaveLightsUpAtTheFirstTapAndTellsWhatItHolds) {
    SceneObject& cave = page.Object("Cave");
    SceneObject& paintings = page.Object("Paintings");
    // Set playing beforehand so that the tap can be seen to stop it.
    page.Object("Ripple").AddComponent<ParticleSystem>()->Play();
    auto* light = page.Object("CaveLight").AddComponent<Light>();
    // Starting from dark makes the fade easy to follow: with fTransTime at 2 and an end value of
    // 3, it stands at 1.5 after one second, and stays at 3 when 2.5 seconds have gone by.
    light->intensity = 0;
    page.Script(cave, "CaveLightScript",
                {{"toggleObj", {{"ref", "Paintings"}}}, {"touchRipple", {{"ref", "Ripple"}}},
                 {"caveLight", {{"ref", "CaveLight"}}}, {"fTransTime", 2}});
    // The first clip is the invitation heard after a short wait, the second the one that the tap
    // brings.
    dynamic_cast<CaveLightScript&>(*cave.GetComponent("CaveLightScript")).audioDir = ClipsNamed({"enter", "inside"});
    test.RunFrames(1);
    EXPECT_FALSE(LessonFixture::Shows(&paintings));
    test.RunFor(1.1);
    EXPECT_EQ(MainPlaying(), "enter");
    page.TapAnywhere();
    EXPECT_TRUE(LessonFixture::Shows(&paintings));
    EXPECT_FALSE(FindObject("Ripple")->GetComponent<ParticleSystem>()->isPlaying());
    EXPECT_EQ(MainPlaying(), "inside");
    test.RunFor(1);
    EXPECT_NEAR(light->intensity, 1.5f, 0.1f);
    test.RunFor(1.5);
    EXPECT_FLOAT_EQ(light->intensity, 3);
    // A fade started afresh would pull the intensity away from 3, so an unchanged value shows that
    // the second tap was ignored.
    page.TapAnywhere();  // once per visit
    EXPECT_FLOAT_EQ(light->intensity, 3);
}

TEST_F(MusicTest, AnEarlyTapInTheCaveIsNotCutShortByTheInvitation) {
    SceneObject& cave = page.Object("Cave");
    // No light, ripple or paintings are given, so the tap also has to work with those references
    // unset.
    page.Script(cave, "CaveLightScript", {});
    dynamic_cast<CaveLightScript&>(*cave.GetComponent("CaveLightScript")).audioDir = ClipsNamed({"enter", "inside"});
    test.RunFrames(1);
    page.TapAnywhere();
    // Longer than the 1.1 seconds after which the previous test hears the invitation, yet shorter
    // than the three-second clip. A late invitation would show up here as "enter".
    test.RunFor(1.5);
    EXPECT_EQ(MainPlaying(), "inside");
}

// ---- language and answer pages ----------------------------------------------------------

TEST_F(MusicTest, EachDialectButtonShowsAndSaysItsGreeting) {
    SceneObject& object = page.Object("Greetings");
    page.Label("Message");
    Animator& bubble = page.AnimatorWith(page.Object("Bubble"), {"pop"});
    auto& dialects = dynamic_cast<ARDialektoController&>(
        page.Script(object, "ARDialektoController", {{"txtMessage", {{"ref", "Message"}}}, {"anim", {{"ref", "Bubble"}}}}));
    // The clips are matched to the dialects by this order in the checks below, and they are in
    // place before any time passes. The greeting text is already there without a frame having run.
    dialects.audioList = ClipsNamed({"tagalog", "bikolano", "bisaya", "ilokano", "ilonggo", "kapampangan", "maranaoan", "waray"});
    EXPECT_EQ(LessonLabel::Text(FindObject("Message")), "Magandang\nUmaga!");
    // The opening greeting is spoken about two seconds in: still silent at 1.9, heard at 2.1.
    test.RunFor(1.9);
    EXPECT_EQ(MainPlaying(), "");
    test.RunFor(0.2);
    EXPECT_EQ(MainPlaying(), "tagalog");
    const std::vector<std::pair<const char*, const char*>> greetings = {
        {"bikolano", "Marhay\nna ága!"}, {"ilokano", "Naimbag\na bigat!"}, {"ilonggo", "Ma-ayong\naga!"},
        {"kapampangan", "Máyap\na ábak!"}, {"maranaoan", "Mapiya\nkapipita!"}, {"waray", "Maupay\nnga aga!"}};
    for (const auto& [key, greeting] : greetings) {
        dialects.SelectDialect(key);
        EXPECT_EQ(LessonLabel::Text(FindObject("Message")), greeting);
        EXPECT_EQ(MainPlaying(), key);
    }
    dialects.SelectDialect("Waray");  // keys are exact: the bubble pops, nothing else changes
    dialects.SelectDialect("english");
    EXPECT_EQ(LessonLabel::Text(FindObject("Message")), "Maupay\nnga aga!");
    EXPECT_EQ(MainPlaying(), "waray");
    // Six greetings and the two unknown keys make eight pops. The opening greeting sets no
    // trigger.
    EXPECT_EQ(LessonFixture::TriggersSet(bubble).size(), greetings.size() + 2);
}

TEST_F(MusicTest, EachWeatherDressesTheChildForIt) {
    SceneObject& object = page.Object("Child");
    std::vector<SceneObject*> wardrobe;
    for (const char* clothes : {"Shorts", "Jacket", "Raincoat", "Scarf"}) wardrobe.push_back(&page.Object(clothes));
    page.Script(object, "WeatherClothing",
                {{"sunnyClothes", {{"ref", "Shorts"}}}, {"cloudyClothes", {{"ref", "Jacket"}}},
                 {"rainyClothes", {{"ref", "Raincoat"}}}, {"windyClothes", {{"ref", "Scarf"}}}});
    // Joins the names of all visible clothes with spaces, so two pieces worn at once would read
    // "Jacket Scarf" and fail the comparison with a single name.
    const auto dressed = [&] {
        std::string shown;
        for (const SceneObject* clothes : wardrobe)
            if (LessonFixture::Shows(clothes)) shown += (shown.empty() ? "" : " ") + clothes->name;
        return shown;
    };
    // The order carries meaning, since each step starts from what the one before left on. After
    // WINDY, the lower-case "sunny" and the unknown "SNOWY" must both leave the scarf; the real
    // SUNNY comes last and does change it.
    for (const auto& [weather, clothes] : std::vector<std::pair<const char*, const char*>>{
             {"RAINY", "Raincoat"}, {"WINDY", "Scarf"}, {"sunny", "Scarf"}, {"SNOWY", "Scarf"}, {"CLOUDY", "Jacket"}, {"SUNNY", "Shorts"}}) {
        InvokeOperation(*object.GetComponent("WeatherClothing"), "OnButtonPressed", std::string(weather));
        EXPECT_EQ(dressed(), clothes) << weather;
    }
}

TEST_F(MusicTest, CheckingTheAnswerMarksTheCorrectToggleGreenAndTheOthersRed) {
    SceneObject& question = page.Object("Question");
    nlohmann::json toggles = nlohmann::json::array();
    // The empty answer stands for a toggle that has no label.
    for (const char* answer : {"Manila", "Cebu", "Davao", ""}) {
        SceneObject& toggle = page.Object(std::string("Toggle") + answer);
        // Manila, a wrong answer, is the one switched on, so checking must turn it off and turn
        // Cebu on. For the empty answer the first character is the string's terminating zero,
        // which gives false.
        toggle.AddComponent<Toggle>()->SetIsOn(answer[0] == 'M');
        if (*answer) page.Object(std::string("Label") + answer, &toggle).AddComponent<Text>()->text = answer;
        toggles.push_back({{"ref", std::string("Toggle") + answer}});
    }
    // "CEBU" against the label "Cebu" shows that letter case does not count in the comparison.
    page.Script(question, "AnswerValidationScript", {{"toggles", toggles}, {"CorrectAnswer", "CEBU"}});
    InvokeOperation(*question.GetComponent("AnswerValidationScript"), "ValidateAnswer");
    for (const char* answer : {"Manila", "Cebu", "Davao", ""}) {
        SCOPED_TRACE(answer);
        const bool correct = std::string(answer) == "Cebu";
        EXPECT_EQ(FindObject(std::string("Toggle") + answer)->GetComponent<Toggle>()->isOn(), correct);
        // The unlabelled toggle has no text to colour, so for it the switched-off state is the
        // whole check.
        if (*answer) {
            EXPECT_EQ(FindObject(std::string("Label") + answer)->GetComponent<Text>()->color,
                      correct ? Color::Green() : Color::Red());
        }
    }
}

}  // namespace
