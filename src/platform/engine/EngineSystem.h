#pragma once
// A subsystem plugged into the frame (input, web, physics, audio, animation,
// rendering). The World calls each hook at its place in the frame, in the order
// the systems were added.
namespace engine {

class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    /// Start of the frame: platform events, input, results from worker threads.
    virtual void BeginFrame() {}
    /// After the FixedUpdate hooks of one physics step.
    virtual void FixedStep(float dt) {}
    /// After Update and the frame's task waits: animators.
    virtual void Animate(float dt) {}
    /// After LateUpdate.
    virtual void Render() {}
    /// After the end-of-frame tasks, before deferred destruction.
    virtual void EndFrame() {}
};

}  // namespace engine
