#include "toolkit/ToolkitComponents.h"

#include "platform/engine/TypeBuilder.h"
#include "toolkit/AnimationEventSequenceScript.h"
#include "toolkit/ChangeMainCameraRenderingPath.h"
#include "toolkit/ClickToToggleObjects.h"
#include "toolkit/GameObjectVisibilityToggleScript.h"
#include "toolkit/ModelRotator.h"
#include "toolkit/ObjectRotator.h"
#include "toolkit/OnMouseDownColliderEventHandler.h"
#include "toolkit/Rotator.h"
#include "toolkit/RotatorLoader.h"
#include "toolkit/SimpleZoom.h"
#include "toolkit/TMProLinkOpener.h"
#include "toolkit/TimeScalePause.h"
#include "toolkit/ToggleFade.h"
#include "toolkit/URLLink.h"
#include "toolkit/Wobble.h"

void RegisterToolkitComponents(engine::TypeRegistry& registry) {
    // Model interaction helpers.
    registry.Register<ModelRotator>("ModelRotator");
    registry.Register<RotatorLoader>("RotatorLoader");
    registry.Register<ObjectRotator>("ObjectRotator");
    registry.Register<Rotator>("Rotator");
    registry.Register<SimpleZoom>("SimpleZoom");
    registry.Register<Wobble>("Wobble");
    registry.Register<ClickToToggleObjects>("ClickToToggleObjects");
    registry.Register<GameObjectVisibilityToggleScript>("GameObjectVisibilityToggleScript");
    registry.Register<OnMouseDownColliderEventHandler>("OnMouseDownColliderEventHandler");
    registry.Register<AnimationEventSequenceScript>("AnimationEventSequenceScript");
    registry.Register<ToggleFade>("ToggleFade");
    registry.Register<URLLink>("URLLink");
    registry.Register<TMProLinkOpener>("TMProLinkOpener");
    registry.Register<TimeScalePause>("TimeScalePause");
    registry.Register<ChangeMainCameraRenderingPath>("ChangeMainCameraRenderingPath");
}
