#pragma once
// Sizes its object to what its layout group's content needs, along the axes
// asked for (a scroll view's content grows with its grid).
#include "platform/engine/Behaviour.h"
#include "platform/engine/ui/LayoutController.h"

namespace engine {

template <class T>
class TypeBuilder;

class ContentSizeFitter final : public Behaviour, public LayoutController {
public:
    enum class FitMode { Unconstrained, PreferredSize };
    static void Describe(TypeBuilder<ContentSizeFitter>& t);

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void LayoutSelf(RectTransform& rect) override;
};

}  // namespace engine
