#pragma once
// A model explored by its parts: choosing a part shows some parts bright (white)
// and fades the rest to colorHide, writes the part's description into the panel
// and restarts the transition. While it runs, the panel unfolds in its first
// quarter and every part's colour moves from its current colour toward its
// target; every frame the panel faces the viewer while shown.
#include <string>
#include <vector>

#include "lessons/common/ObjectSwitch.h"
#include "lessons/common/TransitionTimer.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Color.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/engine/render/Camera.h"

class PartExplorer : public engine::Behaviour, public TransitionTimer {
public:
    // ---- editor-set -------------------------------------------------------------------
    /// The description panel and its text.
    ObjectRef LabelDesc, txtDesc;
    /// The highlightable parts.
    std::vector<ObjectRef> partsList;
    /// The faded colour.
    engine::Color colorHide = engine::Color::Grey();

    // ---- run time ---------------------------------------------------------------------
    /// One flag per part: bright (true) or faded (false).
    std::vector<bool> partsToggle;
    engine::Camera* mainCam = nullptr;

    /// Chooses the camera; every part bright; the transition idle.
    void Awake() override;
    /// Faces the panel to the viewer and runs the transition.
    void Update() override;

    /// Registers the fields every explored model has.
    template <class T>
    static void DescribeExplorer(engine::TypeBuilder<T>& t) {
        PAGELUME_FIELDS(t, LabelDesc, txtDesc, partsList, colorHide, fTransitionTime);
    }

protected:
    /// Every part bright or every part faded.
    void SetAllParts(bool bright);
    /// Brightens the parts first..last (inclusive); indices past the list are skipped.
    void Brighten(std::size_t first, std::size_t last);
    /// Writes the description and restarts the transition.
    void ShowDescription(const std::string& text);
};
