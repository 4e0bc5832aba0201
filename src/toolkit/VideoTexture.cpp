/*
 * Copies a video player's picture into a texture, skipping frames already copied; shownFrame_
 * starts at -1, so frame 0 counts as new.
 */
#include "toolkit/VideoTexture.h"

#include "platform/engine/video/FrameImage.h"

void VideoTexture::Follow(const engine::VideoPlayer& player) {
    const auto image = player.texture();
    if (!image || image->width == 0 || player.frame() == shownFrame_) return;
    texture_->SetPixelsTopFirst(image->width, image->height, image->pixels);
    shownFrame_ = player.frame();
}
