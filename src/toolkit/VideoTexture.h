#pragma once
// A picture that follows a video player's current frame, for raw images and
// surfaces in the scene to show (the player itself only holds decoded pixels).
#include <memory>

#include "platform/engine/render/Texture2D.h"
#include "platform/engine/video/VideoPlayer.h"

class VideoTexture {
public:
    VideoTexture() : texture_(std::make_shared<engine::Texture2D>(1, 1, engine::Color::Black())) {}

    /// The picture (black until the first frame).
    const std::shared_ptr<engine::Texture2D>& texture() const { return texture_; }
    /// Copies the player's frame when it has changed since the last call.
    void Follow(const engine::VideoPlayer& player);

private:
    std::shared_ptr<engine::Texture2D> texture_;
    long shownFrame_ = -1;
};
