#pragma once
// The globe grid: when this object enters a grid marker's trigger volume, the two
// labels show the marker's longitude and latitude, read from the marker's name
// ("75 - 121 N": latitude, " - ", longitude, its hemisphere; "90N", "90S": the poles).
#include <optional>
#include <string>

#include "lessons/common/ObjectSwitch.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/TypeBuilder.h"

class show_axispoints final : public engine::Behaviour {
public:
    ObjectRef longitudeLabel, latitudeLabel;

    /// A marker's two label texts.
    struct AxisPoint {
        std::string longitude, latitude;
    };
    /// The labels of a marker's name, or none for a name that is not a marker's.
    static std::optional<AxisPoint> Read(const std::string& markerName);

    void OnTriggerEnter(engine::Collider& other) override;
    static void Describe(engine::TypeBuilder<show_axispoints>& t) { PAGELUME_FIELDS(t, longitudeLabel, latitudeLabel); }
};
