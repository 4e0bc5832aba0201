#pragma once
// The plant and the animal cell: the part buttons call ToggleParts(key); the key's
// organelles show bright, the others fade, and the panel tells what the organelle
// is and does. "seeall" brightens every part and hides the panel.
#include <string>

#include "lessons/common/PartExplorer.h"

class ARCellPartsController final : public PartExplorer {
public:
    /// The "plant cell" and "animal cell" labels, always facing the viewer.
    ObjectRef LabelPlant, LabelAnimal;
    /// The chosen key and its text ("" before any).
    std::string sPart, sDescription;

    /// Chooses a part by its button's key; an unknown key changes nothing.
    void ToggleParts(const std::string& key);
    /// Hides the panel until a part is chosen.
    void Awake() override;
    void Update() override;
    static void Describe(engine::TypeBuilder<ARCellPartsController>& t) {
        DescribeExplorer(t);
        PAGELUME_FIELDS(t, LabelPlant, LabelAnimal);
        PAGELUME_OPERATIONS(t, ToggleParts);
    }
};
