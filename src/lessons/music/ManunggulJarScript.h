#pragma once
// The burial jar: half a second after its page is found, the jar's narration
// plays, when the page found is the jar's own.
#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/FrameTask.h"
#include "platform/engine/TypeBuilder.h"

class ManunggulJarScript final : public engine::Behaviour {
public:
    /// The narration's clip name.
    std::string VO;
    /// The jar page's target name, upper case.
    std::string imageTargetName = "ODRA5-MANUNGGULJAR";

    void Start() override { StartTask(Narrate()); }
    static void Describe(engine::TypeBuilder<ManunggulJarScript>& t) { PAGELUME_FIELDS(t, VO, imageTargetName); }

private:
    engine::FrameTask Narrate();
};
