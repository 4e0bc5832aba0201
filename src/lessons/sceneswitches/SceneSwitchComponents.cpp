/*
 * Hands the lesson script classes to the engine's type registry, one call per class, pairing the
 * C++ type with a text name. The function keeps no state of its own. Many of the classes differ
 * only in the table of tapped names and field names they pass to a shared base, so the registered
 * name decides which table applies. Shared bases such as SelectClick are left out, since its
 * protected constructor needs a table that a derived class supplies.
 */
#include "lessons/sceneswitches/SceneSwitchComponents.h"

#include "lessons/sceneswitches/BoxToggleClick.h"
#include "lessons/sceneswitches/ChangeButterfly.h"
#include "lessons/sceneswitches/ChangeConteninentalDriftTheory.h"
#include "lessons/sceneswitches/ChangeMask.h"
#include "lessons/sceneswitches/ChangeSeeds.h"
#include "lessons/sceneswitches/DirectionAnimationControl.h"
#include "lessons/sceneswitches/MoveDirectionClick.h"
#include "lessons/sceneswitches/PlayController.h"
#include "lessons/sceneswitches/PointClicks.h"
#include "lessons/sceneswitches/SceneCycleClick2.h"
#include "lessons/sceneswitches/SceneCycleClick2B.h"
#include "lessons/sceneswitches/SceneCycleClick3.h"
#include "lessons/sceneswitches/SceneCycleClick5.h"
#include "lessons/sceneswitches/SceneSelectClick.h"
#include "lessons/sceneswitches/SceneSelectClickB.h"
#include "lessons/sceneswitches/SceneSelectClickPair.h"
#include "lessons/sceneswitches/ShapeArchitectClick.h"
#include "lessons/sceneswitches/SixBoxMatchClick.h"
#include "lessons/sceneswitches/TenBoxMatchClick.h"
#include "lessons/sceneswitches/click_Animate.h"
#include "lessons/sceneswitches/click_DaloyAralin.h"
#include "lessons/sceneswitches/click_LoadCorregidor.h"
#include "lessons/sceneswitches/click_LoadFrame.h"
#include "lessons/sceneswitches/click_Produkto.h"
#include "lessons/sceneswitches/click_Reef.h"
#include "lessons/sceneswitches/click_btnKarapatan.h"
#include "lessons/sceneswitches/click_changeRoomColor.h"
#include "lessons/sceneswitches/click_ecobrick.h"
#include "lessons/sceneswitches/click_showframe.h"
#include "lessons/sceneswitches/clickobj_PlaySound.h"
#include "lessons/sceneswitches/compost_click.h"
#include "lessons/sceneswitches/electron_movement.h"
#include "lessons/sceneswitches/flag_description.h"
#include "lessons/sceneswitches/gameKasapi_click.h"
#include "lessons/sceneswitches/map_zoom.h"
#include "lessons/sceneswitches/move_player.h"
#include "lessons/sceneswitches/mrtlr.h"
#include "lessons/sceneswitches/plants_Grow.h"
#include "lessons/sceneswitches/textmesh_show.h"
#include "lessons/sceneswitches/play_audioJonesLaw.h"
#include "lessons/sceneswitches/valley_fault.h"

// Each string repeats its class's spelling exactly, but the language does not tie the two
// together: renaming a class leaves its string as it was. A new script needs both its include
// above and a line here.
void RegisterSceneSwitchComponents(engine::TypeRegistry& registry) {
    registry.Register<BoxToggleClick>("BoxToggleClick");
    registry.Register<ChangeButterfly>("ChangeButterfly");
    registry.Register<ChangeConteninentalDriftTheory>("ChangeConteninentalDriftTheory");
    registry.Register<ChangeMask>("ChangeMask");
    registry.Register<ChangeSeeds>("ChangeSeeds");
    registry.Register<DirectionAnimationControl>("DirectionAnimationControl");
    registry.Register<MoveDirectionClick>("MoveDirectionClick");
    registry.Register<PlayController>("PlayController");
    registry.Register<PointClicks>("PointClicks");
    registry.Register<SceneCycleClick2>("SceneCycleClick2");
    registry.Register<SceneCycleClick2B>("SceneCycleClick2B");
    registry.Register<SceneCycleClick3>("SceneCycleClick3");
    registry.Register<SceneCycleClick5>("SceneCycleClick5");
    registry.Register<SceneSelectClick>("SceneSelectClick");
    registry.Register<SceneSelectClickB>("SceneSelectClickB");
    // Has the same three fields as SceneSelectClickB but another table: "box1" shows scene2 here
    // and scene1 there, so the two names are not interchangeable.
    registry.Register<SceneSelectClickPair>("SceneSelectClickPair");
    registry.Register<ShapeArchitectClick>("ShapeArchitectClick");
    registry.Register<SixBoxMatchClick>("SixBoxMatchClick");
    registry.Register<TenBoxMatchClick>("TenBoxMatchClick");
    registry.Register<click_Animate>("click_Animate");
    registry.Register<click_DaloyAralin>("click_DaloyAralin");
    registry.Register<click_LoadCorregidor>("click_LoadCorregidor");
    registry.Register<click_LoadFrame>("click_LoadFrame");
    registry.Register<click_Produkto>("click_Produkto");
    registry.Register<click_Reef>("click_Reef");
    // Its twelve objects are six plain icons, then six highlighted ones: "Icon1" shows index 6 and
    // indices 1 to 5, so hicon1 stands in for icon1.
    registry.Register<click_btnKarapatan>("click_btnKarapatan");
    registry.Register<click_changeRoomColor>("click_changeRoomColor");
    // Its table counts in field order: "1" shows indices 1 and 7, which are obj2 and txt2.
    registry.Register<click_ecobrick>("click_ecobrick");
    registry.Register<click_showframe>("click_showframe");
    registry.Register<clickobj_PlaySound>("clickobj_PlaySound");
    // The table starts with "3" so that the last step leads back to index 0, slide1; mrtlr does
    // the same with "4".
    registry.Register<compost_click>("compost_click");
    registry.Register<electron_movement>("electron_movement");
    registry.Register<flag_description>("flag_description");
    registry.Register<gameKasapi_click>("gameKasapi_click");
    registry.Register<map_zoom>("map_zoom");
    registry.Register<move_player>("move_player");
    registry.Register<mrtlr>("mrtlr");
    registry.Register<plants_Grow>("plants_Grow");
    // Not driven by taps: each frame it compares the slideshow's index with the last one shown,
    // which starts at -1 so that slide 0 also counts as a change.
    registry.Register<textmesh_show>("textmesh_show");
    registry.Register<play_audioJonesLaw>("play_audioJonesLaw");
    registry.Register<valley_fault>("valley_fault");
}
