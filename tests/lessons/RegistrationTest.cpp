/*
 * Guards the names by which lesson pages reach their scripts. A page gives a script type and
 * sometimes an operation as plain text, so a renamed or unregistered one would not be noticed when
 * compiling. The tests look each name up in the global type registry, and state machine behaviours
 * in their own list. One test also requires the operations to take an argument, one checks types
 * alone, and one checks the mini-games with the operations that their pages call.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/TypeRegistry.h"
#include "platform/engine/animation/StateMachineBehaviour.h"
#include "support/LessonFixture.h"

namespace {

// Every operation that buttons, animation events or messages call by name, with
// the script that must register it (scripts of later pages join as they come).
TEST(LessonRegistration, EveryOperationBoundByNameIsRegistered) {
    LessonFixture page;
    // Operations are looked up on their own type, so FlipPage is listed once for each reader: its
    // registration on one says nothing about another. An operation added here must take an
    // argument, since the loop below requires that of every pair. One that takes none can go in
    // the mini-game table, which checks only that the operation exists.
    const std::vector<std::pair<const char*, const char*>> operations = {
        {"OralComm_P9_Script", "FlipPage"},         {"PersonalDev_P20_Script", "FlipPage"},
        {"PersonalDev_P30_Script", "FlipPage"},     {"WorldReligions_P47_Script", "FlipPage"},
        {"WorldReligions_P79_Script", "FlipPage"},  {"IntroPhil_P6_Script", "FlipPage"},
        {"ARCatMoodController", "MoodChange"},
        {"ARAmihanController", "SelectWind"},       {"CandleScript", "SetIsMelting"},
        {"HandNotes", "PlayNote"},                  {"ARMusicScaleController", "PlayNote"},
        {"foodAudio", "PlayVO"},                    {"ARFoodGroups", "PlayVO"},
        {"ARDialektoController", "SelectDialect"},  {"WeatherClothing", "OnButtonPressed"},
        {"PlaySongOnButtonClick", "ButtonClickedPlayAudio"}, {"AudioPlay", "ButtonClickedPlayAudio"},
        {"NoteHandSignalScript", "ShowHandSignal"},
        {"MgaWatawatNgRebolusyonScript", "ChangePlayAudioButtonColor"},
    };
    for (const auto& [type, operation] : operations) {
        const engine::TypeInfo* info = engine::TypeRegistry::Global().Find(type);
        // An assertion and not an expectation, because info is dereferenced on the next line. A
        // failure ends the test, so the pairs after it stay unchecked in that run. The same holds
        // for op below.
        ASSERT_TRUE(info) << type << " is not registered";
        const engine::OperationInfo* op = info->FindOperation(operation);
        ASSERT_TRUE(op) << type << " has no operation " << operation;
        EXPECT_TRUE(op->takesArgument) << type << "." << operation;
    }
}

TEST(LessonRegistration, EveryScriptOfTheseFamiliesIsRegistered) {
    LessonFixture page;
    // The spelling here is what the registry is searched for, odd spellings and letter case
    // included, such as DropletCollission or swipeRotate. Names that differ only slightly, such as
    // PlayInstruScript and PlayInstruScriptss, are separate types and each needs its own entry.
    // Correcting a name here without changing its registration makes the test fail.
    const char* const scripts[] = {
        "ARBirdLoader", "ARBoilLoader", "ARChangeMatterLoader", "ARChickLoader", "ARChocolateHillsLoader", "ARCloudLoader",
        "ARCondenseLoader", "ARConstellationLoader", "ARDayNightSkyLoader", "ARDryLoader", "AREvaporateLoader",
        "ARFlagLoader", "ARFreezeMeltLoader", "ARFrogEatLoader", "ARFrogJumpLoader", "ARJointsLoader", "ARLampLoader",
        "ARLightningLoader", "ARMagnetLoader", "ARMeltingButterLoader", "ARMoonLoader", "ARRadiationLoader",
        "ARRopeLoader", "ARSaltLoader", "ARSeasonsLoader", "ARSeesawLoader", "ARShadowLoader", "ARSolarSystemLoader",
        "ARSunLayerLoader", "ARVineLoader", "ARVolcanoLoader", "ARWeatherLoader", "ARWheelbarrowLoader",
        "ARBirdController", "ARChickController", "ARFrogJumpController", "ARVineController", "ARDryController",
        "ARCondenseController", "AREvaporateController", "ARFreezeMeltController", "ARSymmetryController",
        "ARWeatherController", "ARLightningController", "ARLampController", "ARAstronautController",
        "ARCatMoodController", "ARMazeController", "ARGlowFishController", "ARFlagController", "flag_switch",
        "ARJouleApparatusController", "Animation", "AnimalTap", "BookTap", "Sensestap",
        "SceneSelectClick", "SceneSelectClickB", "SceneSelectClickPair", "SceneCycleClick2", "SceneCycleClick2B",
        "SceneCycleClick3", "SceneCycleClick5", "BoxToggleClick", "electron_movement", "click_DaloyAralin",
        "click_Produkto", "click_Reef", "click_btnKarapatan", "click_changeRoomColor", "click_ecobrick",
        "click_showframe", "compost_click", "gameKasapi_click", "mrtlr", "play_audioJonesLaw", "clickobj_PlaySound",
        "click_LoadFrame", "click_LoadCorregidor", "click_Animate", "map_zoom", "valley_fault", "ShapeArchitectClick",
        "MoveDirectionClick", "move_player", "DirectionAnimationControl", "SixBoxMatchClick", "TenBoxMatchClick",
        "ChangeMask", "ChangeSeeds", "ChangeButterfly", "ChangeConteninentalDriftTheory", "PlayController",
        "PointClicks", "plants_Grow", "textmesh_show", "flag_description",
        "OralComm_P9_Script", "PersonalDev_P20_Script", "PersonalDev_P30_Script", "WorldReligions_P47_Script",
        "WorldReligions_P79_Script", "IntroPhil_P6_Script",
        "DirectionalArrowScript", "SpriteDuplicateToExtrude", "VolumetricLightCylinder", "CircleLine", "LineScaler",
        "HoveringAnimationScript", "HangingMobileSpinning", "Spinner", "RandomRotate", "MaskBoomerang",
        "WindArrowColorScript", "CycloneArmSpawner", "ChangeMatColorOnEnable", "ChangeColor", "particle_seek",
        "swipeRotate", "rotate_globe", "TrainReferencePointScript", "LateralFaultsController", "bool_cedua",
        "DropletCollission", "OnCollisionDetected", "SunflowerScript", "ARCompassController",
        "PlayInstruScript", "PlayInstruScriptss", "PlayInstrumentsScripts", "PlayString", "PlayWesternOrchestra",
        "GiragPlayingAnim", "HandNotes", "ARMusicScaleController", "NoteHandSignalScript", "PlaySongOnButtonClick",
        "AudioPlay", "foodAudio", "ARFoodGroups", "MgaWatawatNgRebolusyonScript", "ARCharacterBGMController",
        "ARCharacterClapController", "ManunggulJarScript", "CaveLightScript", "ARDialektoController",
        "WeatherClothing", "AnswerValidationScript"};
    // Nothing is dereferenced here, so an expectation is enough, and one run reports every missing
    // type by name.
    for (const char* type : scripts) EXPECT_TRUE(engine::TypeRegistry::Global().Find(type)) << type;
    // State machine behaviours are not looked up in the type registry but in the list that
    // StateMachineBehaviour keeps. Only the names are copied out; the fields that come with each
    // name play no part in this check.
    std::vector<std::string> stateBehaviours;
    for (const auto& [name, fields] : engine::StateMachineBehaviour::RegisteredTypes()) stateBehaviours.push_back(name);
    // std::find compares each std::string with the C string by its text and not by address, so the
    // literals can be searched for directly.
    for (const char* behaviour : {"lmao", "cedula_behavior"})
        EXPECT_NE(std::find(stateBehaviours.begin(), stateBehaviours.end(), behaviour), stateBehaviours.end()) << behaviour;
}

// The touch games and the operations their pages' buttons, enablers and events call.
TEST(LessonRegistration, EveryMiniGameAndTheOperationsItsPageCallsAreRegistered) {
    LessonFixture page;
    // An empty list still checks that the type is registered; only the operation loop has nothing
    // to do. FlyMovement, for example, gets one check, while TrafficLightScript gets one for its
    // type and four for its operations.
    const std::vector<std::pair<const char*, std::vector<const char*>>> games = {
        {"ARFrogEatController", {"ResetField"}}, {"FlyMovement", {}}, {"CaptureRange", {}}, {"EatFly", {}},
        {"ARSweepLeafController", {}}, {"DropLeafTrigger", {}}, {"ARBabyAnimalsController", {}}, {"DropAnimalTrigger", {}},
        {"ARPrepositionController", {}}, {"ThrowSlippers", {}}, {"RotateSlipper", {}}, {"fishing_net", {}},
        {"TrashCounterScript", {"AddTrash"}}, {"ARGrowPlantController", {"WaterOn", "SunlightOn", "PlantReset"}},
        {"VolcanoTouch", {"ClearParticles"}}, {"CloudTouch", {}}, {"ColorMixingScript", {}}, {"ComicCompareController", {}},
        {"DialTap", {}}, {"HandsetTap", {}},
        {"TrafficLightScript", {"Stop_OnClick", "Go_OnClick", "DelayButtonInteractability", "RandomizeCarMesh"}},
        {"PotteryScriptSingle", {}}, {"PotteryDiscRotation", {}}, {"StarfishScript", {}},
        {"RopeController", {"MakeRope", "ClearRope"}}, {"ComparingMaterialsPoint", {}},
        {"SpriteDropDownToggleScript", {"ToggleToHidden"}}};
    for (const auto& [type, operations] : games) {
        const engine::TypeInfo* info = engine::TypeRegistry::Global().Find(type);
        // Stops the test at a missing type because the next line reads its operations through
        // info. A missing operation only records a failure, so the rest of that game's operations
        // and the later games are still checked.
        ASSERT_TRUE(info) << type << " is not registered";
        for (const char* operation : operations) EXPECT_TRUE(info->FindOperation(operation)) << type << "." << operation;
    }
}

}  // namespace
