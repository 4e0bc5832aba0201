/*
 * Enters the toolkit's component types into a type registry, each under a text name. The speech
 * and game components come from a separate function called first; the rest are listed here by
 * theme. A new component needs both its header above and a line in the list.
 */
#include "toolkit/ToolkitComponents.h"

#include "platform/engine/TypeBuilder.h"
#include "toolkit/ARSlideshowController.h"
#include "toolkit/ARVideoController.h"
#include "toolkit/AnimationEventSequenceScript.h"
#include "toolkit/CalloutLineLabel.h"
#include "toolkit/ChangeMainCameraRenderingPath.h"
#include "toolkit/ClickToToggleObjects.h"
#include "toolkit/DelayRigidsAndColliders.h"
#include "toolkit/GameObjectVisibilityToggleScript.h"
#include "toolkit/ItemLabeler.h"
#include "toolkit/LabelLookAtCam.h"
#include "toolkit/ModelRotator.h"
#include "toolkit/ObjectRotator.h"
#include "toolkit/OnMouseDownColliderEventHandler.h"
#include "toolkit/PartLabelerScript.h"
#include "toolkit/Rotator.h"
#include "toolkit/RotatorLoader.h"
#include "toolkit/SimpleZoom.h"
#include "toolkit/StareAtCam.h"
#include "toolkit/TMProLinkOpener.h"
#include "toolkit/TimeScalePause.h"
#include "toolkit/TagLabel.h"
#include "toolkit/ToggleFade.h"
#include "toolkit/UILookAtCam.h"
#include "toolkit/URLLink.h"
#include "toolkit/RegisterSpeechAndGames.h"
#include "toolkit/Wobble.h"
#include "toolkit/next_prev.h"
#include "toolkit/slideshow_nextprev.h"
#include "toolkit/txtlist_slideshow.h"

// Each name is a literal separate from the C++ type, so renaming a class leaves its registered
// name as it was until the literal is changed too.
void RegisterToolkitComponents(engine::TypeRegistry& registry) {
    RegisterToolkitSpeechAndGames(registry);
    // Slideshows.
    registry.Register<ARSlideshowController>("ARSlideshowController");
    registry.Register<slideshow_nextprev>("slideshow_nextprev");
    registry.Register<next_prev>("next_prev");
    registry.Register<txtlist_slideshow>("txtlist_slideshow");
    // Video.
    registry.Register<ARVideoController>("ARVideoController");
    // Labels and callouts.
    registry.Register<CalloutLineLabel>("CalloutLineLabel");
    registry.Register<ItemLabeler>("ItemLabeler");
    registry.Register<LabelLookAtCam>("LabelLookAtCam");
    registry.Register<PartLabelerScript>("PartLabelerScript");
    registry.Register<StareAtCam>("StareAtCam");
    registry.Register<TagLabel>("TagLabel");
    // Turns the panel assigned to it, not the object it sits on.
    registry.Register<UILookAtCam>("UILookAtCam");
    // Model interaction helpers.
    registry.Register<ModelRotator>("ModelRotator");
    registry.Register<RotatorLoader>("RotatorLoader");
    registry.Register<ObjectRotator>("ObjectRotator");
    registry.Register<Rotator>("Rotator");
    registry.Register<SimpleZoom>("SimpleZoom");
    // Looks for its renderer on its own object, and without one has no material to drive.
    registry.Register<Wobble>("Wobble");
    registry.Register<ClickToToggleObjects>("ClickToToggleObjects");
    registry.Register<GameObjectVisibilityToggleScript>("GameObjectVisibilityToggleScript");
    registry.Register<OnMouseDownColliderEventHandler>("OnMouseDownColliderEventHandler");
    registry.Register<AnimationEventSequenceScript>("AnimationEventSequenceScript");
    // Reacts to a touch anywhere on the screen, not just on its own picture.
    registry.Register<ToggleFade>("ToggleFade");
    // Opens its address through OpenWebAddress, so schemes other than http and https are refused.
    registry.Register<URLLink>("URLLink");
    registry.Register<TMProLinkOpener>("TMProLinkOpener");
    registry.Register<DelayRigidsAndColliders>("DelayRigidsAndColliders");
    // Acts from Awake: merely creating one sets the time scale to 0 for waitTime real seconds.
    registry.Register<TimeScalePause>("TimeScalePause");
    registry.Register<ChangeMainCameraRenderingPath>("ChangeMainCameraRenderingPath");
}
