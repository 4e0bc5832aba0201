/*
 * Ties the components of these pages to the names the type registry knows them by. One function
 * does it all, with one call for each class, and each class has its own include because the
 * template argument needs the type. A new component therefore takes both an include and a Register
 * call here.
 */
#include "lessons/music/MusicComponents.h"

#include "lessons/music/ARCharacterBGMController.h"
#include "lessons/music/ARCharacterClapController.h"
#include "lessons/music/ARDialektoController.h"
#include "lessons/music/ARFoodGroups.h"
#include "lessons/music/ARMusicScaleController.h"
#include "lessons/music/AnswerValidationScript.h"
#include "lessons/music/AudioPlay.h"
#include "lessons/music/CaveLightScript.h"
#include "lessons/music/GiragPlayingAnim.h"
#include "lessons/music/HandNotes.h"
#include "lessons/music/ManunggulJarScript.h"
#include "lessons/music/MgaWatawatNgRebolusyonScript.h"
#include "lessons/music/NoteHandSignalScript.h"
#include "lessons/music/PlayInstruScript.h"
#include "lessons/music/PlayInstruScriptss.h"
#include "lessons/music/PlayInstrumentsScripts.h"
#include "lessons/music/PlaySongOnButtonClick.h"
#include "lessons/music/PlayString.h"
#include "lessons/music/PlayWesternOrchestra.h"
#include "lessons/music/WeatherClothing.h"
#include "lessons/music/foodAudio.h"

// The name is passed as text, apart from the template argument, so renaming a class does not
// change it and the compiler cannot catch a misspelling. Each string here matches its class name
// letter for letter, case included.
void RegisterMusicComponents(engine::TypeRegistry& registry) {
    registry.Register<ARCharacterBGMController>("ARCharacterBGMController");
    registry.Register<ARCharacterClapController>("ARCharacterClapController");
    registry.Register<ARDialektoController>("ARDialektoController");
    registry.Register<ARFoodGroups>("ARFoodGroups");
    registry.Register<ARMusicScaleController>("ARMusicScaleController");
    registry.Register<AnswerValidationScript>("AnswerValidationScript");
    registry.Register<AudioPlay>("AudioPlay");
    registry.Register<CaveLightScript>("CaveLightScript");
    registry.Register<GiragPlayingAnim>("GiragPlayingAnim");
    registry.Register<HandNotes>("HandNotes");
    registry.Register<ManunggulJarScript>("ManunggulJarScript");
    registry.Register<MgaWatawatNgRebolusyonScript>("MgaWatawatNgRebolusyonScript");
    registry.Register<NoteHandSignalScript>("NoteHandSignalScript");
    registry.Register<PlayInstruScript>("PlayInstruScript");
    // A class of its own, not a repeat of PlayInstruScript: it leaves the other instruments
    // sounding, where PlayInstruScript stops those in its list.
    registry.Register<PlayInstruScriptss>("PlayInstruScriptss");
    registry.Register<PlayInstrumentsScripts>("PlayInstrumentsScripts");
    registry.Register<PlaySongOnButtonClick>("PlaySongOnButtonClick");
    registry.Register<PlayString>("PlayString");
    registry.Register<PlayWesternOrchestra>("PlayWesternOrchestra");
    registry.Register<WeatherClothing>("WeatherClothing");
    registry.Register<foodAudio>("foodAudio");
}
