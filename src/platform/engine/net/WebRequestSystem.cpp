/*
 * Feeds the queue the world's clock time both when a request is sent and at each frame, so
 * time-outs compare readings of one clock.
 */
#include "platform/engine/net/WebRequestSystem.h"

#include "platform/engine/World.h"

namespace engine {

void WebRequestSystem::BeginFrame() {
    World& world = World::Current();
    // With nothing pending there is no server to wait for, so the frame goes straight on.
    if (world.clock().IsVirtual() && queue.PendingCount() > 0) WaitUntilSettled();
    queue.HandOver(world.clock().Now());
}

void WebRequestSystem::Send(const std::shared_ptr<WebRequest>& request) {
    queue.Send(request, World::Current().clock().Now());
}

bool WebRequestSystem::WaitUntilSettled() { return queue.WaitUntilSettled(quietWindow, settleLimit); }

}  // namespace engine
