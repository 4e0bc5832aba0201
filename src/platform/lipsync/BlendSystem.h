#pragma once
// The base of blend systems: what turns a character's mouth shapes into the
// values of its face (blend-shape weights, or nothing of its own when the
// mouth is moved by bones alone). A lip-sync component uses its blend system
// only while the system is ready.
#include <string>
#include <string_view>

#include "platform/engine/Behaviour.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace lipsync {

class BlendSystem : public engine::Behaviour {
public:
    /// True once the system can move the face; set by OnVariableChanged.
    bool isReady = false;

    /// Runs when the system's variables change: once when the component is
    /// created (its fields already set) and from every setter of a derived
    /// system. Derived systems check their variables here and set isReady.
    virtual void OnVariableChanged() {}

    /// The values this system moves, by index.
    virtual int blendableCount() const { return 0; }
    /// The name of a value ("" outside 0..count-1).
    virtual std::string BlendableName(int index) const;
    /// Sets a value (0 to 100); indices outside 0..count-1 are ignored.
    virtual void SetBlendableValue(int index, float value);
    /// The value last set (0 outside 0..count-1).
    virtual float GetBlendableValue(int index) const;
    /// The index of the value of that name (exact), or -1.
    int FindBlendable(std::string_view blendableName) const;

    /// Calls OnVariableChanged; a derived Awake must call this one.
    void Awake() override;

    static void Describe(engine::TypeBuilder<BlendSystem>& t);

protected:
    /// Only derived systems are made.
    BlendSystem() = default;
};

}  // namespace lipsync
