#pragma once
// A hanging mobile that swings about its vertical axis and settles: each frame it
// turns by amplitude/(e + 10) · sin(e · 2π/frequency) degrees, e the seconds since
// the spin began. It starts nearly still (e = 100); a tap on it spins it afresh.
#include "platform/engine/Behaviour.h"
#include "platform/engine/TypeBuilder.h"

class HangingMobileSpinning final : public engine::Behaviour {
public:
    float amplitude = 100;
    /// Seconds per swing; 0 leaves the mobile still.
    float frequency = 5;

    void Start() override;
    void Update() override;
    void OnMouseDown() override;
    static void Describe(engine::TypeBuilder<HangingMobileSpinning>& t) { PAGELUME_FIELDS(t, amplitude, frequency); }

private:
    double spinStart_ = 0;
};
