#pragma once

#include <vector>

#include "platform/engine/EngineSystem.h"

namespace engine {

class VideoPlayer;

// Moves every enabled video player on at the start of each frame by the
// frame's game time; on the virtual clock players wait for their pictures.
class VideoSystem : public EngineSystem {
public:
    void BeginFrame() override;

    /// Enabled players register themselves.
    void Add(VideoPlayer& player);
    void Remove(VideoPlayer& player);

private:
    std::vector<VideoPlayer*> players_;
};

}  // namespace engine
