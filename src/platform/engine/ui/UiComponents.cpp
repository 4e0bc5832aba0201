/*
 * Enters the screen-UI types in a type registry, each under a name given as a string. The order of
 * the calls matters, because a type that inherits fields must come after its base. The names are
 * written out separately from the classes, so renaming a class leaves its registered name as it
 * was.
 */
#include "platform/engine/ui/UiComponents.h"

#include "platform/engine/TypeBuilder.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/CanvasScaler.h"
#include "platform/engine/ui/ContentSizeFitter.h"
#include "platform/engine/ui/GridLayoutGroup.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/InputField.h"
#include "platform/engine/ui/RawImage.h"
#include "platform/engine/ui/RectMask2D.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/ui/Scrollbar.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/Toggle.h"

namespace engine {

void RegisterUiComponents(TypeRegistry& registry) {
    registry.Register<RectTransform>("RectTransform");
    registry.Register<Canvas>("Canvas");
    registry.Register<CanvasScaler>("CanvasScaler");
    registry.Register<CanvasGroup>("CanvasGroup");
    registry.Register<RectMask2D>("RectMask2D");
    // Bases before the types that inherit their fields.
    registry.Register<Graphic>("Graphic");
    registry.Register<Image>("Image");
    registry.Register<RawImage>("RawImage");
    registry.Register<Text>("Text");
    // Toggle, Slider and Scrollbar name Selectable as their base in Describe, just as Text names
    // Graphic. A new control that does the same belongs below this line.
    registry.Register<Selectable>("Selectable");
    registry.Register<Button>("Button");
    registry.Register<Toggle>("Toggle");
    registry.Register<Slider>("Slider");
    registry.Register<Scrollbar>("Scrollbar");
    registry.Register<InputField>("InputField");
    // ScrollRect derives straight from Behaviour and only refers to its scroll bars through Ref
    // fields, so the base rule does not tie it to this place.
    registry.Register<ScrollRect>("ScrollRect");
    registry.Register<GridLayoutGroup>("GridLayoutGroup");
    registry.Register<ContentSizeFitter>("ContentSizeFitter");
}

}  // namespace engine
