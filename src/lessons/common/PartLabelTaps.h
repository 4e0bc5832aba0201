#pragma once
// A model whose parts are tapped by touch ray to show their name labels: a tap on
// any collider hides every label, then a part of a known name shows its own label
// (by the name's place) and lets the script act on it. Shown labels face the viewer.
#include <optional>
#include <string>
#include <vector>

#include "lessons/common/ObjectSwitch.h"
#include "lessons/common/TapScripts.h"
#include "platform/engine/TypeBuilder.h"

class PartLabelTaps : public TouchRayScript {
public:
    /// One label per known part name, in the same order.
    std::vector<ObjectRef> LabelList;

    void Update() override;

protected:
    explicit PartLabelTaps(std::vector<std::string> partNames) : partNames_(std::move(partNames)) {}
    void OnTapped(engine::SceneObject& hit) override;
    /// After the labels are set: the known part's index, or none for another
    /// collider. Nothing more by default.
    virtual void OnPart(std::optional<std::size_t> part, engine::SceneObject& hit) {}
    /// The index of a part name, or none.
    std::optional<std::size_t> PartIndex(const std::string& name) const;

private:
    std::vector<std::string> partNames_;
};
