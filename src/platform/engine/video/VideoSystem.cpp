/*
 * Keeps a list of players without duplicates and moves them on once a frame, in the order they
 * were added.
 */
#include "platform/engine/video/VideoSystem.h"

#include <algorithm>

#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/engine/video/VideoPlayer.h"

namespace engine {

void VideoSystem::BeginFrame() {
    const bool wait = World::Current().clock().IsVirtual();
    // An end-of-video listener may disable players (itself included) while we go.
    const std::vector<VideoPlayer*> players = players_;
    // The copy keeps this loop valid while listeners change players_, and the look-up skips a
    // player removed earlier in the same pass.
    for (VideoPlayer* player : players)
        if (std::find(players_.begin(), players_.end(), player) != players_.end())
            player->Advance(Time::deltaTime(), wait);
}

void VideoSystem::Add(VideoPlayer& player) {
    if (std::find(players_.begin(), players_.end(), &player) == players_.end())
        players_.push_back(&player);
}

void VideoSystem::Remove(VideoPlayer& player) { std::erase(players_, &player); }

}  // namespace engine
